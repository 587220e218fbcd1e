// Object slots: a generation per slot makes stale handles test empty.
#include "engine/core/Object.h"

#include "engine/base/ProcessState.h"

namespace {
struct Slots {
    std::vector<uint32_t> free;
    int nextInstanceId = 0;
};
Slots& Table() {
    static Slots s;
    return s;
}
// Restarts only the instance ids. Slots and generations are kept, so handles from before the reset
// cannot match later objects.
const bool registered = (ProcessState::Register([] { Table().nextInstanceId = 0; }), true);
}  // namespace

Object::Object() {
    Slots& t = Table();
    instanceId_ = ++t.nextInstanceId;
    if (slots_.empty()) slots_.emplace_back();  // slot 0 is never used: a default handle names it
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Every slot may come free at once: the list that takes them back never grows when they do.
        if (t.free.capacity() < slots_.capacity()) t.free.reserve(slots_.capacity());
    }
    Slot& s = slots_[slot_];
    generation_ = ++s.generation;
    if (generation_ == 0) generation_ = ++s.generation;  // 0 means "empty handle"
    s.object = this;
}

Object::~Object() {
    Slot& s = slots_[slot_];
    s.object = nullptr;
    ++s.generation;
    Table().free.push_back(slot_);
}

void Object::Destroy(Object* obj, float delay) {
    if (obj) obj->DestroyRequested(delay);
}
