// GPU copies of meshes: vertex and index buffers, re-uploaded when a mesh's version changes.
#pragma once

#include "engine/base/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Mesh;

/// A mesh as the GPU holds it; `vao` binds positions (0), normals (1) and uvs (2).
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint32_t version = 0;
    uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
    size_t vertexBytes = 0, indexBytes = 0;  // buffer capacities
    int indexCount = 0;
    /// Bounds in the mesh's own space.
    Vector3 boundsMin{0}, boundsMax{0};
    int64_t lastUsedFrame = 0;
    /// Every edge (vertices welded by position) joins exactly two triangles wound opposite ways: a closed
    /// surface, whose faces turned away from a viewer are always hidden behind ones turned toward it.
    bool closed = false;
    /// Bad data is reported once per mesh, not on every re-upload.
    bool warned = false;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The GPU copy of `mesh`, uploaded now when new or changed; null for a mesh with nothing to draw.
    GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, int64_t frame);
    /// Frees copies of meshes that are gone or unused for `idleFrames`.
    void Collect(int64_t frame, int64_t idleFrames);
    size_t size() const { return entries_.size(); }
    /// Uploads since creation (tests watch re-uploads).
    uint64_t uploads() const { return uploads_; }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Release(GpuMesh& gpu);
    /// Whether the staged triangles of `mesh` form a closed surface (see GpuMesh::closed).
    bool IsClosed(const Mesh& mesh, const Vector3& boundsMin, const Vector3& boundsMax);

    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> entries_;
    std::vector<float> vertexStaging_;
    std::vector<uint32_t> indexStaging_;
    std::vector<Vector3> normalStaging_;
    std::vector<std::array<int64_t, 3>> weldKeys_;
    std::vector<uint32_t> weldOrder_, weldId_;  // IsClosed's scratch, kept so re-uploads do not allocate
    std::vector<uint64_t> edges_;
    uint64_t uploads_ = 0;
};
