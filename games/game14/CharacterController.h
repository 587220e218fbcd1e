// Every character of a round: a hider who runs and may be caged and freed, or a seeker who counts, then
// chases whoever is within its view radius and cages whoever it sees.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Animator;
class CharacterSkin;
class Collider;
class FieldOfView;
class GameObject;
class Text;

namespace Game14 {

class CharacterController : public Component {
public:
    Animator* _animator = nullptr;
    Collider* _col = nullptr;
    /// Shown while caught.
    GameObject* _cage = nullptr;
    CharacterSkin* _characterSkin = nullptr;
    /// Switched on when a seeker's count ends.
    FieldOfView* _fieldOfView = nullptr;
    /// The count over a seeker's head (a screen text kept over it while shown).
    Text* _timeActionTxt = nullptr;
    /// The count's backing, shown and placed with it (the text's own object when null).
    GameObject* _timeActionBox = nullptr;
    /// The marker shown on a seeker.
    GameObject* _point = nullptr;

    /// A seeker's uniform scale.
    float _scaleTarget = 1.5f;
    /// A seeker's count: steps of 2 s of game time.
    float _timeAction = 3;

    /// Free and moving.
    bool IsAction = false;
    /// This character seeks.
    bool IsBot = false;
    /// Cannot be caught.
    bool HaveShield = false;

    /// Characters within the seeker's view radius at the last look, free and unshielded.
    std::vector<CharacterController*> _charsTarget;

    /// The seeker's count, then seeking.
    virtual void BotAction();
    /// Seen by a seeker: caged unless not free or shielded.
    virtual void FoundIt();
    /// Rebuilds `_charsTarget` from the view cone's list (to empty as well) and chases each one.
    virtual void FindTargetsInViewRadius();
    /// Catches every free character the view cone sees.
    virtual void FindVisibleTargets();
    virtual void FoundTarget(CharacterController*) {}
    /// Out of the cage.
    virtual void Save();
    /// The round is won: everybody stops.
    virtual void StopAction();

    /// The seeker's count has not ended.
    bool counting() const { return _counting; }
    /// The number the count text shows.
    int countShown() const { return _countShown; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;

    /// Steps 1 and 2 of a seeker's frame.
    void LookForHiders();

private:
    Routine Count();
    void ShowCount();
    GameObject* CountBox() const;

    bool _counting = false;
    int _countShown = 0;
    ConnectionList _listeners;
};

}  // namespace Game14
