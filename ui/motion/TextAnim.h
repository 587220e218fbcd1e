// Texts that move: one that cycles through messages, and one that keeps an icon just after its last letter.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

class Text;

/// Shows `_contents` one after the other, `_timeInterval` seconds each, round and round.
class TextAnim : public Component {
public:
    std::vector<std::string> _contents;
    /// Seconds each text stays.
    float _timeInterval = 1;
    /// Index of the next text to show.
    int _id = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine Cycle();
    Text* _tmp = nullptr;
};

/// Writes a text and moves an icon to sit after it, at a fixed width per character.
class TextAlignIcon : public Component {
public:
    Text* _tmp = nullptr;
    Transform* _icon = nullptr;
    /// Local x of the icon for an empty text, canvas units.
    float _offsetStart = 0;
    /// Local x added per character (UTF-8 code point), canvas units.
    float _spaceOneText = 0;

    /// Sets the text and places the icon; y and z of the icon are kept.
    void SetText(const std::string& str);
};
