// Small show/hide animations of one UI element (fade, slide, scale) that panels play together.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class Image;
class RectTransform;

class UIElementAnim : public Component {
public:
    /// Seconds.
    float m_duration = 0.2f;
    float Duration() const { return m_duration; }
    const Tween& Tweener() const { return m_tweener; }

    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    void OnDestroy() override;
    bool ActiveInScene() const;
    Tween m_tweener;
};

/// Fades the element image's colour from the hidden to the shown value.
class UIFade : public UIElementAnim {
public:
    Color _hideValue = Color::Clear();
    Color _showValue = Color::White();
    Ease _ease = Ease::Linear;
    void Show() override;
    /// Leaves the colour as it is.
    void Hide() override {}

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Image* m_curImg = nullptr;
};

/// Slides the element's anchored position between its hidden and shown places.
class UIMove : public UIElementAnim {
public:
    Vector3 _hidePos{0, 0, 0};
    Vector3 _showPos{0, 0, 0};
    Ease _ease = Ease::Linear;
    bool isShowing = false;
    const Vector3& HidePos() const { return _hidePos; }
    const Vector3& ShowPos() const { return _showPos; }
    void Show() override;
    void Hide() override;
    void Toggle();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void MoveBetween(const Vector3& from, const Vector3& to);
    RectTransform* m_curTrf = nullptr;
};

/// Scales the element between its hidden and shown sizes.
class UIScale : public UIElementAnim {
public:
    Vector3 _hidePos{0, 0, 0};
    Vector3 _showPos{1, 1, 1};
    Ease _ease = Ease::OutBack;
    const Vector3& HidePos() const { return _hidePos; }
    const Vector3& ShowPos() const { return _showPos; }
    void Show() override;
    void Hide() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ScaleBetween(const Vector3& from, const Vector3& to);
    Transform* m_curTrf = nullptr;
};
