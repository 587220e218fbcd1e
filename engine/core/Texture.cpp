// In-memory textures.
#include "engine/core/Texture.h"

#include <algorithm>

namespace {
// Keeps an image as one flat block of bytes, four per pixel, and converts to and from float
// colours at the edges. The constructor goes through Resize, which sets the size and the block
// together; the pixel methods index by that size. Resize and Fill raise the version themselves,
// but SetPixel does not, so a batch of single writes needs Apply afterwards.
uint8_t ToByte(float v) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture2D::Texture2D(int width, int height) {
    Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
    // A side of at least 1 keeps the clamp to width_ - 1 in GetPixel valid.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
    ++version_;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image give the nearest edge pixel, whereas SetPixel drops such writes.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::Fill(const Color& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, c);
    ++version_;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> tex) {
    auto s = std::make_shared<Sprite>();
    s->width = static_cast<float>(tex->width());
    s->height = static_cast<float>(tex->height());
    s->name = tex->name;
    s->texture = std::move(tex);
    return s;
}
