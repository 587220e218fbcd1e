// Matching cards: face-down cards lie shuffled on a table; the player turns two at a time and must find
// every pair of one colour.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "games/game16/Challenge.h"

#include <cstdint>
#include <vector>

class GameObject;
class Transform;

namespace Game16 {

class Card : public Component {
public:
    enum class CardType { Blue = 0, Green = 1, Red = 2 };
    CardType type = CardType::Blue;
    Vector3 upRotation{0, 0, 0};
    Vector3 downRotation{180, 0, 0};
    /// Metres of the hop while turning, and seconds of the turn.
    float jumpValue = 1;
    float flipTime = 0.3f;
    Vector3 startPos{0, 0, 0};

    /// True from the moment a turn up starts.
    bool IsFaceUp() const { return _isFaceUp; }
    void Setup(const Vector3& pos);
    void FlipUp();
    void FlipDown();

private:
    void Turn(const Vector3& from, const Vector3& to);
    Sequence _flipTween;
    bool _isFaceUp = false;
};

class FlipCardChallenge : public ChallengeBase {
public:
    Transform* table = nullptr;
    std::vector<Card*> cards;
    /// Card places in the table's frame.
    std::vector<Vector3> cardsPos;
    uint32_t layerMask = 0;
    /// Its input: shown once the camera has arrived; taps count only while it is.
    GameObject* canvas = nullptr;
    Vector3 tableStartPos{0, 0, 0};
    Vector3 tableFinishPos{0, 0, 0};
    Card* firstSelected = nullptr;
    Card* secondSelected = nullptr;
    int progress = 0;

    void Init(std::function<void()> onComplete) override;
    void Setup() override;
    void Close() override;
    void Freeze() override;
    const char* Kind() const override { return "FlipCard"; }

    void ShuffleCards();
    void SetupCards();
    Vector3 GetCardPos(int index) const;
    void SelectCard(Card* card);
    void ReleaseCardSelected();
    void Finish();
    /// Pairs so far that took a second try.
    bool showingFailedTry() const { return firstSelected && secondSelected; }

protected:
    void Update() override;

private:
    void CancelPending();
    Tween _showInput;
    Tween _turnBack;
    Tween _slide;
    Tween _slideStart;
};

}  // namespace Game16
