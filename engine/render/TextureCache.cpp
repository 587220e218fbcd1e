// Texture uploads and render targets. A texture's gpuHandle names a slot here (index and generation);
// the slot also records its owner, so copies, dead textures reborn at the same address and handles
// from an earlier renderer all miss and get a fresh upload.
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/core/Texture.h"
#include "engine/render/GLApi.h"

namespace {
constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
// GL's own default for the last level: the whole chain, however many levels the size has.
constexpr GLint kAllLevels = 1000;

/// Makes the bound texture's chain from its full-size level, or leaves it that level alone. The samplers
/// filter between levels, so a texture without a chain must say it has one level or it samples as black.
void SetLevels(bool mipmapped) {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? kAllLevels : 0);
    if (mipmapped) gl::GenerateMipmap(GL_TEXTURE_2D);  // after the limit: it makes levels up to it
}
}  // namespace

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    slots_.reserve(256);
}

TextureCache::~TextureCache() {
    for (auto& s : slots_)
        Free(s);
    gl::DeleteTextures(1, &white_);
}

void TextureCache::Free(Slot& slot) {
    if (slot.texture) gl::DeleteTextures(1, &slot.texture);
    if (slot.framebuffer) gl::DeleteFramebuffers(1, &slot.framebuffer);
    if (slot.depth) gl::DeleteRenderbuffers(1, &slot.depth);
    slot.texture = slot.framebuffer = slot.depth = 0;
    slot.owner = nullptr;
    slot.handle = 0;
    slot.version = 0;
    slot.width = slot.height = 0;
    slot.failed = false;
    slot.mipmapped = false;
}

TextureCache::Slot& TextureCache::SlotFor(const Texture2D* texture, int64_t frame) {
    const uint32_t h = texture->gpuHandle;
    const uint32_t index = (h & kIndexMask) - 1;  // handle 0 wraps to a huge index: a miss
    if (h != 0 && index < slots_.size() && slots_[index].owner == texture && slots_[index].handle == h) {
        slots_[index].lastUsed = frame;
        return slots_[index];
    }
    uint32_t i;
    if (!freeSlots_.empty()) {
        i = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        i = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[i];
    s.generation = static_cast<uint16_t>(s.generation + 1);
    s.owner = texture;
    s.handle = (static_cast<uint32_t>(s.generation) << kIndexBits) | ((i + 1) & kIndexMask);
    s.version = 0;
    s.lastUsed = frame;
    texture->gpuHandle = s.handle;
    return s;
}

uint32_t TextureCache::Texture(const Texture2D* texture, int64_t frame, bool mipmapped) {
    if (!texture) return white_;
    Slot& s = SlotFor(texture, frame);
    if (auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        EnsureTarget(s, *target);
        return s.texture ? s.texture : white_;
    }
    if (s.texture && s.version == texture->version()) {
        if (mipmapped && !s.mipmapped) {
            gl::BindTexture(GL_TEXTURE_2D, s.texture);
            SetLevels(true);
            s.mipmapped = true;
        }
        return s.texture;
    }
    const int w = texture->width(), h = texture->height();
    if (texture->pixels().size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        Debug::LogWarning("Texture '{}' holds {} bytes for {}x{} pixels; drawn white", texture->name,
                          texture->pixels().size(), w, h);
        s.version = texture->version();
        return white_;
    }
    if (!s.texture) gl::GenTextures(1, &s.texture);
    gl::BindTexture(GL_TEXTURE_2D, s.texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are bottom first, as GL expects: no flip.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    s.mipmapped = s.mipmapped || mipmapped;
    SetLevels(s.mipmapped);
    s.width = w;
    s.height = h;
    s.version = texture->version();
    texture->gpuVersion = s.version;
    ++uploads_;
    return s.texture;
}

void TextureCache::EnsureTarget(Slot& s, const RenderTexture& target) {
    const int w = target.width(), h = target.height();
    if ((s.framebuffer || s.failed) && s.width == w && s.height == h) return;
    s.failed = false;
    if (s.texture) gl::DeleteTextures(1, &s.texture);
    if (s.framebuffer) gl::DeleteFramebuffers(1, &s.framebuffer);
    if (s.depth) gl::DeleteRenderbuffers(1, &s.depth);
    gl::GenTextures(1, &s.texture);
    gl::BindTexture(GL_TEXTURE_2D, s.texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl::GenRenderbuffers(1, &s.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, s.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    gl::GenFramebuffers(1, &s.framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Render texture '{}' ({}x{}) cannot be drawn into", target.name, w, h);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::DeleteTextures(1, &s.texture);
        gl::DeleteFramebuffers(1, &s.framebuffer);
        gl::DeleteRenderbuffers(1, &s.depth);
        s.texture = s.framebuffer = s.depth = 0;
        s.failed = true;
        s.width = w;
        s.height = h;
        return;
    }
    // A target shown before any camera drew into it reads as transparent, not as garbage.
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    s.width = w;
    s.height = h;
}

uint32_t TextureCache::Framebuffer(const RenderTexture* target, int64_t frame) {
    if (!target) return 0;
    Slot& s = SlotFor(target, frame);
    EnsureTarget(s, *target);
    return s.framebuffer;
}

void TextureCache::Collect(int64_t frame, int64_t idleFrames) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.owner && frame - s.lastUsed > idleFrames) {
            Free(s);
            freeSlots_.push_back(i);
        }
    }
}
