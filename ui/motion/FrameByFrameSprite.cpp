// Flip-book stepping.
#include "ui/motion/FrameByFrameSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {
// Step lengths of 0.02 s never sum to exactly 0.1 in floats: without this slack a 0.1 s frame would last
// six steps instead of five.
constexpr float kSlack = 1e-5f;
}  // namespace

void FrameByFrameSprite::Awake() {
    if (!m_spriteRenderer) m_spriteRenderer = GetComponent<Image>();
}

void FrameByFrameSprite::FixedUpdate() {
    if (!gameObject()->activeInHierarchy()) return;
    m_time -= Time::fixedDeltaTime;
    if (m_time > kSlack) return;
    m_time = m_timeWait;
    if (m_sprites.empty()) return;
    const int count = static_cast<int>(m_sprites.size());
    m_index = (m_index + 1) % count;
    if (m_index < 0) m_index += count;
    if (m_spriteRenderer) m_spriteRenderer->sprite = m_sprites[static_cast<size_t>(m_index % count)];
}

bool FrameByFrameSprite::IsVisible() const {
    return m_spriteRenderer && m_spriteRenderer->isActiveAndEnabled();
}

Vector3 FrameByFrameSprite::Position() const {
    return transform()->position();
}
