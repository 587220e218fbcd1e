// Playing the state on the first run.
#include "engine/core/GameObject.h"
#include "gameplay/behaviours/PlayAnimationOnStart.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"

// An unset reference is filled from the same object and kept, so the warning and early return come
// only when neither source gives an animator.
void PlayAnimationOnStart::Start() {
    if (!_animator) _animator = GetComponent<Animator>();
    if (!_animator) {
        Debug::LogWarning("PlayAnimationOnStart on '{}': no Animator to play '{}'", name(), _animationName);
        return;
    }
    _animator->Play(_animationName);
}
