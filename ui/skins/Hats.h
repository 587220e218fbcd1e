// Hat displays: the player's hat following the shop's preview, and random hats and decorations on others.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

class GameObject;

/// Shows the equipped skin's hat; while the shop is open, the previewed skin's; back to the equipped one
/// when the shop closes.
class PlayerHat : public Component {
public:
    /// Skin ids start at 1000, so entry i is the hat of skin 1000 + i (null where a skin has no hat).
    std::vector<Ref<GameObject>> _allHats;

    /// Hides every hat, then shows the one of skin `id` if there is one.
    void OnChangeHat(int32_t id);
    /// Shows the equipped skin's hat again.
    void OnCloseShop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    ConnectionList listeners_;
};

/// A set of hats of which one can be shown at random.
class RandomHat : public Component {
public:
    std::vector<Ref<GameObject>> _allHats;
    /// Hides every hat and shows one chosen uniformly.
    void PickRandom();
};

/// Nine times in ten, when it first runs, lets its RandomHat put on a random hat.
class CharacterHat : public Component {
public:
    Ref<RandomHat> _randomHat;

protected:
    void Start() override;
};

/// When it first runs, hides all its objects and shows one chosen uniformly.
class RandomObject : public Component {
public:
    std::vector<Ref<GameObject>> _allObjects;

protected:
    void Start() override;
};
