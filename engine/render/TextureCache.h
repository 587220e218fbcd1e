// GPU copies of textures and render targets, keyed by a slot handle kept in the texture itself.
#pragma once

#include <cstdint>
#include <vector>

class Texture2D;
class RenderTexture;

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// GL texture for `texture` (uploaded when new or its version changed; a render target's colour);
    /// a white texel for null. `mipmapped` asks for a mipmap chain, for textures on world surfaces that
    /// shrink with distance; a texture gets one from its first such use on, and keeps it through uploads.
    /// Without, only the full-size level is sampled: right for UI and overlay textures drawn near 1:1,
    /// and it spares the chain's memory and, on software GL, a shader compile on the first upload.
    uint32_t Texture(const Texture2D* texture, int64_t frame, bool mipmapped = false);
    /// Framebuffer that draws into `target` (colour and depth), created or resized as needed; 0 on failure.
    uint32_t Framebuffer(const RenderTexture* target, int64_t frame);
    uint32_t white() const { return white_; }
    /// Frees the copies of textures unused for `idleFrames`.
    void Collect(int64_t frame, int64_t idleFrames);
    uint64_t uploads() const { return uploads_; }

private:
    struct Slot {
        const Texture2D* owner = nullptr;
        uint32_t handle = 0;  // what owner->gpuHandle holds while the slot is its own
        uint16_t generation = 0;
        uint32_t version = 0;
        uint32_t texture = 0;
        uint32_t framebuffer = 0, depth = 0;
        int width = 0, height = 0;
        bool failed = false;     // a target GL refused at this size: not retried every frame
        bool mipmapped = false;  // levels below the full size are made and sampled
        int64_t lastUsed = 0;
    };
    Slot& SlotFor(const Texture2D* texture, int64_t frame);
    void Free(Slot& slot);
    void EnsureTarget(Slot& slot, const RenderTexture& target);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t white_ = 0;
    uint64_t uploads_ = 0;
};
