// The camera: the home shot until play starts, behind the crowd while it runs, then the fight pose, then the
// end pose.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

namespace Game13 {

class RunCamera : public Component {
public:
    Transform* target = nullptr;
    Vector3 followOffset{0, 9, -8};
    Vector3 lookOffset{0, 0, 4};
    /// Fraction of the gap closed per second.
    float speedFollow = 4;
    /// Until play starts the camera holds the home shot, offset from the crowd's centre the same way.
    bool atHome = true;
    Vector3 homeOffset{0, 7, -11};
    Vector3 homeLookOffset{0, 0, 0};
    Vector3 fightPosition{0, 10, 88};
    Vector3 fightLookAt{0, 0, 97};
    Vector3 endPosition{0, 6, 86};
    Vector3 endLookAt{0, 0, 94};

protected:
    void LateUpdate() override;

private:
    Vector3 _look{0, 0, 0};
    bool _placed = false;
};

}  // namespace Game13
