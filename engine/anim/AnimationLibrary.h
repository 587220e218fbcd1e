// The authored clips (anim/clips/*.json) and controllers (anim/controllers/<name>.json), read once.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

class AnimationLibrary {
public:
    /// A clip by name, or null with one warning. Every clip file is read on the first call.
    static std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    /// A controller by file name (without ".json"), or null with one warning; clips resolve from this
    /// library.
    static std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    /// Names of every clip read, in file order.
    static std::vector<std::string> ClipNames();
    /// Forgets everything read (the next call reads the files again); also done when an engine is created.
    static void Clear();
};
