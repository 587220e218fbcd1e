// The pool's blobs: quads lying flat with a round, soft-edged texture, scaled together as the pool spreads.
#include "gameplay/effects/BloodDecal.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// Settings are parsed into a definition, from which a hidden root with blob children is built; the
// blobs share one mesh, one material and one cached disc texture. Showing the pool activates the
// root and resets its clock, and each update then turns elapsed time into a scale on the root
// alone, which carries the blobs outward with it. Freezing or hiding clears the growing flag that
// the update depends on.
constexpr int kTextureSize = 64;
constexpr int kMaxBlobs = 12;
/// Metres above the ground the pool floats, so it never flickers into the floor.
constexpr float kLift = 0.004f;

// A function-local static is built on first use, so the reset callback registered below can reach
// it regardless of initialization order.
std::shared_ptr<Texture2D>& TextureSlot() {
    static std::shared_ptr<Texture2D> texture;
    return texture;
}
// The texture is per engine: a renderer keeps its GPU copy on it.
const bool registered = (ProcessState::Register([] { TextureSlot().reset(); }), true);

/// White disc, opaque to 80 % of its radius and fading to nothing at the rim.
std::shared_ptr<Texture2D> DiscTexture() {
    auto& t = TextureSlot();
    if (t) return t;
    t = std::make_shared<Texture2D>(kTextureSize, kTextureSize);
    t->name = "effects/blood_disc";
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            // Samples at pixel centres, mapped to -1..1: column 0 gives about -0.984 and column 63
            // about 0.984, so the disc is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kTextureSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kTextureSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // At r = 0.9 the alpha is 0.5; the corners, where r exceeds 1, clamp to 0.
            t->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01((1 - r) / 0.2f)});
        }
    t->Apply();
    return t;
}

std::optional<Color> ReadColor(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1, so a colour without the last pair is opaque.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1; i + 1 < s.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = s.substr(i, 2);
        const long byte = std::strtol(pair.c_str(), &end, 16);
        // Parsing stops at the first character that is not a hex digit, so a pair such as "1G"
        // rejects the whole colour.
        if (!end || *end != '\0') return std::nullopt;
        // Pairs start at 1, 3, 5 and 7, and integer division turns those into channels 0 to 3.
        ch[i / 2] = static_cast<float>(byte) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// A missing key is silent; a value of the wrong type or out of range warns and leaves the field as
// it was, so the caller must fill in the default first.
void ReadNumber(const Json& data, const char* key, float lo, float hi, float& field) {
    auto it = data.find(key);
    if (it == data.end()) return;
    if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= lo &&
        it->get<float>() <= hi) {
        field = it->get<float>();
        return;
    }
    Debug::LogWarning("Blood pool: \"{}\" = {} is not a number in [{}, {}]; {} kept", key, it->dump(), lo, hi,
                      field);
}

}  // namespace

BloodDecalDef BloodDecalDef::FromJson(const Json& data) {
    BloodDecalDef def;
    if (!data.is_object()) {
        Debug::LogWarning("Blood pool: the settings are not an object; defaults used");
        return def;
    }
    if (auto c = data.find("color"); c != data.end()) {
        if (auto color = ReadColor(*c)) {
            def.color = *color;
        } else {
            Debug::LogWarning("Blood pool: \"color\" = {} is not \"#RRGGBB(AA)\"; default kept", c->dump());
        }
    }
    ReadNumber(data, "radius", 0.01f, 10, def.radius);
    // The count passes through a float because the reader only fills floats; a fraction is cut off
    // afterwards, so 4.7 gives 4 blobs.
    float blobs = static_cast<float>(def.blobs);
    ReadNumber(data, "blobs", 1, kMaxBlobs, blobs);
    def.blobs = static_cast<int>(blobs);
    ReadNumber(data, "growSeconds", 0, 60, def.growSeconds);
    ReadNumber(data, "startScale", 0, 1, def.startScale);
    return def;
}

BloodDecal* BloodDecal::Build(Transform* parent, const BloodDecalDef& def) {
    GameObject* root = GameObject::Create("Pool", parent);
    root->transform()->SetLocalPosition({0, kLift, 0});
    auto material = Material::Create(def.color, ShadingMode::Transparent);
    material->name = "effects/blood_pool";
    material->texture = DiscTexture();
    auto quad = Mesh::CreatePlane(1, 1);
    // Clamped again because a definition filled in by code has not been through the range check of
    // the JSON reader.
    const int blobs = std::clamp(def.blobs, 1, kMaxBlobs);
    for (int i = 0; i < blobs; ++i) {
        // The first blob is the heart of the pool; the others bulge out round it at fixed angles.
        const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle: no two line up
        // With radius 0.6, blob 2 sits 0.6 × 0.52 = 0.312 out and is 0.54 wide, so it reaches
        // 0.582, just inside the radius.
        const float out = i == 0 ? 0 : def.radius * (0.28f + 0.12f * static_cast<float>(i % 3));
        const float size = def.radius * (i == 0 ? 1.5f : 0.9f - 0.1f * static_cast<float>(i % 2));
        GameObject* blob = GameObject::Create("Blob", root->transform());
        // Each blob lies 0.0005 above the one before, so overlapping quads do not share a plane
        // and flicker.
        blob->transform()->SetLocalPosition(
            {std::cos(angle) * out, static_cast<float>(i) * 0.0005f, std::sin(angle) * out});
        blob->transform()->SetLocalScale({size, 1, size});
        blob->AddComponent<MeshFilter>()->mesh = quad;
        auto* renderer = blob->AddComponent<MeshRenderer>();
        renderer->SetMaterial(material);
        renderer->castShadows = false;
    }
    auto* decal = root->AddComponent<BloodDecal>();
    decal->growSeconds_ = def.growSeconds;
    decal->startScale_ = def.startScale;
    root->SetActive(false);
    return decal;
}

// Calling this while the pool is already visible restarts the spread from the beginning. With a
// grow time of zero it goes straight to full size, and the growing flag stays off, which keeps the
// update from dividing by zero.
void BloodDecal::Show() {
    gameObject()->SetActive(true);
    elapsed_ = 0;
    growing_ = growSeconds_ > 0;
    SetSpread(growing_ ? startScale_ : 1);
}

void BloodDecal::Hide() {
    growing_ = false;
    gameObject()->SetActive(false);
}

// Reads the scale back from the transform, so a frozen pool reports the size it stopped at.
float BloodDecal::spread() const {
    return gameObject()->activeSelf() ? transform()->localScale().x : 0;
}

void BloodDecal::Update() {
    if (!growing_) return;
    elapsed_ += Time::deltaTime;
    const float t = Mathf::Clamp01(elapsed_ / growSeconds_);
    // Fast at first, slowing as it reaches its edge, as a spill does.
    const float eased = 1 - (1 - t) * (1 - t);
    // Halfway through the time, eased is 0.75, so a start scale of 0.15 has already reached
    // 0.7875.
    SetSpread(Mathf::Lerp(startScale_, 1, eased));
    if (t >= 1) growing_ = false;
}

// Height stays at 1, so the small vertical gaps between blobs do not shrink while the pool is
// small.
void BloodDecal::SetSpread(float s) {
    transform()->SetLocalScale({s, 1, s});
}
