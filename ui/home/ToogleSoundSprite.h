// One settings switch (vibration, sound or music): shows its state and stores a flip in the player record.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Texture.h"

#include <array>
#include <memory>

class Image;

enum class TypeToogle {
    ToogleHapic = 0,
    ToogleSound = 1,
    TooggleMusic = 2,
};

class ToogleSoundSprite : public Component {
public:
    TypeToogle _type = TypeToogle::ToogleSound;
    /// Taken from the object when unset.
    Image* _img = nullptr;
    /// Index 0 shown when on, 1 when off.
    std::array<std::shared_ptr<Sprite>, 2> _spriteOnOff;
    bool _isOn = true;

    /// Flips the switch: sprite, record, the matching EventManager event, save, then a light haptic and
    /// the click, both obeying the new state.
    void ClickMe();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowSprite();
};
