// Level-bound object.
#include "ui/home/ActiveObjectOnRound.h"

#include "core/Static.h"
#include "engine/core/GameObject.h"

// Switches its object off unless the round fits: with _roundCompare 2 and _isEqual false, it goes
// off on round 2 only.
void ActiveObjectOnRound::Start() {
    const bool same = Static::CurrentRound == _roundCompare;
    if (_isEqual != same) gameObject()->SetActive(false);
}
