// The frame's drawing: gathers renderers, cameras and the light, batches instances, draws every pass.
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "engine/core/ViewFrusta.h"
#include "engine/render/GLApi.h"
#include "engine/render/MeshCache.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Draws a frame each time Run receives the Draw phase. GatherScene lists the mesh items, cameras
// and light; each camera then culls the items, sorts them into batches, writes all their instances
// into one stream, and draws shadow map, opaque meshes, outlines, blob shadows, transparent meshes
// and billboards in that order. The overlay goes on top, and the result is shown from the window
// itself or copied from an offscreen target. Shader programs are built on first need, and a pass
// whose program fails is left out. The per-camera lists and stream buffers are shared and refilled
// for each camera.
constexpr int kInstanceFloats = 24;  // model matrix, colour, emission
// Two vec4 attributes per blob: centre with radius, then opacity and three floats of padding.
constexpr int kBlobFloats = 8;
// Three vec4 attributes per billboard: centre with rotation, size with two floats of padding, then
// colour.
constexpr int kBillboardFloats = 12;
constexpr int kOverlayVertexFloats = 13;  // position, uv, colour, clip rectangle, mode
constexpr int kMaterialUnit = 0;
constexpr int kShadowUnit = 1;
// Casters this far behind the shadowed region toward the light still cast into it (world units).
constexpr float kShadowCasterReach = 60;
// Idle copies are looked for only on these frames, so one can outlive its idle limit by up to 119
// frames.
constexpr int64_t kCollectEvery = 120;

// The values index samplers_, and Init works out the wrap mode from the order: both clamping
// entries must stay last.
enum Sampler { RepeatLinear, RepeatNearest, ClampLinear, ClampNearest };

// Tests, for each plane, only the box corner farthest along the plane's normal: if even that is
// behind, the whole box is. For plane (1, 0, 0, 5) and a box from x = -9 to -6, the corner at -6
// gives -1 and the box is rejected. A box near a frustum corner may pass though it is outside,
// which costs a draw but never loses an object.
bool BoxInside(const Vector4 planes[6], const Vector3& mn, const Vector3& mx) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        Vector3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
    }
    return true;
}

/// Same pipeline state and inputs apart from colours: these may share one instanced draw.
bool Compatible(const Material& a, const Material& b) {
    // Colour and emission are left out because each instance carries its own; everything compared
    // here is set once per draw from the batch's first material.
    return a.shading == b.shading && a.doubleSided == b.doubleSided && a.texture == b.texture &&
           a.textureScale == b.textureScale && a.textureOffset == b.textureOffset;
}

void PushColor(std::vector<float>& out, const Color& c) {
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<Window> window) : window_(std::move(window)) {
    // AddItem falls back to this material for renderers whose first material slot is empty or
    // missing.
    defaultMaterial_.name = "Default";
}

// Takes over the window. When Init fails, the half-built renderer is destroyed on return and the
// caller gets null.
std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<Window> window) {
    if (!window) {
        Debug::LogError("The renderer needs an open window");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(std::move(window)));  // private constructor
    if (!r->Init()) return nullptr;
    return r;
}

// Null when no engine is current, so callers have to check the result.
Renderer* Renderer::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<Renderer>() : nullptr;
}

namespace {

struct ProgramSource {
    const char* name;
    std::string_view vertex, fragment, defines;
    bool textured;  // samples the material's texture
};

}  // namespace

// Returns the program in a slot, building it on first use. A failed build is remembered and not
// tried again, so callers must handle null on every call, not just the first.
ShaderProgram* Renderer::Need(ProgramSlot slot) {
    using namespace ShaderSources;
    // An entry's position here is its bit in failedPrograms_, which leaves room for 32 entries. A
    // slot missing from the table yields null.
    static const std::pair<ProgramSlot, ProgramSource> kPrograms[] = {
        {&Renderer::overlayProgram_, {"overlay", kOverlayVertex, kOverlayFragment, {}, true}},
        {&Renderer::litProgram_, {"lit", kMeshVertex, kMeshFragment, "#define LIT 1\n", true}},
        {&Renderer::unlitProgram_, {"unlit", kMeshVertex, kMeshFragment, "#define UNLIT 1\n", true}},
        {&Renderer::blobProgram_, {"blob shadow", kBlobVertex, kBlobFragment, {}, false}},
        {&Renderer::depthProgram_,
         {"shadow depth", kMeshVertex, kMeshFragment, "#define DEPTH_ONLY 1\n", false}},
        {&Renderer::outlineProgram_, {"outline", kMeshVertex, kMeshFragment, "#define OUTLINE 1\n", false}},
        {&Renderer::billboardProgram_, {"billboard", kBillboardVertex, kBillboardFragment, {}, true}},
    };
    if (this->*slot) return (this->*slot).get();
    for (size_t i = 0; i < std::size(kPrograms); ++i) {
        if (kPrograms[i].first != slot) continue;
        if (failedPrograms_ & (1u << i)) return nullptr;
        const ProgramSource& source = kPrograms[i].second;
        auto built = ShaderProgram::Build(source.name, source.vertex, source.fragment, source.defines);
        if (!built) {
            failedPrograms_ |= 1u << i;  // Build said why; what it draws is left out from now on
            return nullptr;
        }
        // Sampler uniforms are part of the program's state, so setting the unit once after the
        // build is enough.
        if (source.textured) built->SetSampler("uTexture", kMaterialUnit);
        if (slot == &Renderer::litProgram_) built->SetSampler("uShadowMap", kShadowUnit);
        this->*slot = std::move(built);
        return (this->*slot).get();
    }
    return nullptr;
}

// Builds at most one program per call. A slot that fails gives null and the loop moves on to the
// next, so a broken shader does not hold up the rest; false means nothing is left to build.
bool Renderer::CompileNext() {
    for (ProgramSlot slot : {&Renderer::overlayProgram_, &Renderer::litProgram_, &Renderer::unlitProgram_,
                             &Renderer::blobProgram_, &Renderer::depthProgram_, &Renderer::outlineProgram_,
                             &Renderer::billboardProgram_}) {
        if (this->*slot) continue;
        if (Need(slot)) return true;
    }
    return false;
}

bool Renderer::Init() {
    // The overlay draws every frame from the first (the loading screen): compiling it now also tells a
    // context that cannot compile from one that can.
    if (!Need(&Renderer::overlayProgram_)) return false;

    meshes_ = std::make_unique<MeshCache>();
    textures_ = std::make_unique<TextureCache>();

    // A sampler object bound to a unit overrides the texture's own filter and wrap settings, so
    // one texture can repeat on a mesh and clamp on a billboard.
    gl::GenSamplers(4, samplers_);
    for (int i = 0; i < 4; ++i) {
        const bool clamp = i >= ClampLinear, linear = i == RepeatLinear || i == ClampLinear;
        const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        gl::SamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
        gl::SamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
        gl::SamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER,
                              linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        gl::SamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }

    gl::GenBuffers(1, &instanceBuffer_);

    // A unit quad (-1..1 on two axes) shared by blob shadows (scaled to radius) and billboards (halved).
    const float corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const uint16_t quadIndex[6] = {0, 1, 2, 0, 2, 3};
    gl::GenBuffers(1, &quadVertices_);
    gl::BindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl::GenBuffers(1, &quadIndices_);
    gl::GenBuffers(1, &blobBuffer_);
    gl::GenBuffers(1, &billboardBuffer_);

    gl::GenVertexArrays(1, &blobVao_);
    gl::BindVertexArray(blobVao_);
    // The element buffer binding is stored in the bound VAO, so each VAO that draws the quad has
    // to bind it itself.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndex), quadIndex, GL_STATIC_DRAW);
    gl::BindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindBuffer(GL_ARRAY_BUFFER, blobBuffer_);
    // The attributes can be pointed at blobBuffer_ before it has storage: the VAO refers to the
    // buffer's name, and UploadStream later gives new storage to that same name.
    for (int a = 0; a < 2; ++a) {
        gl::EnableVertexAttribArray(static_cast<GLuint>(1 + a));
        gl::VertexAttribPointer(static_cast<GLuint>(1 + a), 4, GL_FLOAT, GL_FALSE,
                                kBlobFloats * sizeof(float), reinterpret_cast<void*>(a * 4 * sizeof(float)));
        gl::VertexAttribDivisor(static_cast<GLuint>(1 + a), 1);
    }

    gl::GenVertexArrays(1, &billboardVao_);
    gl::BindVertexArray(billboardVao_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    gl::BindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Attributes 1..3 are pointed at each run's first billboard when drawn.
    for (GLuint a = 1; a <= 3; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }

    gl::GenVertexArrays(1, &overlayVao_);
    gl::GenBuffers(1, &overlayBuffer_);
    gl::GenBuffers(1, &overlayIndices_);
    gl::BindVertexArray(overlayVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_);
    // With 13 floats the stride is 52 bytes, and the loop below places the attributes at byte
    // offsets 0, 8, 16, 32 and 48. The sizes must add up to kOverlayVertexFloats.
    const GLsizei stride = kOverlayVertexFloats * sizeof(float);
    const int sizes[5] = {2, 2, 4, 4, 1};
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    // Unbinding keeps later element buffer bindings from being recorded in the overlay's VAO.
    gl::BindVertexArray(0);

    items_.reserve(1024);
    cameras_.reserve(8);
    visible_.reserve(1024);
    sort_.reserve(1024);
    instanceData_.reserve(1024 * kInstanceFloats);
    shadowKey_.reserve(1024 * kInstanceFloats);
    scratchKey_.reserve(1024 * kInstanceFloats);
    for (auto* v : {&opaque_, &outlines_, &transparent_, &casters_})
        v->reserve(256);
    blobData_.reserve(256 * kBlobFloats);
    billboardData_.reserve(4096 * kBillboardFloats);
    overlayData_.reserve(4096 * 4 * kOverlayVertexFloats);
    runs_.reserve(256);

    gl::FrontFace(GL_CW);  // see DrawBatches: outward faces wind clockwise on screen in a left-handed view
    if (GLenum err = gl::GetError(); err != GL_NO_ERROR) {
        Debug::LogError("OpenGL error 0x{:x} while setting up the renderer", err);
        return false;
    }
    return true;
}

// Members are destroyed only after this body ends, so everything that makes GL calls on
// destruction is reset here by hand, while the window still exists.
Renderer::~Renderer() {
    if (!window_) return;
    meshes_.reset();
    textures_.reset();
    gl::DeleteSamplers(4, samplers_);
    const GLuint buffers[] = {instanceBuffer_,  quadVertices_,  quadIndices_,   blobBuffer_,
                              billboardBuffer_, overlayBuffer_, overlayIndices_};
    gl::DeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
    const GLuint arrays[] = {blobVao_, billboardVao_, overlayVao_};
    gl::DeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
    if (screenFbo_) gl::DeleteFramebuffers(1, &screenFbo_);
    if (screenColor_) gl::DeleteTextures(1, &screenColor_);
    if (screenDepth_) gl::DeleteRenderbuffers(1, &screenDepth_);
    if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
    if (shadowDepth_) gl::DeleteTextures(1, &shadowDepth_);
    litProgram_.reset();
    unlitProgram_.reset();
    outlineProgram_.reset();
    depthProgram_.reset();
    blobProgram_.reset();
    billboardProgram_.reset();
    overlayProgram_.reset();
}

uint64_t Renderer::meshUploads() const {
    return meshes_->uploads();
}

// Only stores the path; the next drawn frame takes the picture. A second request before that frame
// replaces the first.
void Renderer::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
}

// ---- the frame ---------------------------------------------------------------------------------

void Renderer::Run(EnginePhase phase) {
    if (phase != EnginePhase::Draw) return;
    if (!window_->polledSincePresent()) window_->PollEvents();  // nobody else drains the queue
    // Catch-up steps that run several frames before one is shown (the browser's fast play) draw nothing.
    if (!FrameDrawLists::wanted) return;
    DrawFrame();
}

// Order matters throughout: the target is chosen before the scene is gathered, because camera
// aspect uses screenWidth_ and screenHeight_; the screenshot is read before the frame is
// presented; and unused meshes are collected last, because the draw items hold pointers into the
// mesh cache.
void Renderer::DrawFrame() {
    ++frame_;
    stats_ = {};
    // A size of zero becomes 1, which keeps the aspect ratio finite and the offscreen target
    // valid.
    const int width = std::clamp(Screen::width, 1, 8192), height = std::clamp(Screen::height, 1, 8192);
    // Straight into the window when it shows the frame 1:1: no copy, which on software GL also spares the
    // shader compiled for the copy on the first frame. A screenshot frame is drawn offscreen: some drivers
    // keep no pixels for a hidden window, and a headless screenshot uses one.
    frameInWindow_ = present && window_->hasDepthAndStencil() && screenshotPath_.empty() &&
                     width == window_->drawableWidth() && height == window_->drawableHeight();
    screenWidth_ = width;
    screenHeight_ = height;
    if (frameInWindow_) {
        frameTarget_ = 0;
        // What the window held is undefined once shown: start from black, as a camera that does not
        // clear would otherwise draw over garbage.
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(0, 0, width, height);
        // Clearing obeys the scissor test and the write masks, so whatever the last frame left in
        // them has to be undone first.
        gl::Disable(GL_SCISSOR_TEST);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        EnsureScreenTarget(width, height);
        frameTarget_ = screenFbo_;
    }
    GatherScene();
    // What the cameras see this frame, before anything is drawn: figures whose animation was skipped
    // while unseen are posed now if they come into view.
    if (ViewFrusta* frusta = ViewFrusta::Get()) {
        // Begin, one Add per camera, then End. When End reports a change, the matrices and bounds
        // gathered above are out of date, so the whole scene is gathered again.
        frusta->Begin();
        for (Camera* c : cameras_)
            frusta->Add(ViewProjection(*c));
        if (frusta->End()) GatherScene();
    }

    // Cameras in increasing depth; an insertion sort keeps equal depths in hierarchy order.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    // One camera at most draws the billboards: the main one when it is active, otherwise the last
    // in depth order that draws to the screen. With neither, no camera in the loop below matches
    // and they are skipped.
    Camera* billboardCamera = Camera::main();
    if (!billboardCamera || !billboardCamera->isActiveAndEnabled())
        for (Camera* c : cameras_)
            if (!c->targetTexture) billboardCamera = c;  // the last one drawn to the screen

    gl::BindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    bool screenCleared = frameInWindow_;
    for (Camera* c : cameras_) {
        if (!c->targetTexture) screenCleared = true;
        RenderCamera(*c, c == billboardCamera);
        ++stats_.cameras;
    }
    // Reached only for an offscreen frame with no camera drawing to the screen: without this clear
    // the overlay would sit on the previous frame's picture.
    if (!screenCleared) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
        gl::Viewport(0, 0, screenWidth_, screenHeight_);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawOverlay();
    // ReadPixels refuses to work until this is set, so it has to come before TakeScreenshot.
    drewFrame_ = true;
    if (!screenshotPath_.empty()) TakeScreenshot();
    if (present) Present();
    // After a frame is shown, one program that no frame has needed yet, so none waits for a later frame.
    CompileNext();

    if (frame_ % kCollectEvery == 0) {
        meshes_->Collect(frame_, 300);
        textures_->Collect(frame_, 600);
    }
    // The error flag is read, and so reset, every frame, but reported only while frame_ is below
    // 3, so a repeating error does not flood the log.
    if (GLenum err = gl::GetError(); err != GL_NO_ERROR && frame_ < 3)
        Debug::LogWarning("OpenGL reported error 0x{:x} while drawing", err);
}

// Does nothing while the size stays the same. On a resize the GL names are kept and only their
// storage is replaced, so screenFbo_ stays the same for the renderer's life.
void Renderer::EnsureScreenTarget(int width, int height) {
    if (screenFbo_ && width == screenFboWidth_ && height == screenFboHeight_) return;
    if (!screenFbo_) {
        gl::GenFramebuffers(1, &screenFbo_);
        gl::GenTextures(1, &screenColor_);
        gl::GenRenderbuffers(1, &screenDepth_);
    }
    gl::BindTexture(GL_TEXTURE_2D, screenColor_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level. Without this limit its default mipmapped filter would make
    // it incomplete for sampling.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl::BindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
    // Depth and stencil share one renderbuffer, attached below through the combined attachment
    // point.
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("The {}x{} screen target is incomplete; frames will be empty", width, height);
    screenFboWidth_ = width;
    screenFboHeight_ = height;
}

// ---- gathering ---------------------------------------------------------------------------------

void Renderer::GatherScene() {
    // Starts from empty lists, so a frame can gather twice. Without a current engine they stay
    // empty and the frame shows only the background and the overlay.
    items_.clear();
    cameras_.clear();
    light_ = nullptr;
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->ForEachComponent(
        [this](Component* c) {
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                if (mr->isActiveAndEnabled()) AddItem(mr);
            } else if (auto* cam = dynamic_cast<Camera*>(c)) {
                if (cam->isActiveAndEnabled()) cameras_.push_back(cam);
            } else if (auto* l = dynamic_cast<Light*>(c)) {
                // One directional light is used: the first active one the walk meets. Further
                // lights are ignored.
                if (!light_ && l->isActiveAndEnabled() && l->type == LightType::Directional) light_ = l;
            }
            return true;
        },
        false);
}

void Renderer::AddItem(MeshRenderer* mr) {
    auto* filter = mr->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    // Uploads the mesh if it is new or changed, before any visibility test. The pointer is kept in
    // the item and stays good for the frame, as collection waits until the end of DrawFrame.
    GpuMesh* gpu = meshes_->Get(filter->mesh, frame_);
    if (!gpu) return;
    DrawItem item;
    item.renderer = mr;
    // Only the first material counts; further entries in the list are not drawn.
    item.material =
        !mr->materials.empty() && mr->materials.front() ? mr->materials.front().get() : &defaultMaterial_;
    item.mesh = gpu;
    item.model = mr->transform()->localToWorldMatrix();
    const Vector3 c = (gpu->boundsMin + gpu->boundsMax) * 0.5f, e = (gpu->boundsMax - gpu->boundsMin) * 0.5f;
    const Vector3 wc = Vector3(item.model * Vector4(c, 1));
    // Each world axis gathers the absolute contributions of all three model axes, which gives the
    // tight axis-aligned box around the transformed one. Half sizes (1, 2, 3) turned by 90 degrees
    // about y become (3, 2, 1).
    const Vector3 we = glm::abs(Vector3(item.model[0])) * e.x + glm::abs(Vector3(item.model[1])) * e.y +
                       glm::abs(Vector3(item.model[2])) * e.z;
    item.boundsMin = wc - we;
    item.boundsMax = wc + we;
    const int layer = mr->gameObject()->layer;
    // A layer outside 0 to 31 gets no bit, so no camera's mask matches it and the object is never
    // drawn.
    item.layerBit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    // A negative determinant means an odd number of flipped axes, such as a scale of (-1, 1, 1),
    // which reverses how triangles wind on screen.
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    item.root = mr->transform()->root();
    items_.push_back(item);
}

// ---- one camera --------------------------------------------------------------------------------

Matrix4x4 Renderer::ViewProjection(const Camera& cam) const {
    // The aspect comes from the camera's own target, so one camera can draw to a square texture
    // while another fills a wide screen. DrawFrame hands the same matrix to the view frusta, so
    // both agree on what is visible.
    int w = screenWidth_, h = screenHeight_;
    if (cam.targetTexture) {
        w = cam.targetTexture->width();
        h = cam.targetTexture->height();
    }
    const float aspect = static_cast<float>(std::max(1, w)) / static_cast<float>(std::max(1, h));
    return cam.projectionMatrix(aspect) * cam.worldToCameraMatrix();
}

// Culls, builds all batches into one instance stream, uploads it once, and then draws every pass
// from it. The passes rely on GL state left by the ones before, so moving one means checking depth
// writes, blending and culling.
void Renderer::RenderCamera(Camera& cam, bool withBillboards) {
    uint32_t fbo = frameTarget_;
    int w = screenWidth_, h = screenHeight_;
    if (cam.targetTexture) {
        fbo = textures_->Framebuffer(cam.targetTexture.get(), frame_);
        // A camera whose target texture has no framebuffer is skipped altogether; the other
        // cameras still draw.
        if (!fbo) return;
        w = cam.targetTexture->width();
        h = cam.targetTexture->height();
    }
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Matrix4x4 viewProj = ViewProjection(cam);
    const Vector3 camPos = cam.transform()->position();

    Vector4 planes[6];
    FrustumPlanes(viewProj, planes);
    visible_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        if ((it.layerBit & cam.cullingMask) && BoxInside(planes, it.boundsMin, it.boundsMax))
            visible_.push_back(i);
    }

    const bool shadows = light_ && light_->shadows && light_->intensity > 0 && shadowMapSize > 0;
    // Has to come before BuildBatches, which picks the casters with the light matrix and the
    // shadow slice computed here.
    if (shadows) ComputeShadowMatrix(cam, aspect, -light_->transform()->forward());
    BuildBatches(cam, camPos, shadows);
    UploadStream(instanceBuffer_, instanceCapacity_, instanceData_.data(),
                 instanceData_.size() * sizeof(float));
    if (shadows) RenderShadowMap();

    // The shadow pass may have left its own framebuffer and viewport bound, so the camera's target
    // is bound after it and not before.
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::Viewport(0, 0, w, h);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    const Color& bg = cam.backgroundColor;
    // Any other clear flag keeps what the target already holds, colour and depth alike.
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        gl::ClearColor(bg.r, bg.g, bg.b, bg.a);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::DepthOnly) {
        gl::Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // Batches pick the lit or the unlit program by material: both are there when any batch is.
    const bool meshes = !opaque_.empty() || !transparent_.empty();
    // When this camera has no mesh batches the programs are not built just for it; pointers to
    // ones already built are used, and null is accepted.
    ShaderProgram* lit = meshes ? Need(&Renderer::litProgram_) : litProgram_.get();
    ShaderProgram* unlit = meshes ? Need(&Renderer::unlitProgram_) : unlitProgram_.get();
    const bool canDraw = lit && unlit;
    if (canDraw) {
        // Uniforms belong to a program, so both get the camera. The unlit one takes the early
        // return in SetLitUniforms and receives no light values.
        SetLitUniforms(*lit, viewProj, camPos, shadows);
        SetLitUniforms(*unlit, viewProj, camPos, false);
    }
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    if (canDraw) DrawBatches(opaque_, *lit, true);

    if (!outlines_.empty() && Need(&Renderer::outlineProgram_)) {
        outlineProgram_->Use();
        gl::UniformMatrix4fv(outlineProgram_->Location("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
        // The width counts as pixels up to a target height of 960 and grows with height above
        // that: at 1920 it doubles. Clip space spans 2 units across the target, hence the 2 * px /
        // size below.
        const float px = outlineWidth * std::max(1.0f, static_cast<float>(h) / 960.0f);
        gl::Uniform2f(outlineProgram_->Location("uOutlineWidth"), 2.0f * px / static_cast<float>(w),
                      2.0f * px / static_cast<float>(h));
        DrawBatches(outlines_, *outlineProgram_, false);
    }

    // Blob shadows come after the opaque meshes, whose depth hides the parts behind objects, and
    // before the transparent ones, which then blend over them.
    DrawBlobShadows(cam, viewProj);

    if (!transparent_.empty() && canDraw) {
        gl::Enable(GL_BLEND);
        // Source alpha enters the target's alpha at full weight instead of being multiplied by
        // itself, so the target collects coverage.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Without depth writes, a transparent surface cannot hide another one drawn after it.
        gl::DepthMask(GL_FALSE);
        DrawBatches(transparent_, *unlit, true);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    if (withBillboards) DrawBillboards(cam, viewProj);
    // Billboards and double-sided batches turn culling off, so the usual state is put back for
    // whatever draws next.
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
}

// Fills the four batch lists and the single instance stream behind them. The casters must stay the
// last group emitted: ShadowMapIsCurrent takes everything from the first caster to the end of the
// stream as theirs.
void Renderer::BuildBatches(const Camera& cam, const Vector3& camPos, bool shadows) {
    instanceData_.clear();
    opaque_.clear();
    outlines_.clear();
    transparent_.clear();
    casters_.clear();

    // Opaque: grouped by state and mesh; colours travel per instance, so differently coloured materials of
    // the same kind share a draw.
    sort_.clear();
    for (uint32_t i : visible_) {
        const DrawItem& it = items_[i];
        if (it.material->shading == ShadingMode::Transparent) continue;
        // Bit 0 holds mirrored, bit 1 doubleSided, and the shading mode sits above them, so items
        // needing different GL state never end up mixed in the sorted order. A mirrored,
        // double-sided item with shading value 1 gets 4 + 2 + 1 = 7.
        const uintptr_t state = (static_cast<uintptr_t>(it.material->shading) << 2) |
                                (it.material->doubleSided ? 2u : 0u) | (it.mirrored ? 1u : 0u);
        sort_.push_back({state, reinterpret_cast<uintptr_t>(it.mesh),
                         reinterpret_cast<uintptr_t>(it.material->texture.get()), 0, i});
    }
    // The item index settles ties. std::sort is not stable, and without it equal items could
    // change places between frames.
    std::sort(sort_.begin(), sort_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.k0 != b.k0) return a.k0 < b.k0;
        if (a.k1 != b.k1) return a.k1 < b.k1;
        if (a.k2 != b.k2) return a.k2 < b.k2;
        return a.item < b.item;
    });
    EmitSorted(opaque_, Instancing::Compatible);

    // Outlines: one inverted hull per outlined renderer, grouped by mesh.
    sort_.clear();
    // Takes visible items of any shading mode, so an outlined transparent object gets its hull
    // too. Mirrored items are grouped apart because they need the opposite front face.
    for (uint32_t i : visible_)
        if (items_[i].renderer->outline)
            sort_.push_back(
                {items_[i].mirrored ? 1u : 0u, reinterpret_cast<uintptr_t>(items_[i].mesh), 0, 0, i});
    std::sort(sort_.begin(), sort_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.k0 != b.k0) return a.k0 < b.k0;
        if (a.k1 != b.k1) return a.k1 < b.k1;
        return a.item < b.item;
    });
    EmitSorted(outlines_, Instancing::Outline);

    // Transparent: by render queue, then farthest first; neighbours with the same mesh and material merge.
    sort_.clear();
    for (uint32_t i : visible_) {
        const DrawItem& it = items_[i];
        if (it.material->shading != ShadingMode::Transparent) continue;
        const Vector3 centre = (it.boundsMin + it.boundsMax) * 0.5f;
        // The added 2^31 makes a negative queue sort below a positive one in an unsigned key: -5
        // becomes 2147483643 and 0 becomes 2147483648. The sum still fits where uintptr_t has 32
        // bits.
        const uintptr_t queue =
            static_cast<uintptr_t>(static_cast<int64_t>(it.material->renderQueue) + (1ll << 31));
        // The squared distance gives the same order as the distance itself, without a square root.
        sort_.push_back({queue, 0, 0, Vec3::SqrMagnitude(centre - camPos), i});
    }
    std::sort(sort_.begin(), sort_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.k0 != b.k0) return a.k0 < b.k0;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.item < b.item;
    });
    // EmitSorted merges direct neighbours only, so the back-to-front order survives batching.
    EmitSorted(transparent_, Instancing::SameMaterial);

    // Shadow casters: every opaque caster the camera may see shadows of, whatever its frustum, that lies
    // in the shadow map's box (what lies outside it would be clipped away) and whose shadow can fall inside
    // the shadowed slice of the view. Its shadow runs along the light from the caster down to the lowest
    // thing drawn, so it stays within the box spanned by the caster's bounds and those bounds moved along
    // the light to that depth; shadows are looked up nowhere beyond the slice.
    if (shadows) {
        Vector4 lightPlanes[6];
        FrustumPlanes(lightViewProj_, lightPlanes);
        const Vector3 travel = light_->transform()->forward();
        // The limit also keeps the division by -travel.y below well away from zero.
        const bool steep = travel.y < -0.1f;  // a low sun casts long shadows: the map's box alone decides
        float lowest = 0;
        for (size_t i = 0; i < items_.size(); ++i)
            lowest = i == 0 ? items_[i].boundsMin.y : std::min(lowest, items_[i].boundsMin.y);
        sort_.clear();
        // Walks all gathered items and not just the visible ones, since an object off screen can
        // still throw its shadow into view.
        for (uint32_t i = 0; i < items_.size(); ++i) {
            const DrawItem& it = items_[i];
            if (!(it.layerBit & cam.cullingMask) || !it.renderer->castShadows ||
                it.material->shading == ShadingMode::Transparent ||
                !BoxInside(lightPlanes, it.boundsMin, it.boundsMax))
                continue;
            if (steep) {
                // Scales the light direction so that it drops exactly from the caster's top to the
                // lowest point. With travel.y = -0.5, a top at 3 and the lowest point at 0, the
                // factor is 6 and the shadow falls 3 units.
                const Vector3 reach = travel * ((it.boundsMax.y - lowest) / -travel.y);
                const Vector3 mn = glm::min(it.boundsMin, it.boundsMin + reach);
                const Vector3 mx = glm::max(it.boundsMax, it.boundsMax + reach);
                if (!BoxInside(shadowSlice_, mn, mx)) continue;
            }
            // The key holds just the mesh. Mirrored and plain items of one mesh may alternate, and
            // EmitSorted then starts a new batch at every change.
            sort_.push_back({0, reinterpret_cast<uintptr_t>(it.mesh), 0, 0, i});
        }
        std::sort(sort_.begin(), sort_.end(), [](const SortEntry& a, const SortEntry& b) {
            return a.k1 != b.k1 ? a.k1 < b.k1 : a.item < b.item;
        });
        EmitSorted(casters_, Instancing::DepthOnly);
    }
}

// Appends the instances of sort_ in order and cuts them into batches. The instances of a batch
// therefore lie side by side in the stream, which the single instanced draw per batch depends on.
void Renderer::EmitSorted(std::vector<Batch>& out, Instancing mode) {
    for (const SortEntry& e : sort_) {
        const DrawItem& it = items_[e.item];
        // Counted in instances and not in floats, across the whole stream: a later list continues
        // where the one before it stopped.
        const uint32_t index = static_cast<uint32_t>(instanceData_.size() / kInstanceFloats);
        bool joined = false;
        if (!out.empty()) {
            Batch& last = out.back();
            // Mesh and winding are fixed for a whole draw, so they have to match in every mode;
            // only the demand on the material differs between modes.
            if (last.mesh == it.mesh && last.mirrored == it.mirrored) {
                joined = mode == Instancing::Outline || mode == Instancing::DepthOnly ||
                         last.material == it.material ||
                         (mode == Instancing::Compatible && Compatible(*last.material, *it.material));
            }
        }
        if (joined)
            ++out.back().count;
        else
            out.push_back({it.mesh, it.material, index, 1, it.mirrored});
        // glm stores matrices by column in 16 adjoining floats. With the two colours pushed below,
        // each instance comes to the 24 floats of kInstanceFloats.
        const float* m = &it.model[0][0];
        instanceData_.insert(instanceData_.end(), m, m + 16);
        if (mode == Instancing::Outline) {
            PushColor(instanceData_, it.renderer->outlineColor);
            PushColor(instanceData_, Color::Clear());
        } else {
            // Casters carry their colours too, although the shadow pass writes depth alone.
            // ShadowMapIsCurrent compares these floats as well, so a colour change on a caster
            // also redraws the map.
            PushColor(instanceData_, it.material->color);
            PushColor(instanceData_, it.material->emission);
        }
    }
}

// ---- shadows -----------------------------------------------------------------------------------

void Renderer::ComputeShadowMatrix(const Camera& cam, float aspect, const Vector3& toLight) {
    // Clamping keeps the slice at least 0.1 deep, even when shadowDistance is smaller than the
    // near plane.
    const float nearD = std::max(0.01f, cam.nearClipPlane);
    const float farD = std::max(nearD + 0.1f, std::min(cam.farClipPlane, shadowDistance));
    const Quaternion rot = cam.transform()->rotation();
    const Vector3 pos = cam.transform()->position();
    const Vector3 fwd = rot * Vec3::forward;

    // A sphere around the shadowed slice of the view: its size does not change as the camera turns,
    // so shadow edges do not swim.
    const float tanHalf = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float mid = 0.5f * (nearD + farD);
    const Vector3 centre = pos + fwd * mid;
    float radius = 0;
    // The farthest corner of the near and far rectangles from the middle of the slice sets the
    // radius. An orthographic view has the same half height at either depth.
    for (float d : {nearD, farD}) {
        const float hh = cam.orthographic ? cam.orthographicSize : tanHalf * d;
        const float hw = hh * aspect;
        radius = std::max(radius, std::sqrt(hh * hh + hw * hw + (d - mid) * (d - mid)));
    }
    // Rounds up to half units, so 33.1 becomes 33.5 and small changes in field of view or aspect
    // mostly leave the map's scale alone.
    radius = std::ceil(radius * 2.0f) * 0.5f;

    // lookAt breaks down when up is parallel to the viewing direction, as with a light straight
    // overhead, so another axis takes over there.
    const Vector3 up = std::abs(toLight.y) > 0.99f ? Vec3::forward : Vec3::up;
    // The eye sits outside the sphere by the caster reach, and the depth range runs from it to the
    // sphere's far side. For a radius of 30 the eye is 90 units from the centre and the range is
    // 120.
    const Matrix4x4 view = glm::lookAt(centre + toLight * (radius + kShadowCasterReach), centre, up);
    Matrix4x4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterReach);
    // Snap to whole texels so the map does not shimmer as the camera moves.
    const float half = static_cast<float>(shadowMapSize) * 0.5f;
    // Uses the world origin as a fixed reference and shifts the projection until it lands on a
    // whole texel. If it falls at texel 10.3, the map moves by -0.3 texels. This has to happen
    // before lightViewProj_ is formed, so that drawing and lookup share the shift.
    const Vector4 origin = proj * view * Vector4(0, 0, 0, 1);
    const Vector2 texel(origin.x * half, origin.y * half);
    proj[3][0] += (std::round(texel.x) - texel.x) / half;
    proj[3][1] += (std::round(texel.y) - texel.y) / half;
    lightViewProj_ = proj * view;
    // Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -0.5
    // becomes 0.25.
    const Matrix4x4 bias =
        glm::translate(Matrix4x4(1), Vector3(0.5f)) * glm::scale(Matrix4x4(1), Vector3(0.5f));
    shadowMatrix_ = bias * lightViewProj_;
    // One and a half texels in world units. A radius of 32 on a 1024 map has texels of 0.0625,
    // which gives an offset of about 0.094.
    shadowNormalOffset_ = 1.5f * (2.0f * radius / static_cast<float>(shadowMapSize));
    shadowFadeEnd_ = farD;
    // Shadows start to fade at 80 percent of the distance: with farD at 35, from 28 onwards.
    shadowFadeStart_ = farD * 0.8f;
    // Shadows fade out by farD from the camera, which no point deeper than farD in the view is nearer than.
    FrustumPlanes(cam.projectionMatrix(aspect, farD) * cam.worldToCameraMatrix(), shadowSlice_);
}

void Renderer::RenderShadowMap() {
    // Without the depth program the map is left alone and the camera still draws its other passes.
    if (!Need(&Renderer::depthProgram_)) return;
    if (shadowSizeBuilt_ != shadowMapSize) {
        if (!shadowFbo_) {
            gl::GenFramebuffers(1, &shadowFbo_);
            gl::GenTextures(1, &shadowDepth_);
        }
        gl::BindTexture(GL_TEXTURE_2D, shadowDepth_);
        // 16 bits over the map's depth range (about 120 m for a 35 m shadow distance) are steps of 2 mm,
        // well inside the polygon offset, at half the memory of 24 bits.
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize, shadowMapSize, 0,
                       GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups return the result of comparing against the stored depth instead of the depth
        // itself, which is what a shadow sampler in the shader needs.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so drawing to and reading from colour are both
        // switched off.
        gl::DrawBuffers(1, &none);
        gl::ReadBuffer(GL_NONE);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Debug::LogError("The {} texel shadow map is incomplete; shadows will be missing", shadowMapSize);
        shadowSizeBuilt_ = shadowMapSize;
        // New storage holds nothing yet. Forgetting the key makes the check below fail, so the map
        // is drawn even if nothing in the scene moved.
        shadowKey_.clear();
    }
    for (const Batch& b : casters_)
        stats_.shadowCasters += static_cast<int>(b.count);
    if (ShadowMapIsCurrent()) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::Viewport(0, 0, shadowMapSize, shadowMapSize);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Needed before the clear as well: with depth writes off, glClear would leave the old depths
    // in place.
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Disable(GL_BLEND);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so a lit surface does not shadow
    // itself through rounding.
    gl::PolygonOffset(1.5f, 3.0f);
    depthProgram_->Use();
    gl::UniformMatrix4fv(depthProgram_->Location("uViewProj"), 1, GL_FALSE, &lightViewProj_[0][0]);
    DrawBatches(casters_, *depthProgram_, false);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++shadowMapDraws_;
}

// Not a plain query: it also stores the new key. After a false result the map must be drawn, or
// the next call would take stale contents for current. The key describes the map's last contents,
// so two shadowed cameras with different light matrices redraw it in turn.
bool Renderer::ShadowMapIsCurrent() {
    // The map holds what it held last time when the light's matrix, every caster's mesh (and its upload)
    // and every caster's model matrix are the same: casters are the last instances of the frame's stream.
    const size_t first =
        casters_.empty() ? instanceData_.size() : size_t{casters_.front().first} * kInstanceFloats;
    scratchKey_.clear();
    const float* light = &lightViewProj_[0][0];
    scratchKey_.insert(scratchKey_.end(), light, light + 16);
    for (const Batch& b : casters_) {
        // Meshes by address and upload; a pointer's bits do not fit a float, so they are folded in.
        const uint64_t id = reinterpret_cast<uintptr_t>(b.mesh) * 31 + b.mesh->version * 7 + b.count;
        // The eight bytes of the id travel as two floats that are never used as numbers; the
        // comparison below works on raw bytes.
        float packed[2];
        std::memcpy(packed, &id, sizeof packed);
        scratchKey_.insert(scratchKey_.end(), packed, packed + 2);
    }
    scratchKey_.insert(scratchKey_.end(), instanceData_.begin() + static_cast<ptrdiff_t>(first),
                       instanceData_.end());
    const bool same =
        shadowKey_.size() == scratchKey_.size() &&
        std::memcmp(shadowKey_.data(), scratchKey_.data(), scratchKey_.size() * sizeof(float)) == 0;
    // The new key becomes the stored one, and the old vector is reused as scratch next time,
    // keeping its memory.
    std::swap(shadowKey_, scratchKey_);
    return same;
}

// ---- mesh batches ------------------------------------------------------------------------------

void Renderer::SetLitUniforms(ShaderProgram& p, const Matrix4x4& viewProj, const Vector3& camPos,
                              bool shadows) {
    // glUniform calls act on the program in use, so it has to be bound first.
    p.Use();
    gl::UniformMatrix4fv(p.Location("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    gl::Uniform3f(p.Location("uCameraPos"), camPos.x, camPos.y, camPos.z);
    if (&p != litProgram_.get()) return;
    // Without a light the colour stays black, so the direction does not matter and only the
    // ambient terms light the scene.
    Vector3 toLight = Vec3::up;
    Vector3 lightColor(0);
    if (light_) {
        toLight = -light_->transform()->forward();
        const Color& c = light_->color;
        lightColor = Vector3(c.r, c.g, c.b) * light_->intensity;
    }
    const Color& a = Light::ambient;
    gl::Uniform3f(p.Location("uToLight"), toLight.x, toLight.y, toLight.z);
    gl::Uniform3f(p.Location("uLightColor"), lightColor.x, lightColor.y, lightColor.z);
    gl::Uniform3f(p.Location("uAmbientSky"), a.r, a.g, a.b);
    // Surfaces facing down get a dimmer, warmer share: light bounced off the ground.
    gl::Uniform3f(p.Location("uAmbientGround"), a.r * 0.62f, a.g * 0.58f, a.b * 0.52f);
    gl::UniformMatrix4fv(p.Location("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix_[0][0]);
    gl::Uniform4f(p.Location("uShadowParams"), shadows ? 0.75f : 0.0f, shadowNormalOffset_, shadowFadeStart_,
                  shadowFadeEnd_);
    const float texel = 1.0f / static_cast<float>(std::max(1, shadowMapSize));
    gl::Uniform2f(p.Location("uShadowTexel"), texel, texel);
    gl::ActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // Without shadows the sampler still needs a depth texture bound; strength 0 skips the lookups.
    gl::BindTexture(GL_TEXTURE_2D, shadowDepth_);
    // Sampler 0 means none: the shadow texture's own compare mode and filter apply, which a
    // sampler object on this unit would override.
    gl::BindSampler(kShadowUnit, 0);
    // Makes the material unit active again, so later texture bindings do not replace the shadow
    // map.
    gl::ActiveTexture(GL_TEXTURE0 + kMaterialUnit);
}

// Points the mesh's attributes 3 to 8 at the batch's first instance: four matrix columns, colour
// and emission. The draw call takes no starting instance, so the offset goes into the pointers;
// with 96 bytes per instance, first = 10 starts at byte 960. The VAO keeps the pointers of its
// last draw, so this must run before each one.
void Renderer::BindInstances(GpuMesh& mesh, uint32_t first) {
    gl::BindVertexArray(mesh.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const size_t base = static_cast<size_t>(first) * kInstanceFloats * sizeof(float);
    for (GLuint a = 0; a < 6; ++a) {
        gl::EnableVertexAttribArray(3 + a);
        gl::VertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + a * 16));
        gl::VertexAttribDivisor(3 + a, 1);
    }
}

// With textured set, each batch picks the lit or unlit program by its material and the one passed
// in is not used for drawing; otherwise that program draws them all. The instance stream must
// already be uploaded, and the uniforms shared by all batches must already be set.
void Renderer::DrawBatches(const std::vector<Batch>& batches, ShaderProgram& program, bool textured) {
    // The engine's view space is left-handed (+z ahead), so a face whose cross(b - a, c - a) points at
    // the camera winds clockwise on screen: clockwise is front. Mirrored objects flip that.
    const bool outline = &program == outlineProgram_.get();
    const bool depthOnly = &program == depthProgram_.get();
    ShaderProgram* current = nullptr;
    for (const Batch& b : batches) {
        ShaderProgram* p = &program;
        if (textured && b.material->shading == ShadingMode::Lit) p = litProgram_.get();
        if (textured && b.material->shading != ShadingMode::Lit) p = unlitProgram_.get();
        if (p != current) {
            p->Use();
            current = p;
        }
        gl::FrontFace(b.mirrored ? GL_CCW : GL_CW);
        if (depthOnly) {
            // The light's view is right-handed, so outward faces wind the other way there. A closed mesh's
            // faces turned from the light are always behind its faces turned toward it and add nothing to
            // the map; thin and open meshes are drawn from both sides so that either side casts.
            gl::FrontFace(b.mirrored ? GL_CW : GL_CCW);
            if (b.mesh->closed) {
                gl::Enable(GL_CULL_FACE);
                gl::CullFace(GL_BACK);
            } else {
                gl::Disable(GL_CULL_FACE);
            }
        } else if (outline) {
            gl::Enable(GL_CULL_FACE);
            // Drops the hull's front faces, so only its far side shows, as a rim around the object
            // drawn before it.
            gl::CullFace(GL_FRONT);
        } else if (b.material->doubleSided) {
            gl::Disable(GL_CULL_FACE);
        } else {
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(GL_BACK);
        }
        if (textured) {
            const Texture2D* tex = b.material->texture.get();
            gl::ActiveTexture(GL_TEXTURE0 + kMaterialUnit);
            gl::BindTexture(GL_TEXTURE_2D, textures_->Texture(tex, frame_, /*mipmapped=*/true));
            gl::BindSampler(kMaterialUnit,
                            samplers_[tex && !tex->filterLinear ? RepeatNearest : RepeatLinear]);
            const Vector2& s = b.material->textureScale;
            const Vector2& o = b.material->textureOffset;
            gl::Uniform4f(p->Location("uUvTransform"), s.x, s.y, o.x, o.y);
            gl::Uniform1f(p->Location("uOpaque"),
                          b.material->shading == ShadingMode::Transparent ? 0.0f : 1.0f);
        } else {
            // Untextured passes get scale 1 and offset 0.
            gl::Uniform4f(p->Location("uUvTransform"), 1, 1, 0, 0);
        }
        BindInstances(*b.mesh, b.first);
        gl::DrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(b.count));
        // Shadow draws are left out of the draw call count, and outlines count as calls but not as
        // instances or triangles. Fifty instances of a mesh with 36 indices add 600 triangles.
        if (!depthOnly) {
            ++stats_.drawCalls;
            if (!outline) {
                stats_.instances += static_cast<int>(b.count);
                stats_.triangles += static_cast<int>(b.count) * b.mesh->indexCount / 3;
            }
        }
    }
    gl::BindVertexArray(0);
}

// ---- blob shadows ------------------------------------------------------------------------------

void Renderer::DrawBlobShadows(const Camera& cam, const Matrix4x4& viewProj) {
    blobData_.clear();
    // Goes through all gathered items without a frustum test, since a blob can be on screen while
    // its object is not.
    for (const DrawItem& b : items_) {
        if (!b.renderer->blobShadow || !(b.layerBit & cam.cullingMask)) continue;
        const Vector3 centre = (b.boundsMin + b.boundsMax) * 0.5f;
        const float bottom = b.boundsMin.y;
        // The ground is the highest top of another object's bounds under the centre and not above the feet.
        bool found = false;
        // Stays 0 when nothing is found below, so objects over empty space drop their blob on the
        // zero plane.
        float ground = 0;
        for (const DrawItem& g : items_) {
            // Skips the object's own hierarchy and other blob casters, so figures in a crowd do
            // not count as ground for each other.
            if (g.root == b.root || g.renderer->blobShadow || g.material->shading == ShadingMode::Transparent)
                continue;
            // The 0.05 lets feet sink slightly into the floor: with the feet at 1.00, a top at
            // 1.04 still counts as ground and one at 1.06 does not.
            if (centre.x < g.boundsMin.x || centre.x > g.boundsMax.x || centre.z < g.boundsMin.z ||
                centre.z > g.boundsMax.z || g.boundsMax.y > bottom + 0.05f)
                continue;
            if (!found || g.boundsMax.y > ground) ground = g.boundsMax.y;
            found = true;
        }
        if (!found && bottom < -0.05f) continue;  // nothing below, not even the zero plane
        const float radius = std::max(0.01f, b.renderer->blobShadowRadius);
        const float height = std::max(0.0f, bottom - ground);
        // Fades with height and is gone at six radii. A radius of 0.5 at height 1 gives 0.5 * (1 -
        // 1/3), about 0.33, and at height 3 nothing is left.
        const float opacity = 0.5f * Mathf::Clamp01(1.0f - height / (6.0f * radius));
        if (opacity <= 0.01f) continue;
        // The blob widens by 30 percent per unit of height, so a radius of 0.5 becomes 0.65 at
        // height 1, and it is lifted 0.01 off the ground to keep clear of its surface.
        blobData_.insert(blobData_.end(), {centre.x, ground + 0.01f, centre.z,
                                           radius * (1.0f + 0.3f * height), opacity, 0, 0, 0});
    }
    if (blobData_.empty() || !Need(&Renderer::blobProgram_)) return;
    const int count = static_cast<int>(blobData_.size() / kBlobFloats);
    stats_.blobShadows += count;
    UploadStream(blobBuffer_, blobCapacity_, blobData_.data(), blobData_.size() * sizeof(float));
    blobProgram_->Use();
    gl::UniformMatrix4fv(blobProgram_->Location("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    gl::Enable(GL_BLEND);
    // The alpha factors of zero and one leave the target's alpha as it was.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the quad toward the viewer, so it wins the depth test against the
    // ground it lies on.
    gl::PolygonOffset(-1.0f, -4.0f);
    gl::BindVertexArray(blobVao_);
    gl::DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count);
    ++stats_.drawCalls;
    gl::BindVertexArray(0);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

// ---- billboards --------------------------------------------------------------------------------

void Renderer::DrawBillboards(const Camera& cam, const Matrix4x4& viewProj) {
    const auto& quads = FrameDrawLists::billboards.quads;
    if (quads.empty()) return;
    billboardData_.clear();
    runs_.clear();
    // Blended quads first in submission order, then additive ones (their order does not matter).
    for (int pass = 0; pass < 2; ++pass) {
        const bool additive = pass == 1;
        for (const BillboardQuad& q : quads) {
            if (q.additive != additive) continue;
            const uint32_t index = static_cast<uint32_t>(billboardData_.size() / kBillboardFloats);
            // Only consecutive quads with one texture share a run, which keeps the submission
            // order of blended quads: textures A, A, B, A make three runs.
            if (!runs_.empty() && runs_.back().texture == q.texture && runs_.back().additive == additive)
                ++runs_.back().count;
            else
                runs_.push_back({q.texture, index, 1, additive});
            billboardData_.insert(billboardData_.end(),
                                  {q.center.x, q.center.y, q.center.z, q.rotation * Mathf::Deg2Rad, q.size.x,
                                   q.size.y, 0, 0, q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    stats_.billboards += static_cast<int>(quads.size());
    UploadStream(billboardBuffer_, billboardCapacity_, billboardData_.data(),
                 billboardData_.size() * sizeof(float));

    if (!Need(&Renderer::billboardProgram_)) return;
    const Quaternion rot = cam.transform()->rotation();
    const Vector3 right = rot * Vec3::right, up = rot * Vec3::up;
    billboardProgram_->Use();
    gl::UniformMatrix4fv(billboardProgram_->Location("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    // The quad's corners run from -1 to 1, so halved axes make a billboard's size its full width
    // and height.
    gl::Uniform3f(billboardProgram_->Location("uCameraRight"), right.x * 0.5f, right.y * 0.5f,
                  right.z * 0.5f);
    gl::Uniform3f(billboardProgram_->Location("uCameraUp"), up.x * 0.5f, up.y * 0.5f, up.z * 0.5f);
    const int roundLoc = billboardProgram_->Location("uRound");
    gl::Enable(GL_BLEND);
    // The depth test stays on from the mesh passes, so walls hide billboards, but billboards do
    // not hide each other.
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(billboardVao_);
    // Attribute pointers take the buffer bound at the time of the call, so this binding must hold
    // through the loop below.
    gl::BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    gl::ActiveTexture(GL_TEXTURE0 + kMaterialUnit);
    const GLsizei stride = kBillboardFloats * sizeof(float);
    for (const QuadRun& r : runs_) {
        if (r.additive)
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Sparks shrink with distance like any surface in the world.
        gl::BindTexture(GL_TEXTURE_2D, textures_->Texture(r.texture, frame_, /*mipmapped=*/true));
        gl::BindSampler(kMaterialUnit,
                        samplers_[r.texture && !r.texture->filterLinear ? ClampNearest : ClampLinear]);
        gl::Uniform1f(roundLoc, r.texture ? 0.0f : 1.0f);
        // Each run starts at its own byte offset, 48 bytes per billboard, because the draw call
        // has no argument for a first instance.
        const size_t base = static_cast<size_t>(r.first) * stride;
        for (GLuint a = 0; a < 3; ++a)
            gl::VertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(base + a * 16));
        gl::DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(r.count));
        ++stats_.drawCalls;
    }
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    // Blending and depth writes go back to what the next camera's opaque pass and clears expect.
    gl::Disable(GL_BLEND);
}

// ---- overlay -----------------------------------------------------------------------------------

void Renderer::DrawOverlay() {
    const auto& quads = FrameDrawLists::overlay.quads;
    if (quads.empty() || !Need(&Renderer::overlayProgram_)) return;
    overlayData_.clear();
    runs_.clear();
    // Flat quads join whatever run they follow; a textured quad starts a run when the texture changes.
    for (const OverlayQuad& q : quads) {
        // 0 is a flat colour, 1 a texture, and 2 a texture marked alphaOnly. The mode travels with
        // each vertex, which is what lets flat and textured quads share a draw.
        const float mode = !q.texture ? 0.0f : (q.alphaOnly ? 2.0f : 1.0f);
        const uint32_t index = static_cast<uint32_t>(overlayData_.size() / (4 * kOverlayVertexFloats));
        // A run begun by flat quads takes on the first texture that follows. Quads flat, A, flat,
        // A, B therefore need two draws: four quads with A, then one with B. Submission order is
        // kept, as later quads cover earlier ones.
        if (!runs_.empty() && (!q.texture || runs_.back().texture == q.texture || !runs_.back().texture)) {
            if (q.texture) runs_.back().texture = q.texture;
            ++runs_.back().count;
        } else {
            runs_.push_back({q.texture, index, 1, false});
        }
        for (int c = 0; c < 4; ++c)
            overlayData_.insert(overlayData_.end(),
                                {q.corners[c].x, q.corners[c].y, q.uvs[c].x, q.uvs[c].y, q.color.r, q.color.g,
                                 q.color.b, q.color.a, q.clip.x, q.clip.y, q.clip.z, q.clip.w, mode});
    }
    const size_t quadCount = quads.size();
    stats_.overlayQuads = static_cast<int>(quadCount);
    UploadStream(overlayBuffer_, overlayCapacity_, overlayData_.data(), overlayData_.size() * sizeof(float));
    // Must be bound before the index buffer is refilled below, since GL_ELEMENT_ARRAY_BUFFER
    // refers to the bound VAO's buffer.
    gl::BindVertexArray(overlayVao_);
    // The index pattern depends only on the quad's number, so the buffer is rebuilt just when it
    // is too short, at least doubling: with room for 100 quads, a need for 120 makes 200. Quad 2
    // gets 8, 9, 10 and 8, 10, 11.
    if (quadCount > overlayIndexQuads_) {
        const size_t n = std::max<size_t>(quadCount, overlayIndexQuads_ * 2);
        indexScratch_.resize(n * 6);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t v = i * 4;
            const uint32_t idx[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::memcpy(&indexScratch_[i * 6], idx, sizeof(idx));
        }
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)), indexScratch_.data(),
                       GL_STATIC_DRAW);
        overlayIndexQuads_ = n;
    }
    // The last camera may have drawn into a texture, so the frame's own target and full viewport
    // are set again.
    gl::BindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    gl::Viewport(0, 0, screenWidth_, screenHeight_);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlayProgram_->Use();
    gl::Uniform2f(overlayProgram_->Location("uScreenSize"), static_cast<float>(screenWidth_),
                  static_cast<float>(screenHeight_));
    gl::ActiveTexture(GL_TEXTURE0 + kMaterialUnit);
    for (const QuadRun& r : runs_) {
        gl::BindTexture(GL_TEXTURE_2D, textures_->Texture(r.texture, frame_, /*mipmapped=*/false));
        gl::BindSampler(kMaterialUnit,
                        samplers_[r.texture && !r.texture->filterLinear ? ClampNearest : ClampLinear]);
        // Unlike billboards, a run is selected by its offset into the index buffer: six 4-byte
        // indices per quad, so first = 10 starts at byte 240.
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count * 6), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<size_t>(r.first) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
}

// ---- output ------------------------------------------------------------------------------------

void Renderer::UploadStream(uint32_t buffer, size_t& capacity, const void* data, size_t bytes) {
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    // Grows to at least double, so a slowly rising size does not reallocate every frame. Each
    // buffer needs its own capacity variable. Cameras overwrite the same buffer in turn; GL keeps
    // commands in order, so draws already issued still see their own data. The buffer stays bound
    // afterwards.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Works on the last offscreen frame only, and returns false without touching rgba when nothing was
// drawn yet or the frame went straight into the window. Rows come bottom first, the order
// PngWriter::Write expects.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!drewFrame_ || frameInWindow_) return false;
    rgba.resize(static_cast<size_t>(screenWidth_) * static_cast<size_t>(screenHeight_) * 4);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, screenWidth_, screenHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

void Renderer::TakeScreenshot() {
    // Takes the path out before any work, so one request gives one picture even if writing fails.
    // A moved-from string has no defined content, hence the explicit clear.
    const std::string path = std::move(screenshotPath_);
    screenshotPath_.clear();
    // The result needs no check: a pending path makes DrawFrame draw offscreen, and drewFrame_ is
    // already set by now.
    ReadPixels(screenshotPixels_);
    for (size_t i = 3; i < screenshotPixels_.size(); i += 4)
        screenshotPixels_[i] = 255;  // the picture is what the screen shows, not the target's alpha
    if (PngWriter::Write(path, screenshotPixels_, screenWidth_, screenHeight_))
        Debug::Log("Screenshot written to {}", path);
}

void Renderer::Present() {
    if (frameInWindow_) {
        window_->Present();
        return;
    }
    const int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    // A window without any area, such as a minimized one, is skipped; the frame stays in the
    // offscreen target.
    if (dw <= 0 || dh <= 0) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = dw == screenWidth_ && dh == screenHeight_;
    if (!same) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    // Stretches the frame over the whole window without keeping its proportions. At equal size
    // nearest filtering copies pixels exactly; otherwise linear smooths the scaling.
    gl::BlitFramebuffer(0, 0, screenWidth_, screenHeight_, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                        same ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->Present();
}
