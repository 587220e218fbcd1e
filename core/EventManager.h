// Static events that decouple the screens and systems; raising one with no listener does nothing.
#pragma once

#include "engine/base/Event.h"

#include <cstdint>

class EventManager {
public:
    inline static StaticEvent<> OnChangeCoin;
    inline static StaticEvent<> OnCloseShop;
    inline static StaticEvent<bool> OnChangeSound;
    inline static StaticEvent<bool> OnChangeMusic;
    inline static StaticEvent<bool> OnChangeHaptic;
    /// A skin id is previewed in the shop.
    inline static StaticEvent<int32_t> OnChangeHat;
    /// A skin id is equipped.
    inline static StaticEvent<int32_t> OnSaveSkin;
    /// The loading sequence is about to load the first scene.
    inline static StaticEvent<bool> OnLoadingLoadScene;

    static void ChangeCoin() { OnChangeCoin.Invoke(); }
    static void CloseShop() { OnCloseShop.Invoke(); }
    static void ChangeSound(bool b) { OnChangeSound.Invoke(b); }
    static void ChangeMusic(bool b) { OnChangeMusic.Invoke(b); }
    static void ChangeHaptic(bool b) { OnChangeHaptic.Invoke(b); }
    static void PlayerChangeHat(int32_t id) { OnChangeHat.Invoke(id); }
    static void PlayerSaveSkin(int32_t id) { OnSaveSkin.Invoke(id); }
    static void LoadingLoadScene(bool isLoad) { OnLoadingLoadScene.Invoke(isLoad); }
};
