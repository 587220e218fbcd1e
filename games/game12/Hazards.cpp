// The live strips and their buttons.
#include "games/game12/Hazards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game12/Game12Controller.h"
#include "games/game12/Members.h"

#include <cmath>

namespace Game12 {

// Strips and buttons both poll the group's member list each frame while play is on, using flat
// distances instead of collision events. A strip hits the living members within its rectangle; a
// button reacts to the first one inside its circle, toggles the strip through the controller and
// then stays spent.
bool Electric::Touches(const Vector3& position) const {
    const Vector3 c = transform()->position();
    // The rectangle grows by the body radius on each side: a half width of 2 reaches 2.35 from the
    // centre.
    return std::abs(position.x - c.x) <= halfSize.x + bodyRadius && std::abs(position.z - c.z) <= halfSize.y + bodyRadius;
}

void Electric::Update() {
    const Game12Controller* game = Game12Controller::I();
    const StaffManager* manager = StaffManager::I();
    if (!game || !game->PlayOn() || !manager) return;
    // A hit takes the member out of the list: the hits go to a copy.
    _hit.clear();
    for (MemberBody* m : manager->Members())
        if (m->Alive() && Touches(m->Body()->position())) _hit.push_back(m);
    for (MemberBody* m : _hit) {
        m->TakeHit();
        Feedback::Sfx(CategorySound::Fx_Death);
    }
}

bool ElectricController::isActive() const {
    return electric && electric->activeSelf();
}

void ElectricController::Toggle() {
    if (!electric) return;
    electric->SetActive(!electric->activeSelf());
    Feedback::Sfx(CategorySound::Fx_Click);
}

void ElectricButton::Update() {
    if (interacted || !controller) return;
    const Game12Controller* game = Game12Controller::I();
    const StaffManager* manager = StaffManager::I();
    if (!game || !game->PlayOn() || !manager) return;
    const Vector3 c = transform()->position();
    for (const MemberBody* m : manager->Members()) {
        if (!m->Alive()) continue;
        const Vector3 p = m->Body()->position();
        if (std::hypot(p.x - c.x, p.z - c.z) > radius) continue;
        // Set before toggling and followed by a return: a second member on the button in the same
        // frame would otherwise switch the hazard straight back.
        interacted = true;
        controller->Toggle();
        if (top)
            if (auto* r = top->GetComponent<MeshRenderer>()) r->SetMaterial(Material::Create(pressedColor));
        return;
    }
}

}  // namespace Game12
