// Cuts a candy disc around an authored outline into the pieces the needle chips and cracks, and builds
// their slab meshes.
#pragma once

#include "engine/base/Math.h"

#include <memory>
#include <string>
#include <vector>

class Mesh;

namespace Game3 {

struct CandyDef;

/// A piece of candy: a flat polygon in candy space, (x, z) on the candy's top, and the centre of its
/// contact sphere (x, y, z), which also gives the direction it moves when broken.
struct CandyPiece {
    /// Convex, counter-clockwise seen from above (x right, z up the screen).
    std::vector<Vector2> polygon;
    Vector3 contactCentre{0, 0, 0};
};

/// The cut of one shape.
struct CandyCut {
    /// The outline as the needle follows it: counter-clockwise from the first authored point, long edges
    /// split, corners kept.
    std::vector<Vector2> path;
    /// One per path segment, from the segment out to the rim.
    std::vector<CandyPiece> outer;
    /// One per path segment, from the centre out to the segment.
    std::vector<CandyPiece> inner;
    /// The pressed line of each inner piece: a strip just inside its segment.
    std::vector<std::vector<Vector2>> lines;
};

namespace CandyMesh {

/// Why the outline cannot be cut (empty when it can): fewer than 3 points, a point at the centre or
/// outside 0.97 x the disc radius, or a ray from the centre that meets the outline more than once.
std::string Check(const std::vector<Vector2>& outline, float radius);
/// The outline counter-clockwise, with every edge longer than `pieceLength` split into equal parts.
std::vector<Vector2> Resample(const std::vector<Vector2>& outline, float pieceLength);
/// Cuts a checked outline into pieces; an outline that fails `Check` gives an empty cut.
CandyCut Cut(const std::vector<Vector2>& outline, const CandyDef& def);
/// A slab of a convex counter-clockwise polygon from height `bottom` to `top`: the top face and the
/// side walls (no bottom, which nobody sees), flat normals.
std::shared_ptr<Mesh> Slab(const std::vector<Vector2>& polygon, float bottom, float top);
/// Twice the signed area (positive counter-clockwise).
float SignedArea2(const std::vector<Vector2>& polygon);

}  // namespace CandyMesh

}  // namespace Game3
