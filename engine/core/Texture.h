// Pixel images in memory (RGBA, 8 bits a channel) and render targets; the renderer uploads them.
#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture2D {
public:
    Texture2D(int width, int height);
    virtual ~Texture2D() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    bool filterLinear = true;

    /// RGBA rows, bottom row first.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& c);
    void Resize(int width, int height);
    /// Call after editing pixels so the renderer uploads them again.
    void Apply() { ++version_; }
    uint32_t version() const { return version_; }

    /// Slot kept by the renderer for its GPU copy; 0 = none.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

protected:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

/// A texture a camera draws into (shown in the UI by a raw image, e.g. the shop's preview).
class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height) : Texture2D(width, height) {}
};

/// A rectangle of a texture, in pixels, with an optional nine-slice border (left, bottom, right, top).
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    float x = 0, y = 0, width = 0, height = 0;
    Vector4 border{0, 0, 0, 0};
    std::string name;
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> tex);
};
