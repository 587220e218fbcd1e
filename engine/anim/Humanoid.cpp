// Bone lookup, slot recolouring, the plate's digits and pose capture for the procedural figure.
#include "engine/anim/Humanoid.h"

#include "engine/core/Material.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"

namespace {

// Serves a figure that has already been assembled: finds its bones, recolours its slots, paints
// its number and saves or restores its local pose. Bones, materials and renderers sit in arrays
// indexed by the enum values, so these name tables must keep the order of HumanBone and
// HumanoidSlot. Bone and renderer references can go null when their objects are destroyed, which
// is why each use tests them first.
constexpr std::array<std::string_view, kHumanBoneCount> kBoneNames = {
    "pelvis",     "spine",      "chest",      "neck",       "head",       "shoulder_L", "upperArm_L",
    "lowerArm_L", "hand_L",     "shoulder_R", "upperArm_R", "lowerArm_R", "hand_R",     "hip_L",
    "upperLeg_L", "lowerLeg_L", "foot_L",     "hip_R",      "upperLeg_R", "lowerLeg_R", "foot_R",
};

// The "colors" keys of a look are matched against these names, so renaming one changes what the
// JSON accepts.
constexpr std::array<std::string_view, kHumanoidSlotCount> kSlotNames = {
    "top", "trousers", "skin", "hair", "shoes", "plate", "eyes",
};

// Digits 3 wide by 5 tall, top row first; bit 2 is the left column.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
// Pixels per glyph cell along each side: a digit covers 6 by 10 pixels.
constexpr int kDigitScale = 2;
constexpr Color kInk{0.08f, 0.08f, 0.1f, 1};

}  // namespace

std::string_view Humanoid::BoneName(HumanBone bone) {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kBoneNames[static_cast<size_t>(i)] : std::string_view();
}

std::string_view Humanoid::SlotName(HumanoidSlot slot) {
    const int i = static_cast<int>(slot);
    return i >= 0 && i < kHumanoidSlotCount ? kSlotNames[static_cast<size_t>(i)] : std::string_view();
}

Transform* Humanoid::Bone(std::string_view name) const {
    for (const auto& b : bones_)
        if (b.name == name) return b.transform.get();
    return nullptr;
}

Transform* Humanoid::Bone(HumanBone bone) const {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? bones_[static_cast<size_t>(i)].transform.get() : nullptr;
}

Transform* Humanoid::hatAnchor() const {
    return hatAnchor_.get();
}

void Humanoid::SetColor(HumanoidSlot slot, const Color& color) {
    if (auto& m = materials_[Index(slot)]) m->color = color;
}

Color Humanoid::GetColor(HumanoidSlot slot) const {
    const auto& m = materials_[Index(slot)];
    return m ? m->color : Color::White();
}

void Humanoid::SetMaterial(HumanoidSlot slot, std::shared_ptr<Material> material) {
    if (!material) return;
    // Stored as well as applied, so later SetColor and GetColor calls act on the new material.
    materials_[Index(slot)] = material;
    for (const auto& r : renderers_[Index(slot)])
        if (r) r->SetMaterial(material);
}

std::vector<MeshRenderer*> Humanoid::Renderers(HumanoidSlot slot) const {
    std::vector<MeshRenderer*> out;
    for (const auto& r : renderers_[Index(slot)])
        if (r) out.push_back(r.get());
    return out;
}

void Humanoid::SetNumber(int number) {
    // Kept before the plate test, so number() reports the value even on a figure without a plate.
    number_ = number;
    if (!plate_) return;
    plate_->Fill(Color::White());
    if (number >= 0) {
        int digits[4];
        int count = 0;
        // Only the last four digits are drawn: 12345 shows as 2345.
        int n = number % 10000;
        // The body runs at least once, so 0 still yields one digit. Digits come out lowest first,
        // which is why the drawing loop counts down.
        do {
            digits[count++] = n % 10;
            n /= 10;
        } while (n > 0 && count < 4);
        const int glyphW = 3 * kDigitScale, gap = kDigitScale;
        // For 23 this is 2 * 6 + 2 = 14 pixels, so on a 32 by 16 plate drawing starts at x 9, y 3.
        // Four digits need 30 and just fit.
        const int width = count * glyphW + (count - 1) * gap;
        int x0 = (plate_->width() - width) / 2;
        const int y0 = (plate_->height() - 5 * kDigitScale) / 2;
        for (int d = count - 1; d >= 0; --d, x0 += glyphW + gap)
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    // Column 0 tests bit 2. The second row of the digit 1 is 6 (binary 110), which
                    // inks the left and middle columns.
                    if (!(kDigits[digits[d]][row] & (4 >> col))) continue;
                    for (int sy = 0; sy < kDigitScale; ++sy)
                        for (int sx = 0; sx < kDigitScale; ++sx)
                            // Rows are stored bottom first; the glyph's top row goes highest.
                            plate_->SetPixel(x0 + col * kDigitScale + sx, y0 + (4 - row) * kDigitScale + sy,
                                             kInk);
                }
    }
    // Reached for negative numbers too, so clearing the plate is also applied.
    plate_->Apply();
}

HumanoidPose Humanoid::CapturePose() const {
    HumanoidPose pose;
    for (size_t i = 0; i < bones_.size(); ++i) {
        // A destroyed bone still gets a valid rotation in the pose.
        pose.rotations[i] = Quat::identity;
        if (Transform* t = bones_[i].transform.get()) {
            pose.positions[i] = t->localPosition();
            pose.rotations[i] = t->localRotation();
        }
    }
    return pose;
}

void Humanoid::RestorePose(const HumanoidPose& pose) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (Transform* t = bones_[i].transform.get()) {
            // Scale is neither captured nor restored, and bones destroyed since the capture are
            // skipped.
            t->SetLocalPosition(pose.positions[i]);
            t->SetLocalRotation(pose.rotations[i]);
        }
}
