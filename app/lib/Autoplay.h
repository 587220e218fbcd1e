// Autoplay of the whole game: autopilots in every scene, one printed line per level that reaches the
// result screen, a summary, and the end of the run after the asked number of levels.
#pragma once

#include "engine/base/Event.h"
#include "games/common/Autopilot.h"

#include <chrono>
#include <cstdio>
#include <string>

class Scene;

class Autoplay {
public:
    /// Simulated seconds a level may last before the run gives up on it (a stuck screen, a missing scene).
    static constexpr double kLevelLimitSeconds = 600;

    /// Starts attaching autopilots to every scene loaded from now on; stops after `levels` finished levels.
    Autoplay(AutopilotMode mode, int levels, std::FILE* out = stdout);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Once per frame, after the engine's frame.
    void Tick();
    /// The asked levels are finished, or the run gave up.
    bool done() const { return done_; }
    /// 0 when every asked level finished; 1 when the run gave up.
    int exitCode() const { return failed_ ? 1 : 0; }
    /// "finished <N> levels: <W> won, <L> lost, <S> simulated seconds, <R> wall seconds".
    void PrintSummary();

    int finished() const { return won_ + lost_; }
    int won() const { return won_; }
    int lost() const { return lost_; }

private:
    struct Level {
        bool active = false;
        int level = 0;
        int round = 0;
        std::string game;
        double startedAt = 0;
        int revives = 0;
        Connection revive;
    };
    void OnSceneLoaded(Scene& scene);
    void BeginLevel();
    void FinishLevel(bool win);
    void GiveUp(const std::string& why);
    /// Ends the run: no autopilot is attached or acts from now on.
    void Stop();

    std::FILE* out_;
    int levels_;
    Connection attach_;
    Connection loaded_;
    Level level_;
    int won_ = 0;
    int lost_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool warnedNoResult_ = false;
    double waitingSince_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};
