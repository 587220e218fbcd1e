// The player's marker.
#include "games/common/PlayerMarker.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/anim/Humanoid.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/DefCache.h"
#include "games/common/SceneBuild.h"
#include "ui/skins/SkinLook.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

/// Shows in full colour whatever the light, and never darkens the ground with a shadow.
std::shared_ptr<Material> Flat(const Color& c, const char* name) {
    auto m = Material::Create(c, ShadingMode::Unlit);
    m->name = name;
    return m;
}

struct MarkerDefFile {
    PlayerMarkerDef def;
    static MarkerDefFile Load() {
        MarkerDefFile f;
        ReadFields(StageJson::Load(PlayerMarkerDef::kFile), f.def);
        return f;
    }
};

}  // namespace

// The two numbers after a field are its range. They are checked one field at a time, so a rimWidth
// of 1 can meet a ringRadius of 0.1; Build copes with that pair.
void Fields(PlayerMarkerDef& d, FieldVisitor& v) {
    v("ringRadius", d.ringRadius, 0.1f, 3);
    v("rimWidth", d.rimWidth, 0, 1);
    v("ringHeight", d.ringHeight, 0.005f, 0.5f);
    v("arrowHeight", d.arrowHeight, 0.5f, 10);
    v("arrowAboveHead", d.arrowAboveHead, 0.1f, 5);
    v("arrowSize", d.arrowSize, 0.05f, 3);
    v("arrowBob", d.arrowBob, 0, 1);
    v("arrowBobHz", d.arrowBobHz, 0, 10);
    v("rim", d.rim);
}

const PlayerMarkerDef& PlayerMarkerDef::Current() {
    return CurrentDef<MarkerDefFile>().def;
}

// A figure that already has a marker keeps it, and keeps its first look as well: Build returns
// early once a ring exists, so a different def passed later changes nothing.
PlayerMarker* PlayerMarker::Add(GameObject* figure, const PlayerMarkerDef& def) {
    if (!figure) return nullptr;
    PlayerMarker* marker = figure->GetComponent<PlayerMarker>();
    if (!marker) marker = figure->AddComponent<PlayerMarker>();
    marker->Build(def);
    return marker;
}

void PlayerMarker::Build(const PlayerMarkerDef& def) {
    if (_ring) return;
    // Kept because LateUpdate reads the arrow's heights and bob from it on each frame.
    _def = def;
    // The disc and the arrow head are given this one material, so ApplySkin recolours both with a
    // single write. The default look's top colour stands until a known skin id is applied.
    _fill = Flat(SkinLook{}.top, "marker/fill");
    auto rim = Flat(def.rim, "marker/rim");
    Transform* root = transform();
    // The cylinder primitive is 2 high and 1 across: scale y by half the wanted height.
    _ring = GameObject::Create("PlayerMarkerRing", root);
    const float outer = 2 * def.ringRadius;
    // Centre and y scale are both half of ringHeight, so the rim fills 0 to 0.03 at the default.
    // The fill below is centred at 0.03 and reaches 0.045, which keeps its top clear of the rim's
    // instead of flickering in the same plane.
    SceneBuild::Primitive("Rim", _ring->transform(), PrimitiveType::Cylinder, {0, def.ringHeight / 2, 0},
                          {outer, def.ringHeight / 2, outer}, rim, false, false);
    // By default 0.7 - 0.14 = 0.56, a fill 1.12 across. The floor of 0.05 keeps a rim wider than
    // the ring from giving a zero or negative scale.
    const float inner = 2 * std::max(0.05f, def.ringRadius - def.rimWidth);
    SceneBuild::Primitive("Fill", _ring->transform(), PrimitiveType::Cylinder, {0, def.ringHeight, 0},
                          {inner, def.ringHeight / 2, inner}, _fill, false, false);

    // The cone primitive points up from its base: turned over, its tip points at the head.
    _arrow = GameObject::Create("PlayerMarkerArrow", root);
    _arrow->transform()->SetLocalPosition({0, def.arrowHeight, 0});
    // Raised by arrowSize because the turned cone hangs down from its base, towards the arrow's
    // origin.
    GameObject* head =
        SceneBuild::Primitive("Fill", _arrow->transform(), PrimitiveType::Cone, {0, def.arrowSize, 0},
                              Vector3(def.arrowSize), _fill, false, false);
    head->transform()->SetLocalEulerAngles({180, 0, 0});
    // A white dot on the arrow's flat top: seen from above, the player's colour round white, which no
    // skin shows.
    const float cap = def.arrowSize * 0.55f;
    SceneBuild::Primitive("Rim", _arrow->transform(), PrimitiveType::Cylinder, {0, def.arrowSize + 0.02f, 0},
                          {cap, 0.02f, cap}, rim, false, false);
    // Without a Humanoid, _head stays empty and LateUpdate uses the fixed arrowHeight.
    if (auto* h = GetComponent<Humanoid>()) _head = h->Bone(HumanBone::Head);
    // An OnEnable that ran before this had no _fill to colour, so the selected skin is applied
    // again here.
    if (DataManager* dm = DataManager::I()) ApplySkin(dm->GameData.IDSkinPlayerSelected);
}

void PlayerMarker::ApplySkin(int32_t id) {
    if (!_fill) return;
    // An id without a look leaves the present colour.
    if (const SkinLook* look = SkinLooks::Find(id)) _fill->color = look->top;
}

void PlayerMarker::SetShown(bool shown) {
    // Only the two child objects are switched; the component goes on following skins and the head,
    // so the marker comes back up to date.
    if (_ring) _ring->SetActive(shown);
    if (_arrow) _arrow->SetActive(shown);
}

Color PlayerMarker::color() const {
    return _fill ? _fill->color : Color::Clear();
}

void PlayerMarker::OnEnable() {
    // Dropping old connections first leaves one per marker, however often it is enabled.
    _listeners.DisconnectAll();
    _listeners += EventManager::OnSaveSkin.Connect([this](int32_t id) { ApplySkin(id); });
    // Catches up with a skin equipped while the marker was disabled and not listening.
    if (DataManager* dm = DataManager::I()) ApplySkin(dm->GameData.IDSkinPlayerSelected);
}

void PlayerMarker::OnDisable() {
    _listeners.DisconnectAll();
}

void PlayerMarker::LateUpdate() {
    if (!_arrow) return;
    // The phase counts bobs and wraps at 1, so a long level does not wear down the sine's float
    // precision. At 1.4 Hz a 0.05 s frame adds 0.07.
    _phase = std::fmod(_phase + Time::deltaTime * _def.arrowBobHz, 1.0f);
    const float bob = _def.arrowBob * std::sin(kTwoPi * _phase);
    // Over the head wherever the pose (a lean, a pull, a fall) has taken it.
    if (Transform* head = _head.get()) {
        // The offset is added in world space, so a tilted head does not swing the arrow sideways.
        _arrow->transform()->SetPosition(head->position() + Vector3{0, _def.arrowAboveHead + bob, 0});
    } else {
        _arrow->transform()->SetLocalPosition({0, _def.arrowHeight + bob, 0});
    }
}
