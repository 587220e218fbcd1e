// An ordered list of markers whose world positions make a path (a camera flight).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Transform;

class MyPath : public Component {
public:
    std::vector<Ref<Transform>> _paths;

    /// World positions of the markers in order; destroyed markers are skipped.
    std::vector<Vector3> GetPaths() const;
};
