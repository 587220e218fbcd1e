// Element animations: each call starts from the fixed start value, not from where the element is.
#include "ui/UIElementAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Plays fades, slides and scalings by putting the element at a fixed start value and tweening it
// to the end value over Duration(). The latest tween is kept in m_tweener and killed before a new
// one starts and on disable, so an old run does not fight the new one. Awake has to find the image
// or transform first; without it, or while the object is inactive in the scene, no tween starts.
void UIElementAnim::OnDestroy() {
    m_tweener.Kill();
    if (transform()) Tw::Kill(transform());
}

bool UIElementAnim::ActiveInScene() const {
    return gameObject() && gameObject()->activeInHierarchy();
}

// ---- fade ---------------------------------------------------------------------------------------

void UIFade::Awake() {
    m_curImg = GetComponent<Image>();
}

void UIFade::OnDisable() {
    m_tweener.Kill();
}

void UIFade::Show() {
    if (!ActiveInScene() || !m_curImg) return;
    m_tweener.Kill();
    Image* img = m_curImg;
    // Set at once, so the old colour does not linger until the tween's first step.
    img->color = _hideValue;
    m_tweener = Tw::Value<Color>(_hideValue, _showValue, Duration(), [img](Color c) { img->color = c; })
                    .SetEase(_ease)
                    .SetTarget(img);
}

// ---- move ---------------------------------------------------------------------------------------

void UIMove::Awake() {
    m_curTrf = GetComponent<RectTransform>();
}

void UIMove::OnDisable() {
    m_tweener.Kill();
}

void UIMove::MoveBetween(const Vector3& from, const Vector3& to) {
    if (!ActiveInScene() || !m_curTrf) return;
    m_tweener.Kill();
    RectTransform* rt = m_curTrf;
    rt->SetAnchoredPosition3D(from);
    m_tweener = Tw::Value<Vector3>(from, to, Duration(), [rt](Vector3 p) { rt->SetAnchoredPosition3D(p); })
                    .SetEase(_ease)
                    .SetTarget(rt);
}

void UIMove::Show() {
    // Repeats the test in MoveBetween so that isShowing stays as it was when the object is
    // inactive.
    if (!ActiveInScene()) return;
    MoveBetween(_hidePos, _showPos);
    isShowing = true;
}

void UIMove::Hide() {
    if (!ActiveInScene()) return;
    MoveBetween(_showPos, _hidePos);
    isShowing = false;
}

void UIMove::Toggle() {
    // isShowing starts out false, so the first Toggle on a fresh element slides it in.
    if (isShowing) {
        Hide();
    } else {
        Show();
    }
}

// ---- scale --------------------------------------------------------------------------------------

void UIScale::Awake() {
    m_curTrf = transform();
}

void UIScale::OnDisable() {
    m_tweener.Kill();
}

void UIScale::ScaleBetween(const Vector3& from, const Vector3& to) {
    if (!ActiveInScene() || !m_curTrf) return;
    m_tweener.Kill();
    // An interrupted animation jumps to its start size here and does not go on from where it
    // stood.
    m_curTrf->SetLocalScale(from);
    m_tweener = Tw::Scale(m_curTrf, to, Duration()).SetEase(_ease);
}

void UIScale::Show() {
    ScaleBetween(_hidePos, _showPos);
}
void UIScale::Hide() {
    ScaleBetween(_showPos, _hidePos);
}
