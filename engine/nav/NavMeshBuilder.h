// Turns world-space triangles and marked prisms into navigation mesh data (a voxel build of one tile).
#pragma once

#include "engine/base/Math.h"
#include "engine/nav/NavMeshSettings.h"

#include <vector>

/// An upright prism: a convex x/z footprint extruded over [minY, maxY].
struct NavPrism {
    Vector3 corners[12];
    int cornerCount = 0;
    float minY = 0;
    float maxY = 0;
    /// A NavArea index; NotWalkable cuts.
    int area = NavArea::NotWalkable;
};

struct NavBuildInput {
    /// World positions, x, y, z per vertex.
    std::vector<float> vertices;
    /// Three vertex indices per triangle, wound so that cross(b - a, c - a) points out of the surface.
    std::vector<int> triangles;
    /// Applied in order; later prisms win where they overlap.
    std::vector<NavPrism> prisms;
};

/// Mesh data ready for the run-time mesh; owns its bytes until handed over.
class NavMeshData {
public:
    NavMeshData() = default;
    NavMeshData(unsigned char* bytes, int size) : bytes_(bytes), size_(size) {}
    ~NavMeshData();
    NavMeshData(NavMeshData&& other) noexcept;
    NavMeshData& operator=(NavMeshData&& other) noexcept;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    bool empty() const { return bytes_ == nullptr; }
    int size() const { return size_; }
    /// Gives up ownership of the bytes (freed by whoever takes them, with the navigation allocator).
    unsigned char* Release();

private:
    unsigned char* bytes_ = nullptr;
    int size_ = 0;
};

/// Builds mesh data; empty when there is nothing walkable or a step fails (the reason is logged).
/// `polygons` receives the polygon count.
NavMeshData BuildNavMeshData(const NavBuildInput& input, const NavMeshSettings& settings, int& polygons);
