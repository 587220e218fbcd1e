// Skins on characters.
#include "ui/skins/CharacterSkin.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/anim/Humanoid.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "ui/skins/HatBuilder.h"
#include "ui/skins/SkinLook.h"

namespace {

// Dresses a character by showing one skin group at a time and swaps its renderers between their
// own materials and grey. Equip and EquipSequence restore the old materials, forget them, hide all
// parts, record the body's materials and then let ShowGroup add the new group's. That record,
// _dictDefaultMat, is what both material switches walk through, so it must describe exactly what
// is being worn. A player's figure also equips whatever skin the save event announces while it is
// enabled.
constexpr int32_t kFirstSkinId = 1000;

struct GrayCache {
    std::shared_ptr<Material> material;
    GrayCache() {
        ProcessState::Register([this] { material.reset(); });
    }
};

// Skips empty references and objects already in the wanted state, so SetActive runs only on a real
// change.
void Show(const std::vector<Ref<GameObject>>& parts, bool on) {
    for (const auto& p : parts)
        if (p && p->activeSelf() != on) p->SetActive(on);
}

}  // namespace

std::shared_ptr<Material> CharacterSkin::SharedGrayMaterial() {
    static GrayCache cache;
    if (!cache.material) {
        cache.material = Material::Create(Color{0.55f, 0.56f, 0.58f, 1});
        cache.material->name = "skin/gray";
    }
    return cache.material;
}

// Looks for the humanoid on this object first, then among its children. A grey material or groups
// set before waking are kept.
void CharacterSkin::Awake() {
    humanoid_ = GetComponent<Humanoid>();
    if (!humanoid_) humanoid_ = GetComponentInChildren<Humanoid>(true);
    if (!_grayMat) _grayMat = SharedGrayMaterial();
    if (_characterSkinGroups.empty()) _characterSkinGroups = CharacterSkinGroup::FromCatalogue();
}

// Reads the equipped skin again on every enable, which catches up with changes announced while the
// listener was disconnected.
void CharacterSkin::OnEnable() {
    if (_isSkinPlayer) AttachPlayer();
}

void CharacterSkin::OnDisable() {
    listeners_.DisconnectAll();
}

void CharacterSkin::Start() {
    if (_isRandomOnStart) {
        EquipRandom();
    } else if (!_isSkinPlayer && !equippedOnce_) {
        // A skin chosen before the first frame (a mini-game dressing its crowd) is kept.
        Equip(_defaultIdSkin);
    }
    // Grey comes last because Equip restores the default materials and would undo it; it also
    // needs the renderers that equipping records.
    if (_isGrayOnStart) ToGrayMaterial();
}

void CharacterSkin::AttachPlayer() {
    // Drops any earlier connection first, otherwise a repeated call would equip twice for each
    // saved skin.
    listeners_.DisconnectAll();
    if (DataManager* dm = DataManager::I()) Equip(dm->GameData.IDSkinPlayerSelected);
    listeners_ += EventManager::OnSaveSkin.Connect([this](int32_t id) { Equip(id); });
}

void CharacterSkin::SetIsSkinPlayer(bool value) {
    if (_isSkinPlayer == value) return;
    _isSkinPlayer = value;
    // While inactive only the flag changes, and OnEnable attaches later. Turning the flag off
    // leaves the current skin on.
    if (!isActiveAndEnabled()) return;
    if (value) {
        AttachPlayer();
    } else {
        listeners_.DisconnectAll();
    }
}

// Shows nothing by itself: activeSkinId returns -1 until a skin is equipped. Authored parts join
// _allParts so that HideAllParts can reach them.
void CharacterSkin::SetCharacterSkinGroups(std::vector<CharacterSkinGroup> groups) {
    HideAllParts();
    _characterSkinGroups = std::move(groups);
    _dictDefaultMat.clear();
    _indexActiveSkin = -1;
    sequenceIndex = 0;
    for (auto& g : _characterSkinGroups)
        for (const auto& p : g._allParts)
            if (p) _allParts.push_back(p);
}

int32_t CharacterSkin::activeSkinId() const {
    if (_indexActiveSkin < 0 || static_cast<size_t>(_indexActiveSkin) >= _characterSkinGroups.size())
        return -1;
    return _characterSkinGroups[static_cast<size_t>(_indexActiveSkin)].id;
}

void CharacterSkin::HideAllParts() {
    Show(_allParts, false);
}

// Builds a group's hat at most once. The flag is set before the checks, so a group that yields no
// hat is not tried again.
void CharacterSkin::EnsureParts(CharacterSkinGroup& group) {
    if (group.partsBuilt) return;
    group.partsBuilt = true;
    Humanoid* h = humanoid_.get();
    // Authored parts (a model that is not the procedural figure) are kept as they are.
    if (!h || !h->hatAnchor() || !group._allParts.empty()) return;
    const float headRadius = h->bones()[static_cast<size_t>(HumanBone::Head)].radius;
    if (GameObject* hat = HatBuilder::Build(group.look.hat, group.look.hatColor, group.look.trim, headRadius,
                                            h->hatAnchor())) {
        // Starts hidden, since BuildAllParts and PartsOf also come through here without showing
        // the group.
        hat->SetActive(false);
        group._allParts.push_back(hat);
        _allParts.push_back(hat);
        for (MeshRenderer* r : hat->GetComponentsInChildren<MeshRenderer>(true))
            group.dictDefaultMats.emplace_back(r, r->materials.empty() ? nullptr : r->materials.front());
    }
}

// Takes the material from the figure's slot, not from the renderer, which may be wearing something
// else at the time.
void CharacterSkin::CaptureBody() {
    Humanoid* h = humanoid_.get();
    if (!h) return;
    for (int s = 0; s < kHumanoidSlotCount; ++s) {
        const auto slot = static_cast<HumanoidSlot>(s);
        for (MeshRenderer* r : h->Renderers(slot))
            _dictDefaultMat.emplace_back(r, h->material(slot));
    }
}

// Needs a valid index and a record that holds only the body, because it appends the group's
// renderers to it.
void CharacterSkin::ShowGroup(size_t index) {
    CharacterSkinGroup& g = _characterSkinGroups[index];
    _indexActiveSkin = static_cast<int32_t>(index);
    EnsureParts(g);
    Show(g._allParts, true);
    if (Humanoid* h = humanoid_.get()) {
        h->SetColor(HumanoidSlot::Top, g.look.top);
        h->SetColor(HumanoidSlot::Trousers, g.look.trousers);
        h->SetColor(HumanoidSlot::Shoes, g.look.trim);
        h->SetNumber(g.look.PlateNumber());
    }
    if (g.dictDefaultMats.empty()) {
        // Authored parts: their materials as they are the first time the group shows.
        for (const auto& p : g._allParts)
            if (p)
                for (MeshRenderer* r : p->GetComponentsInChildren<MeshRenderer>(true))
                    g.dictDefaultMats.emplace_back(r, r->materials.empty() ? nullptr : r->materials.front());
    }
    // With the hat's renderers added after the body's, a switch to grey covers both.
    _dictDefaultMat.insert(_dictDefaultMat.end(), g.dictDefaultMats.begin(), g.dictDefaultMats.end());
}

void CharacterSkin::Equip(int32_t id) {
    equippedOnce_ = true;
    // A newly shown skin wears its own materials, even on a figure that was grey.
    ToDefaultMaterial();
    _dictDefaultMat.clear();
    HideAllParts();
    CaptureBody();
    // Stays -1 when no group has the id. With duplicate ids the first group wins.
    _indexActiveSkin = -1;
    for (size_t i = 0; i < _characterSkinGroups.size(); ++i)
        if (_characterSkinGroups[i].id == id) {
            ShowGroup(i);
            break;
        }
}

bool CharacterSkin::MayWearInCrowd(int32_t id) {
    DataManager* dm = DataManager::I();
    if (!dm) return true;
    const int32_t equipped = dm->GameData.IDSkinPlayerSelected;
    if (id == equipped) return false;
    const SkinLook* mine = SkinLooks::Find(equipped);
    const SkinLook* theirs = SkinLooks::Find(id);
    // When either skin has no look, colours cannot be compared and a differing id is enough.
    return !mine || !theirs || !SkinLooks::ColoursNear(*theirs, *mine, SkinLooks::CrowdMinColourDistance());
}

// Draws a position and turns it into an id, so it relies on group ids being 1000 plus their
// position. If positions 0, 2 and 3 are allowed, a draw of 1 picks position 2 and equips id 1002.
void CharacterSkin::EquipRandom() {
    const int count = static_cast<int>(_characterSkinGroups.size());
    // Positions whose skin the player cannot be mistaken for; with none left, any position.
    std::vector<int32_t> allowed;
    allowed.reserve(_characterSkinGroups.size());
    for (int r = 0; r < count; ++r)
        if (MayWearInCrowd(r + kFirstSkinId)) allowed.push_back(r);
    if (allowed.empty()) {
        Equip(Random::Range(0, count) + kFirstSkinId);
        return;
    }
    Equip(allowed[static_cast<size_t>(Random::Range(0, static_cast<int>(allowed.size())))] + kFirstSkinId);
}

void CharacterSkin::EquipSequence() {
    if (_characterSkinGroups.empty()) return;
    equippedOnce_ = true;
    ToDefaultMaterial();
    _dictDefaultMat.clear();
    HideAllParts();
    CaptureBody();
    // Advances before showing and wraps at the end: with three groups and a start at 0, calls show
    // positions 1, 2, 0.
    sequenceIndex = (sequenceIndex + 1) % static_cast<int32_t>(_characterSkinGroups.size());
    ShowGroup(static_cast<size_t>(sequenceIndex));
}

// Leaves the recorded materials untouched, so ToDefaultMaterial can bring them back.
void CharacterSkin::ToGrayMaterial() {
    if (_dictDefaultMat.empty()) return;
    for (auto& [renderer, own] : _dictDefaultMat)
        if (renderer) renderer->SetMaterial(_grayMat);
    gray_ = true;
}

void CharacterSkin::ToDefaultMaterial() {
    for (auto& [renderer, own] : _dictDefaultMat)
        if (renderer && own) renderer->SetMaterial(own);
    gray_ = false;
}

void CharacterSkin::ActiveKnife(bool status) {
    if (_goKnife) _goKnife->SetActive(status);
}

void CharacterSkin::BuildAllParts() {
    for (auto& g : _characterSkinGroups)
        EnsureParts(g);
}

// The returned pointers are plain views of objects the group still references; entries whose
// object is gone are left out.
std::vector<GameObject*> CharacterSkin::PartsOf(size_t index) {
    std::vector<GameObject*> out;
    if (index >= _characterSkinGroups.size()) return out;
    EnsureParts(_characterSkinGroups[index]);
    for (const auto& p : _characterSkinGroups[index]._allParts)
        if (p) out.push_back(p.get());
    return out;
}
