// Builds the shop panel the home screens open.
#pragma once

#include "ui/shop/ShopLayout.h"

class PanelShop;
class Transform;

namespace ShopKit {

/// The shop under `canvas` (a full-screen canvas of the 1080x1920 reference), switched off until opened
/// with `ActiveMe`. Layout from assets/ui/shop.json.
PanelShop* BuildShop(Transform* canvas);
/// The same with a given layout.
PanelShop* BuildShop(Transform* canvas, const ShopLayout& layout);

}  // namespace ShopKit
