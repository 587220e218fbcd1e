// The short pop that says what a granted booster gave ("+15% SPEED", "+15 s"), with its sound.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <map>
#include <string>

class FieldVisitor;
class Image;
class RectTransform;
class Text;

/// Look and texts of the pop, from assets/boosters/grants.json; canvas units of the 1080x1920 reference.
struct BoosterPopDef {
    static constexpr const char* kFile = "boosters/grants.json";
    /// By booster name; "{0}" stands for the booster's amount.
    std::map<std::string, std::string> texts;
    float seconds = 1.6f;
    Vector2 anchor{0.5f, 0.7f};
    Vector2 size{760, 170};
    float fontSize = 96;
    Color text = Color::White();
    Color backing{0.12f, 0.62f, 0.29f, 0.9f};

    /// The shipped look, read once per engine.
    static const BoosterPopDef& Current();
};
void Fields(BoosterPopDef& d, FieldVisitor& v);

/// One per scene, on a canvas above every screen, made at the first grant. It grows in, holds, and fades
/// out; a second grant restarts it with the new text.
class BoosterPop : public Component {
public:
    /// The authored text of `boosterName` with `amount` in it ("+15% SPEED"); empty when none is authored.
    static std::string TextFor(const std::string& boosterName, float amount);
    /// Shows `text` with the grant sound; nothing for an empty text.
    static void Show(const std::string& text);
    /// The scene's pop, or null before the first grant.
    static BoosterPop* Find();

    bool showing() const { return _left > 0; }
    const std::string& text() const;

protected:
    void Update() override;

private:
    void Build(const BoosterPopDef& def);
    void Apply(float alpha, float scale);

    RectTransform* _box = nullptr;
    Image* _backing = nullptr;
    Text* _text = nullptr;
    float _left = 0;
    float _seconds = 1;
    Color _textColor = Color::White();
    Color _backingColor = Color::White();
};
