// Path points read from the markers as they stand now.
#include "gameplay/behaviours/MyPath.h"

#include "engine/core/Transform.h"

std::vector<Vector3> MyPath::GetPaths() const {
    std::vector<Vector3> points;
    points.reserve(_paths.size());
    for (const Ref<Transform>& t : _paths)
        if (t) points.push_back(t->position());
    return points;
}
