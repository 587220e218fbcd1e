// Cycling texts and icons aligned after a text.
#include "ui/motion/TextAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>

namespace {
/// Code points in a UTF-8 string: every byte that is not a continuation byte.
size_t CountCharacters(const std::string& s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

void TextAnim::Awake() {
    _tmp = GetComponent<Text>();
}

void TextAnim::Start() {
    StartCoroutine(Cycle());
}

Routine TextAnim::Cycle() {
    while (!_contents.empty()) {
        const int count = static_cast<int>(_contents.size());
        if (_id < 0 || _id >= count) _id = 0;
        if (_tmp) _tmp->text = _contents[static_cast<size_t>(_id)];
        _id = (_id + 1) % count;
        co_await Wait(_timeInterval);
    }
}

void TextAlignIcon::SetText(const std::string& str) {
    if (_tmp) _tmp->text = str;
    if (!_icon) return;
    Vector3 p = _icon->localPosition();
    p.x = _offsetStart + _spaceOneText * static_cast<float>(CountCharacters(str));
    _icon->SetLocalPosition(p);
}
