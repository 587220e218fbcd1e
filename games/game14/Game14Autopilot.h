// Hide and seek played through the stick alone.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <vector>

class Transform;

namespace Game14 {

/// Sees only what a player sees: its own hider, the big counting seekers, the blocks and the fence. Good
/// heads for the spot of the yard farthest from every seeker, runs from a seeker that comes near and slides
/// round blocks; bad walks up to the nearest seeker.
class Game14Autopilot : public Autopilot {
public:
    /// A seeker nearer than this (world units) is run from.
    float dangerDistance = 13;
    /// Seconds between two choices of where to stand.
    float rethinkSeconds = 0.5f;

protected:
    void Play() override;

private:
    bool SeeYard();
    Vector2 ChooseSpot(Vector2 me) const;
    float SeekerGap(Vector2 p) const;
    Vector2 Good(Vector2 me);

    struct Block {
        Vector2 centre;
        Vector2 half;
    };
    Ref<Transform> _player;
    std::vector<Ref<Transform>> _seekers;
    std::vector<Block> _blocks;
    /// The yard's walkable half size, from the fence.
    float _half = 0;
    Vector2 _spot{0, 0};
    double _nextThink = 0;
};

}  // namespace Game14
