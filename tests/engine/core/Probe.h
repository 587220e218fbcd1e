// A component that writes each callback it receives into a shared journal.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// Turns engine callbacks into "label.Callback" strings appended to a journal the test owns, so
// callback order can be compared across several objects. The journal is held by raw pointer and
// must outlive the component, because OnDisable and OnDestroy still write to it during teardown.
class Probe : public Component {
public:
    Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void FixedUpdate() override { ++fixedSteps; }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool logUpdates = true;
    int fixedSteps = 0;

private:
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }
    Journal* journal_;
    std::string label_;
};

/// Journal entries from `from` on.
inline Journal Since(const Journal& j, size_t from) {
    // `from` must not exceed j.size(); when equal, the result is empty.
    return Journal(j.begin() + static_cast<long>(from), j.end());
}
