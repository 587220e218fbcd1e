// Draws the loaded scenes each frame: cameras in depth order, the directional light with its shadow map,
// instanced opaque batches, outlines, blob shadows, sorted transparent meshes, billboards, then the overlay.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Material.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Light;
class Mesh;
class MeshCache;
class MeshRenderer;
class ShaderProgram;
class TextureCache;
class Texture2D;
class Transform;
class Window;
struct GpuMesh;

/// What the last frame cost; reset as each frame is drawn.
struct RendererStats {
    int cameras = 0;
    int drawCalls = 0;
    /// Mesh instances drawn by cameras (shadow-map casters not counted).
    int instances = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int blobShadows = 0;
    int billboards = 0;
    int overlayQuads = 0;
};

/// Shading as drawn: Lit is wrapped Lambert with hemisphere ambient, a little specular and rim, and the
/// shadow map; Unlit is colour times texture plus emission; Transparent is Unlit with the colour's alpha,
/// blended back to front after everything opaque. A renderer draws its whole mesh with its first material
/// (meshes carry no sub-mesh ranges).
class Renderer : public EngineModule {
public:
    /// A renderer drawing into `window` (which it keeps); null (with a log line) when the window is null
    /// or its GL lacks what the renderer needs.
    static std::unique_ptr<Renderer> Create(std::unique_ptr<Window> window);
    /// The current engine's renderer, or null (headless runs have none).
    static Renderer* Find();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Run(EnginePhase phase) override;
    /// Draws after every other module of the Draw phase has filled the frame lists.
    int order() const override { return 1000; }

    Window& window() { return *window_; }
    /// Writes the next drawn frame to a PNG file at `path` (the only path that reads pixels back); that
    /// frame is drawn offscreen and copied to the window.
    void RequestScreenshot(std::string path);
    /// The last drawn frame as RGBA rows, bottom row first (frameWidth x frameHeight); false before any,
    /// and after a frame that went straight to the window (a shown frame is not kept).
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    /// True when the last frame was drawn straight into the window rather than offscreen.
    bool drewIntoWindow() const { return frameInWindow_; }
    int frameWidth() const { return screenWidth_; }
    int frameHeight() const { return screenHeight_; }
    const RendererStats& stats() const { return stats_; }
    /// Mesh uploads since creation (a changed mesh is uploaded again once).
    uint64_t meshUploads() const;
    /// Times the shadow map was drawn since creation; a frame whose casters and light did not move keeps
    /// the last one.
    uint64_t shadowMapDraws() const { return shadowMapDraws_; }

    /// Shows each frame in the window; off, frames stay offscreen (benchmarks, tests). A frame the size
    /// of the window's drawable is drawn straight into it when the window has depth and stencil buffers;
    /// otherwise it is drawn offscreen and copied over (scaled when the sizes differ).
    bool present = true;
    /// Shadow map edge in texels.
    int shadowMapSize = 1024;
    /// Shadows reach this far from the camera (world units), fading out over the last fifth.
    float shadowDistance = 35;
    /// Outline width in pixels on a 960-pixel-high screen; scales with the screen height.
    float outlineWidth = 3;

private:
    // One visible-or-not renderer gathered this frame.
    struct DrawItem {
        MeshRenderer* renderer;
        const Material* material;
        GpuMesh* mesh;
        Matrix4x4 model;
        Vector3 boundsMin, boundsMax;  // world
        uint32_t layerBit;
        bool mirrored;
        const Transform* root;
    };
    // Instances [first, first + count) of the frame's instance stream drawn with one mesh and material.
    struct Batch {
        GpuMesh* mesh;
        const Material* material;
        uint32_t first, count;
        bool mirrored;
    };
    struct SortEntry {
        uintptr_t k0, k1, k2;
        float depth;
        uint32_t item;
    };
    // What an instance carries as its colour, and so which neighbours may share a draw.
    enum class Instancing {
        Compatible,    // material colours; materials that differ only in colour merge
        SameMaterial,  // material colours; only the same material merges (sorted transparency)
        Outline,       // the renderer's outline colour; same mesh merges
        DepthOnly,     // no colour needed; same mesh merges
    };
    struct QuadRun {
        const Texture2D* texture;
        uint32_t first, count;
        bool additive;
    };

    explicit Renderer(std::unique_ptr<Window> window);
    bool Init();
    void DrawFrame();
    void GatherScene();
    void AddItem(MeshRenderer* renderer);
    void EnsureScreenTarget(int width, int height);
    /// World to clip space for the camera, at the aspect of what it draws into.
    Matrix4x4 ViewProjection(const Camera& cam) const;
    void RenderCamera(Camera& cam, bool withBillboards);
    void BuildBatches(const Camera& cam, const Vector3& camPos, bool shadows);
    void EmitSorted(std::vector<Batch>& out, Instancing mode);
    void RenderShadowMap();
    /// True when the shadow map already holds this frame's casters under this frame's light (then it is
    /// not drawn again); remembers the frame's for the next call.
    bool ShadowMapIsCurrent();
    void ComputeShadowMatrix(const Camera& cam, float aspect, const Vector3& toLight);
    void DrawBatches(const std::vector<Batch>& batches, ShaderProgram& program, bool textured);
    void BindInstances(GpuMesh& mesh, uint32_t first);
    void SetLitUniforms(ShaderProgram& p, const Matrix4x4& viewProj, const Vector3& camPos, bool shadows);
    void DrawBlobShadows(const Camera& cam, const Matrix4x4& viewProj);
    void DrawBillboards(const Camera& cam, const Matrix4x4& viewProj);
    void DrawOverlay();
    void Present();
    void TakeScreenshot();
    void UploadStream(uint32_t buffer, size_t& capacity, const void* data, size_t bytes);

    std::unique_ptr<Window> window_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    /// Each program is compiled when a frame first needs it; after the first frame is shown, one more a
    /// frame, so a start-up compiles only what its first frame draws and later frames meet no compile.
    std::unique_ptr<ShaderProgram> litProgram_, unlitProgram_, outlineProgram_, depthProgram_;
    std::unique_ptr<ShaderProgram> blobProgram_, billboardProgram_, overlayProgram_;
    using ProgramSlot = std::unique_ptr<ShaderProgram> Renderer::*;
    /// The program in `slot`, compiled now if it is not yet; null (said once) when it does not compile.
    ShaderProgram* Need(ProgramSlot slot);
    /// Compiles the next program no frame has needed yet; false when none is left.
    bool CompileNext();
    uint32_t failedPrograms_ = 0;  // bit per program that did not compile
    Material defaultMaterial_;

    uint32_t samplers_[4] = {};  // [repeat linear, repeat nearest, clamp linear, clamp nearest]
    uint32_t screenFbo_ = 0, screenColor_ = 0, screenDepth_ = 0;
    int screenFboWidth_ = 0, screenFboHeight_ = 0;
    // The frame's size, and the framebuffer it draws into: the offscreen one, or 0 for the window's own.
    int screenWidth_ = 0, screenHeight_ = 0;
    uint32_t frameTarget_ = 0;
    bool frameInWindow_ = false;
    uint32_t shadowFbo_ = 0, shadowDepth_ = 0;
    int shadowSizeBuilt_ = 0;
    // What the shadow map was last drawn from (light matrix, caster meshes, caster instances).
    std::vector<float> shadowKey_, scratchKey_;
    uint64_t shadowMapDraws_ = 0;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    uint32_t quadVao_ = 0, quadVertices_ = 0, quadIndices_ = 0;  // unit quad for blobs and billboards
    uint32_t blobVao_ = 0, blobBuffer_ = 0;
    size_t blobCapacity_ = 0;
    uint32_t billboardVao_ = 0, billboardBuffer_ = 0;
    size_t billboardCapacity_ = 0;
    uint32_t overlayVao_ = 0, overlayBuffer_ = 0, overlayIndices_ = 0;
    size_t overlayCapacity_ = 0, overlayIndexQuads_ = 0;

    // Per-frame lists, kept between frames so steady frames do not allocate.
    std::vector<DrawItem> items_;
    std::vector<Camera*> cameras_;
    Light* light_ = nullptr;
    std::vector<uint32_t> visible_;
    std::vector<SortEntry> sort_;
    std::vector<float> instanceData_;
    std::vector<Batch> opaque_, outlines_, transparent_, casters_;
    std::vector<float> blobData_, billboardData_, overlayData_;
    std::vector<QuadRun> runs_;
    std::vector<uint32_t> indexScratch_;
    std::vector<uint8_t> screenshotPixels_;

    Matrix4x4 lightViewProj_{1};
    Matrix4x4 shadowMatrix_{1};
    float shadowNormalOffset_ = 0;
    float shadowFadeStart_ = 0, shadowFadeEnd_ = 0;
    Vector4 shadowSlice_[6];  // the camera's frustum cut off where shadows end
    std::string screenshotPath_;
    RendererStats stats_;
    int64_t frame_ = 0;
    bool drewFrame_ = false;
};
