// Procedural sprites for built-in widgets.
#include "engine/ui/UiSprites.h"

#include "engine/base/ProcessState.h"

#include <cmath>

namespace {

// Draws a disc texture on first request and shares the sprite from a cache; the registered
// callback empties the cache, after which the next request draws it again.
struct SpriteCache {
    std::shared_ptr<Sprite> circle;
    SpriteCache() {
        ProcessState::Register([this] { circle.reset(); });
    }
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::Circle() {
    SpriteCache& cache = Cache();
    if (cache.circle) return cache.circle;
    constexpr int kSize = 128;
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    tex->name = "disc";
    const float r = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measured from pixel centres: x = 0, y = 64 lies about 63.5 from the middle, so its
            // alpha is about 0.5.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            // One pixel of falloff at the rim.
            const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            tex->SetPixel(x, y, {1, 1, 1, a});
        }
    }
    tex->Apply();
    cache.circle = Sprite::FromTexture(tex);
    return cache.circle;
}
