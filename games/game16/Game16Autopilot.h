// The team race played by taps alone, from what is on the screen: the throw button and the arrow.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <array>

namespace Game16 {

/// Cards: good remembers every colour it has turned and taps a known pair when it knows one, else an unseen
/// card and then its match if seen; bad taps one card twice, which never makes a pair.
/// Paper tile: good stops the aim inside the green and the force marker on its target; bad stops the aim
/// short of the green.
/// Spinning top: good spins when the marker is about to meet the target; bad when they are far apart.
/// Stone picking: good throws the stones and taps the one lit; bad throws them and never picks.
/// Stone throwing: good taps the throw button when the swinging arrow is about to point along the throw (allowing for
/// the two frames a tap takes); bad taps it when the arrow points high, so every stone flies over.
class Game16Autopilot : public Autopilot {
public:
    /// Seconds between two throws of one finger.
    float tapGap = 0.6f;
    /// Taps so far: throws and cards.
    int taps() const { return _taps; }

protected:
    void Play() override;

private:
    void PlayThrow();
    bool PlayCards();
    bool PlayStones();
    bool PlaySpin();
    bool PlayPaper();
    /// Where the handle of the slider object `bar` stands, 0..1.
    static float HandleAt(GameObject* bar);
    /// The challenge root named by the panel holding the shown hint `hintName` ("<challenge>_Canvas").
    static Transform* ChallengeOfHint(GameObject* hint);
    /// A tap at a world point, through the main camera.
    void TapWorld(const Vector3& at);

    static constexpr int kMaxCards = 16;
    struct SeenCard {
        Ref<GameObject> card;
        Color colour;
        bool known = false;
    };
    std::array<SeenCard, kMaxCards> _cards{};
    int _cardCount = 0;
    Ref<GameObject> _cardTable;
    /// The first card of the present try (-1: none), and when the next tap may come.
    int _first = -1;
    double _nextCard = 0;
    Ref<GameObject> _marker;
    Ref<GameObject> _target;
    float _lastGap = 0;
    bool _haveGap = false;
    float _lastPaper = 0;
    bool _havePaper = false;
    Ref<GameObject> _stoneTable;
    bool _lookDue = false;
    double _nextStone = 0;
    Ref<GameObject> _pivot;
    float _lastAngle = 0;
    bool _haveLast = false;
    double _nextTap = 0;
    int _taps = 0;
};

}  // namespace Game16
