// A closed case on the floor: tapped, its lid slides away and a candy shape is laid in it.
#pragma once

#include "engine/core/Component.h"

class GameObject;

namespace Game3 {

class DalgonaCase : public Component {
public:
    /// The lid.
    GameObject* _cover = nullptr;

    /// Opens the case: the lid slides off sideways, a shape is drawn and placed here, and the camera zooms
    /// in before the needle comes.
    void Active();
    bool opened() const { return _opened; }

private:
    bool _opened = false;
};

}  // namespace Game3
