// Mesh uploads: interleaved position, normal and uv; bad indices dropped, missing normals computed.
#include "engine/render/MeshCache.h"

#include "engine/base/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/GLApi.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

// Keeps one GPU copy per mesh, keyed by the mesh's address. Get finds or creates the entry, has
// Upload refill it when the version differs, and stamps the frame; Collect later frees entries by
// that stamp and by the weak owner. Upload filters the indices into indexStaging_, and IsClosed
// reads that same list, so the filtering must come first. The staging vectors are shared by all
// uploads and hold nothing of value between them. Every path that deletes or fills buffers, this
// destructor included, needs the GL context to be current.
MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : entries_)
        Release(*gpu);
}

// Zeroes the names but leaves vertexBytes and indexBytes as they were. Callers erase the entry
// afterwards: uploading into a released one would find room in buffers that have no storage yet.
void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) gl::DeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) gl::DeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) gl::DeleteBuffers(1, &gpu.indexBuffer);
    gpu.vao = gpu.vertexBuffer = gpu.indexBuffer = 0;
}

// The cache owns the result. Entries sit behind unique_ptr, so adding other meshes does not move
// it; it stays valid until Collect frees it or its address is taken by a new mesh.
GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh, int64_t frame) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && it->second->owner.expired()) {
        // A new mesh at the address of a dead one.
        Release(*it->second);
        // GpuMesh has no destructor that frees GL names, so Release has to run before the erase.
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        auto gpu = std::make_unique<GpuMesh>();
        gpu->owner = mesh;
        it = entries_.emplace(mesh.get(), std::move(gpu)).first;
    }
    GpuMesh& gpu = *it->second;
    // A new entry starts at version 0, which a mesh may also have; the missing vao is what forces
    // the first upload.
    if (gpu.version != mesh->version() || !gpu.vao) Upload(gpu, *mesh);
    gpu.lastUsedFrame = frame;
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    ++uploads_;
    gpu.version = mesh.version();
    const size_t n = mesh.vertices.size();

    // Triangles with an index past the vertices are dropped rather than handed to the GPU.
    indexStaging_.clear();
    size_t dropped = 0;
    // A trailing partial triangle is skipped: with 8 indices the loop runs at 0 and 3, and indices
    // 6 and 7 are left out.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        indexStaging_.insert(indexStaging_.end(), {a, b, c});
    }
    if ((dropped || mesh.indices.size() % 3 != 0) && !gpu.warned) {
        Debug::LogWarning(
            "Mesh has {} indices ({} triangles pointing past its {} vertices); the bad ones are not drawn",
            mesh.indices.size(), dropped, n);
        gpu.warned = true;
    }

    const std::vector<Vector3>* normals = &mesh.normals;
    if (mesh.normals.size() != n) {
        // Lighting needs normals: smooth ones from the faces, as RecalculateNormals would give.
        normalStaging_.assign(n, Vector3(0));
        for (size_t i = 0; i < indexStaging_.size(); i += 3) {
            uint32_t a = indexStaging_[i], b = indexStaging_[i + 1], c = indexStaging_[i + 2];
            // The cross product is left unnormalized, so its length is twice the triangle's area
            // and large faces pull a shared vertex's normal harder than small ones.
            Vector3 f = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
            normalStaging_[a] += f;
            normalStaging_[b] += f;
            normalStaging_[c] += f;
        }
        for (auto& v : normalStaging_)
            v = Vec3::Normalized(v);
        normals = &normalStaging_;
    }
    const bool hasUv = mesh.uv.size() == n;
    vertexStaging_.resize(n * 8);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertexStaging_[i * 8];
        const Vector3& p = mesh.vertices[i];
        const Vector3& nn = (*normals)[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
        v[6] = hasUv ? mesh.uv[i].x : 0.0f;
        v[7] = hasUv ? mesh.uv[i].y : 0.0f;
    }
    // The bounds have to be filled before IsClosed, which derives its weld distance from them.
    mesh.GetBounds(gpu.boundsMin, gpu.boundsMax);
    gpu.closed = IsClosed(mesh, gpu.boundsMin, gpu.boundsMax);
    gpu.indexCount = static_cast<int>(indexStaging_.size());

    if (!gpu.vao) {
        gl::GenVertexArrays(1, &gpu.vao);
        gl::GenBuffers(1, &gpu.vertexBuffer);
        gl::GenBuffers(1, &gpu.indexBuffer);
        gl::BindVertexArray(gpu.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // The VAO remembers the element buffer, so the branch for an existing mesh binds only the
        // vertex buffer again.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        const GLsizei stride = 8 * sizeof(float);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    } else {
        gl::BindVertexArray(gpu.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    // Grow the buffers when needed, otherwise overwrite in place (meshes rebuilt every frame).
    const size_t vBytes = vertexStaging_.size() * sizeof(float);
    const size_t iBytes = indexStaging_.size() * sizeof(uint32_t);
    // Capacity never shrinks. A mesh that got smaller leaves old data at the end of its buffers,
    // which indexCount keeps from being drawn.
    if (vBytes > gpu.vertexBytes) {
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vBytes), vertexStaging_.data(),
                       GL_DYNAMIC_DRAW);
        gpu.vertexBytes = vBytes;
    } else if (vBytes) {
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), vertexStaging_.data());
    }
    if (iBytes > gpu.indexBytes) {
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iBytes), indexStaging_.data(),
                       GL_DYNAMIC_DRAW);
        gpu.indexBytes = iBytes;
    } else if (iBytes) {
        gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), indexStaging_.data());
    }
    gl::BindVertexArray(0);
}

bool MeshCache::IsClosed(const Mesh& mesh, const Vector3& boundsMin, const Vector3& boundsMax) {
    const std::vector<Vector3>& p = mesh.vertices;
    if (indexStaging_.empty()) return false;
    for (const Vector3& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    // Weld: vertices within a hundred-thousandth of the mesh's size are one (seams split them for uvs and
    // normals, and a sphere's pole ring sits a rounding error apart). Welding too little only leaves a
    // mesh counted open.
    const Vector3 extent = boundsMax - boundsMin;
    // A mesh 2 units across gets cells of 0.00002; the lower limit keeps the division below
    // defined when all points coincide.
    const float cell = std::max(1e-7f, 1e-5f * std::max({extent.x, extent.y, extent.z}));
    weldKeys_.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector3 q = glm::round((p[i] - boundsMin) / cell);
        weldKeys_[i] = {static_cast<int64_t>(q.x), static_cast<int64_t>(q.y), static_cast<int64_t>(q.z)};
    }
    weldOrder_.resize(p.size());
    std::iota(weldOrder_.begin(), weldOrder_.end(), 0u);
    std::sort(weldOrder_.begin(), weldOrder_.end(),
              [this](uint32_t a, uint32_t b) { return weldKeys_[a] < weldKeys_[b]; });
    weldId_.resize(p.size());
    uint32_t id = 0;
    // Equal keys are neighbours after the sort, so keys A, A, B give the ids 0, 0, 1.
    for (size_t k = 0; k < weldOrder_.size(); ++k) {
        if (k > 0 && weldKeys_[weldOrder_[k]] != weldKeys_[weldOrder_[k - 1]]) ++id;
        weldId_[weldOrder_[k]] = id;
    }
    // Each directed edge as (from, to); a closed surface holds every edge once in each direction.
    edges_.clear();
    for (size_t i = 0; i < indexStaging_.size(); i += 3) {
        const uint32_t v[3] = {weldId_[indexStaging_[i]], weldId_[indexStaging_[i + 1]],
                               weldId_[indexStaging_[i + 2]]};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // collapsed (a sphere's poles)
        // A triangle 4, 7, 9 adds 4→7, 7→9 and 9→4, with the start vertex in the high 32 bits.
        for (int e = 0; e < 3; ++e)
            edges_.push_back(static_cast<uint64_t>(v[e]) << 32 | v[(e + 1) % 3]);
    }
    if (edges_.empty()) return false;
    std::sort(edges_.begin(), edges_.end());
    for (size_t k = 0; k < edges_.size(); ++k) {
        if (k > 0 && edges_[k] == edges_[k - 1]) return false;  // two faces wound the same way
        // Swapping the halves turns edge 4→7 into 7→4; the sorted list then answers by binary
        // search.
        const uint64_t reverse = edges_[k] << 32 | edges_[k] >> 32;
        if (!std::binary_search(edges_.begin(), edges_.end(), reverse)) return false;  // an open border
    }
    return true;
}

// The comparison is strict: with idleFrames 300, a mesh last used in frame 100 can go from frame
// 401 on. Pointers handed out by Get for freed entries dangle afterwards.
void MeshCache::Collect(int64_t frame, int64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second->owner.expired() || frame - it->second->lastUsedFrame > idleFrames) {
            Release(*it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
