// Several store writes kept together: one transaction, stored whole or not at all.
#pragma once

class PrefsStore;

/// While it lives, every write to the bound stores (PlayerPrefs and SaveGame share the engine's store
/// file) joins one transaction, committed with one sync when the outermost batch ends. A process killed
/// before that keeps none of them; a failed write or commit rolls all of them back, logged once. Use it
/// for an update of several keys that only makes sense whole (a won level: the record, the game's own
/// counters; a remote refresh: every variable). Keep it to one frame: reads see the batch's writes.
class StoreBatch {
public:
    StoreBatch();
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    PrefsStore* store_;
};
