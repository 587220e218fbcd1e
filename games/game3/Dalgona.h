// One candy shape and its pieces: the outer pieces the needle chips away and the pieces of the shape
// itself, which crack when an unsteady needle touches them.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

#include <vector>

class SphereCollider;
class Spline;

namespace Game3 {

/// A piece outside the shape (tag "Dalgona_Out", sphere trigger). Rests at local position zero; its
/// contact sphere's centre gives the way it moves when chipped.
class DalgonaPartOut : public Component {
public:
    /// Sign and scale of the break displacement.
    int _dirrr = 1;
    SphereCollider* _sphereCollider = nullptr;

    /// Fx_BreakPartOut, and 0.125 x `_dirrr` world units out along the contact centre's direction.
    void Break();
    /// Switches the contact sphere off, so the piece counts once.
    void DisbaleCollider();
    bool broken() const { return _broken; }

protected:
    void Awake() override;

private:
    bool _broken = false;
};

/// A piece of the shape (tag "Dalgona_In", sphere trigger).
class DalgonaPartIn : public Component {
public:
    int _dirrr = 1;
    SphereCollider* _sphereCollider = nullptr;

    /// Fx_BreakPartIn, and 0.075 x `_dirrr` world units along the contact centre's direction.
    void Break();
    /// Back to local position zero.
    void Renew();

protected:
    void Awake() override;
};

class Dalgona : public Component {
public:
    /// Seconds on the countdown for this shape.
    int _totalTime = 25;
    /// Seconds of one continuous hold that are steady, then seconds of shaking that are still safe.
    float _stableTime = 2.6f;
    float _unStableTime = 1.0f;

    int TotalTime() const { return _totalTime; }
    float StableTime() const { return _stableTime; }
    float UnStableTime() const { return _unStableTime; }
    int NumberPartOut() const { return _numberPartOut; }
    const std::vector<DalgonaPartOut*>& PartOuts() const { return _dalgonaPartOuts; }
    const std::vector<DalgonaPartIn*>& PartIns() const { return _dalgonaPartIns; }
    /// The outline the needle follows, in world space once the shape is placed.
    Spline* Path() const { return _path; }

    /// Every shape piece back in its place.
    void RenewMain();
    /// Breaks every outer piece, then every shape piece.
    void BreakAll();
    /// All outer pieces are chipped.
    bool CheckDone(int numberPartOutBreak) const { return numberPartOutBreak == _numberPartOut; }
    /// After a revive the candy is whole again (chipped outer pieces stay chipped).
    void OnRevive();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Fills the piece lists from the descendants (once; a shape first switched on late finds them then).
    void Collect();

    int _numberPartOut = 0;
    std::vector<DalgonaPartOut*> _dalgonaPartOuts;
    std::vector<DalgonaPartIn*> _dalgonaPartIns;
    Spline* _path = nullptr;
    bool _collected = false;
    Connection _revive;
};

}  // namespace Game3
