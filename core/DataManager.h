// Keeper of the player record: loads or creates it, and stores it after every change.
#pragma once

#include "core/GameData.h"
#include "core/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* KEY_DATA = "DataGame_";
    /// Where an unreadable stored record is kept before a new one replaces it.
    static constexpr const char* KEY_UNREADABLE = "DataGame_unreadable";

    /// The live record; a fresh default exists from construction, before loading.
    ::GameData GameData;

    void InitData();
    void SaveData();

protected:
    void Awake() override;
};
