// Hat displays and random decoration.
#include "ui/skins/Hats.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"

namespace {

// Shows one object out of a set, picked by skin id or at random. The picks end in ShowOne, which
// hides the whole set before showing its choice. PlayerHat turns a skin id into an index by
// subtracting 1000 and listens to the shop while enabled.
constexpr int32_t kFirstSkinId = 1000;

// An index outside the list, such as -1, leaves everything hidden.
void ShowOne(const std::vector<Ref<GameObject>>& objects, int index) {
    for (const auto& o : objects)
        if (o) o->SetActive(false);
    if (index >= 0 && index < static_cast<int>(objects.size()))
        if (const auto& o = objects[static_cast<size_t>(index)]) o->SetActive(true);
}

}  // namespace

void PlayerHat::OnEnable() {
    listeners_ += EventManager::OnChangeHat.Connect([this](int32_t id) { OnChangeHat(id); });
    listeners_ += EventManager::OnCloseShop.Connect([this] { OnCloseShop(); });
}

void PlayerHat::OnDisable() {
    listeners_.DisconnectAll();
}

void PlayerHat::Start() {
    if (DataManager* dm = DataManager::I()) {
        const int index = dm->GameData.IDSkinPlayerSelected - kFirstSkinId;
        // An equipped id without an entry leaves the hats as they were here, whereas the event
        // handlers would hide them all.
        if (index >= 0 && index < static_cast<int>(_allHats.size())) ShowOne(_allHats, index);
    }
}

void PlayerHat::OnChangeHat(int32_t id) {
    ShowOne(_allHats, id - kFirstSkinId);
}

void PlayerHat::OnCloseShop() {
    DataManager* dm = DataManager::I();
    ShowOne(_allHats, dm ? dm->GameData.IDSkinPlayerSelected - kFirstSkinId : -1);
}

void RandomHat::PickRandom() {
    ShowOne(_allHats, Random::Range(0, static_cast<int>(_allHats.size())));
}

void CharacterHat::Start() {
    if (Random::Range(0, 10) != 0 && _randomHat) _randomHat->PickRandom();
}

void RandomObject::Start() {
    ShowOne(_allObjects, Random::Range(0, static_cast<int>(_allObjects.size())));
}
