// The soft disc: alpha (1 - r^2)^2, so edges fade without a visible ring.
#include "engine/particles/ParticleTextures.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Texture.h"

namespace {

// Builds the white soft disc on first request and hands the same shared texture to later callers,
// until the callback registered with ProcessState drops it.
constexpr int kSize = 64;

std::shared_ptr<Texture2D>& Cached() {
    static std::shared_ptr<Texture2D> disc;
    return disc;
}
const bool registered = (ProcessState::Register([] { Cached().reset(); }), true);

}  // namespace

std::shared_ptr<Texture2D> ParticleTextures::SoftDisc() {
    auto& disc = Cached();
    if (disc) return disc;
    disc = std::make_shared<Texture2D>(kSize, kSize);
    disc->name = "particles/softDisc";
    const float half = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's centre, so the disc is symmetric: x = 0 gives -31.5 / 32 =
            // -0.984 and x = 63 gives +0.984.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r2 = dx * dx + dy * dy;
            // Past the rim the square would rise again, so it is cut to 0; r2 = 0.25 gives 0.75 *
            // 0.75 = 0.5625.
            const float a = r2 >= 1 ? 0.0f : (1 - r2) * (1 - r2);
            disc->SetPixel(x, y, {1, 1, 1, a});
        }
    disc->Apply();
    return disc;
}
