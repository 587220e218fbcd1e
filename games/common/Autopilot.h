// Hands that play without a person: they press, tap and steer through the input a finger would give,
// never by calling the game, and answer the screens around a level (intro, start, revive offer, result).
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Joystick;
class Scene;
class GameObject;

/// Good plays to win and accepts a revive; bad plays to lose and declines it.
enum class AutopilotMode { Good, Bad };

/// The base answers the shared screens; a mini-game's autopilot adds its own play in `Play`. One lives in
/// each scene (the scene's objects die with it), so the result screen gets a plain base autopilot.
class Autopilot : public Component {
public:
    AutopilotMode mode = AutopilotMode::Good;
    /// Seconds (unscaled) between two button presses, so a panel's animation settles before the next.
    float pressInterval = 0.6f;
    /// Seconds between two looks at the screens' buttons (a look walks every canvas).
    float scanInterval = 0.2f;

    bool good() const { return mode == AutopilotMode::Good; }
    /// Buttons pressed so far, by object name, in order (for tests and the run summary).
    const std::vector<std::string>& presses() const { return presses_; }

    /// The button of that object name is on screen, interactable and not covered.
    static bool IsShown(std::string_view objectName);

    /// How a bad autopilot answers revive offers from now on: it accepts each offer with `acceptChance`
    /// (0..1), drawn once per offer from a generator of its own seeded with `seed`, so the game's random
    /// draws stay as they are. By default (and with every new engine) it declines every offer.
    static void SetReviveAnswers(double acceptChance, uint64_t seed);

protected:
    void Update() override;
    void OnDisable() override;

    /// The game's own play for this frame; runs after the screens were answered.
    virtual void Play() {}
    /// Names of the game's own intro buttons (a tap to start), tried before the shared ones.
    virtual std::vector<std::string_view> IntroButtons() const { return {}; }

    /// Presses the first shown button of the list, at most once per `pressInterval`; true if pressed.
    bool PressFirstShown(std::initializer_list<std::string_view> names);
    template <class List>
    bool PressFirstShownOf(const List& names) {
        for (std::string_view n : names)
            if (PressFirstShown({n})) return true;
        return false;
    }

    /// The on-screen stick the player steers with (null when none is shown). A stick once seen is kept;
    /// looking for one walks the whole scene, so that happens at most once per scan interval.
    Joystick* FindJoystick();
    /// True at most once per scan interval: when a costly look for something not yet seen may run.
    bool LookupDue();
    /// Holds the stick at `axes` (each -1..1); small changes of direction are not re-sent.
    void Steer(Vector2 axes);
    /// Lets go of the stick.
    void ReleaseStick();
    bool steering() const { return steering_; }

private:
    bool AnswerScreens();
    /// The revive button this autopilot presses for the offer on screen.
    std::string_view ReviveAnswer();

    std::vector<std::string> presses_;
    /// The answer drawn for the revive offer on screen; empty while none is shown.
    std::string_view reviveAnswer_;
    double lastPress_ = -1e9;
    double lastScan_ = -1e9;
    bool steering_ = false;
    Vector2 lastAxes_{0, 0};
    const Joystick* stick_ = nullptr;
    Ref<Joystick> seenStick_;
    double lastLookup_ = -1e9;
};

/// Makes the autopilot of a scene: a mini-game registers its own under its build index.
using AutopilotFactory = std::function<Autopilot*(GameObject* host)>;

class AutopilotRegistry {
public:
    /// The game's autopilot for scenes of that build index (registrations reset with every engine).
    static void Register(int buildIndex, AutopilotFactory factory);
    /// Puts an autopilot into a freshly loaded scene: the game's own for a registered index, the base one
    /// for the other full scenes (loading, result); none for additive map scenes (negative indices).
    static Autopilot* Attach(Scene& scene, AutopilotMode mode);
    /// From now on every loaded scene gets its autopilot; drop the connection to stop.
    static Connection AttachToEveryScene(AutopilotMode mode);
};
