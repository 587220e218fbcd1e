// Keeper of the player record: loads or creates it, and stores it after every change.
#pragma once

#include "core/GameData.h"
#include "core/Singleton.h"
#include "engine/storage/StoreBatch.h"

class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* KEY_DATA = "DataGame_";
    /// Where an unreadable stored record is kept before a new one replaces it.
    static constexpr const char* KEY_UNREADABLE = "DataGame_unreadable";

    /// The live record; a fresh default exists from construction, before loading.
    ::GameData GameData;

    void InitData();
    /// Stores the whole record, or marks it to be stored when the outermost open SaveBatch ends.
    void SaveData();

    /// Holds back the record's saves while it lives and saves once at its end if any was asked for, so an
    /// update of several steps (a level won: its result, the level, at the list's end the round) is stored
    /// whole or not at all; other store writes made meanwhile (a game's own counters) join the same
    /// transaction. Batches nest.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        // Declared first, so it commits after the destructor has saved the record into it.
        StoreBatch _storeBatch;
        Ref<DataManager> _dataManager;
    };

protected:
    void Awake() override;

private:
    int _batchDepth = 0;
    bool _savePending = false;
};
