// Timed destruction and hiding.
#include "gameplay/behaviours/TimedLife.h"

#include "engine/core/GameObject.h"

// Destruction is scheduled once on the first run, while hiding keeps its coroutine's handle so
// that a disable can stop a pending count.
void DestroyByTime::Start() {
    Object::Destroy(gameObject(), _timeDelay);
}

void HideByTime::OnEnable() {
    StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideLater());
}

void HideByTime::OnDisable() {
    StopCoroutine(hiding_);
}

Routine HideByTime::HideLater() {
    co_await Wait(_timeHide);
    gameObject()->SetActive(false);
}
