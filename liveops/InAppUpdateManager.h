// The forced-update check: after every successful remote fetch, a popup when this build is too old.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

#include <string>

class Button;
class GameObject;

/// The popup has one way out, its button, which opens the store's deep link; it never closes by itself.
/// Lives on the "Services" object.
class InAppUpdateManager : public Component {
public:
    GameObject* updatePopup = nullptr;
    Button* updateButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the popup when `remoteConfigJson` is enabled and asks for a newer version than this build's
    /// (`Application::version`). A bad value logs "Error parsing or comparing version: " and the reason.
    void CheckForUpdate(const std::string& remoteConfigJson);
    void ShowUpdatePopup();
    void OnUpdateButtonClicked();

    bool isPopupShowing() const;

private:
    ConnectionList _connections;
};
