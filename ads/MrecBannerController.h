// The rotating MREC at the bottom of the lobby and the shop: the mediation MREC alternates with the native
// banner.
#pragma once

#include "core/GameTypes.h"
#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"

class GameObject;

/// On the "Services" object. It follows the game: a level set up in the lobby (and the shop opening)
/// shows it, play starting and the result screen hide it (play leaves the native banner as the small
/// one). The rotation and the auto-close run in real time as this component's timed sequences.
class MrecBannerController : public Singleton<MrecBannerController> {
public:
    /// Reserves the MREC area where a screen has one; may stay empty.
    Ref<GameObject> _mrecBannerZone;

    static MrecBannerController* I() { return m_Instance; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowBanner();
    void HideBanner();
    void ShowSmallBanner();

    bool isShow() const { return _isShow; }
    /// Height of the MREC zone in canvas units: the MREC's 250 dp in canvas units plus 150.
    static float ZoneHeight(float density, float canvasHeight, float screenHeight);
    float zoneHeight() const { return _zoneHeight; }

protected:
    void Update() override;

private:
    Routine Rotation();
    Routine AutoClose(float seconds);
    void CloseMrec();
    void SetZone(bool on);

    /// Real seconds between looks at the game's state.
    static constexpr float kFollowSeconds = 0.2f;

    bool _isShow = false;
    float _zoneHeight = 0;
    float _sinceFollow = kFollowSeconds;
    ::TypeStateGame _followed = ::TypeStateGame::None;
    ConnectionList _connections;
};
