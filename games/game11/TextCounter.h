// The height labels on the wall ("300-", "200-", ... "0-": metres left to the top), drawn on the play
// screen where the wall's points fall.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <vector>

class Canvas;
class RectTransform;
class Text;

namespace Game11 {

class TextCounter : public Component {
public:
    /// The template label: the counter's first child, never shown itself.
    Text* _sample = nullptr;
    /// World height of one 100-metre step.
    float _disPer100m = 3;
    /// Metres of the lowest label (at the origin's height).
    int _startDis = 300;
    /// World point of the lowest label.
    Vector3 _origin{0, 0, 0};

    /// Rebuilds the labels: every child but the first goes, then one label every 100 m from `_startDis`
    /// down to 0 (none when `_startDis` < -99).
    void Create();
    int labelCount() const { return static_cast<int>(_labels.size()); }
    /// The text of label `i` (0 the lowest).
    const Text* label(int i) const;

protected:
    void LateUpdate() override;

private:
    struct Label {
        RectTransform* rect = nullptr;
        Text* text = nullptr;
        float height = 0;
    };
    std::vector<Label> _labels;
    Canvas* _canvas = nullptr;
};

}  // namespace Game11
