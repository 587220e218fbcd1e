// Object slots: a generation per slot makes stale handles test empty.
#include "engine/core/Object.h"

#include "engine/base/ProcessState.h"

namespace {
struct Slots {
    std::vector<Object*> objects{nullptr};  // slot 0 is never used
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> free;
    int nextInstanceId = 0;
};
Slots& Table() {
    static Slots s;
    return s;
}
const bool registered = (ProcessState::Register([] { Table().nextInstanceId = 0; }), true);
}  // namespace

Object::Object() {
    Slots& t = Table();
    instanceId_ = ++t.nextInstanceId;
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.objects.size());
        t.objects.push_back(nullptr);
        t.generations.push_back(0);
        // Every slot may come free at once: the list that takes them back never grows when they do.
        if (t.free.capacity() < t.objects.capacity()) t.free.reserve(t.objects.capacity());
    }
    generation_ = ++t.generations[slot_];
    if (generation_ == 0) generation_ = ++t.generations[slot_];  // 0 means "empty handle"
    t.objects[slot_] = this;
}

Object::~Object() {
    Slots& t = Table();
    t.objects[slot_] = nullptr;
    ++t.generations[slot_];
    t.free.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    Slots& t = Table();
    if (slot >= t.objects.size() || t.generations[slot] != generation) return nullptr;
    return t.objects[slot];
}

void Object::Destroy(Object* obj, float delay) {
    if (obj) obj->DestroyRequested(delay);
}
