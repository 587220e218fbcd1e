// A flip-book: shows a list of sprites one after the other, a fixed time each, counted in physics steps.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Texture.h"

#include <memory>
#include <vector>

class Image;

/// The engine draws sprites through UI images, so the flip-book's renderer is an `Image`.
class FrameByFrameSprite : public Component {
public:
    /// Taken from the object when unset.
    Image* m_spriteRenderer = nullptr;
    /// Seconds each sprite stays (game time).
    float m_timeWait = 0.1f;
    std::vector<std::shared_ptr<Sprite>> m_sprites;
    int m_index = 0;
    /// Seconds left of the current sprite.
    float m_time = 0;

    Image* SpriteRenderer() const { return m_spriteRenderer; }
    /// The renderer exists, is enabled and its object is active.
    bool IsVisible() const;
    /// World position of the flip-book.
    Vector3 Position() const;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
