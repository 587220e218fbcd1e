// Shows the bottom banner (the direct SDK's collapsible cycle, or the mediation banner) while the screen it
// sits on is enabled.
#pragma once

#include "engine/core/Component.h"

class BannerAdsLoader : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
