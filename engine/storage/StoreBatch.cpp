// Store batches on the preferences store bound for game code.
#include "engine/storage/StoreBatch.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"

StoreBatch::StoreBatch() : store_(&PlayerPrefs::Store()) {
    store_->BeginBatch();
}

StoreBatch::~StoreBatch() {
    store_->EndBatch();
}
