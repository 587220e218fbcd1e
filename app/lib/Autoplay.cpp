// Counting and reporting the levels the autopilots play.
#include "app/lib/Autoplay.h"

#include "core/GameMaster.h"
#include "core/GamePlayControl.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/ads/AdShowLog.h"

// Counts the levels of an autoplay run from scene loads. OnSceneLoaded starts a level when a scene
// past the result scene loads, and finishes it, printing its line, when the result scene loads.
// Tick covers what scene loads cannot show: a run with no result scene registered, and a level or
// a wait that lasts too long. Both paths share level_ and waitingSince_, and both end in Stop,
// after which done_ makes them return at once. Scenes loaded before construction are not seen.
Autoplay::Autoplay(AutopilotMode mode, int levels, std::FILE* out)
    : out_(out), levels_(levels), wallStart_(std::chrono::steady_clock::now()) {
    attach_ = AutopilotRegistry::AttachToEveryScene(mode);
    loaded_ = SceneManager::sceneLoaded.Connect([this](Scene& scene) { OnSceneLoaded(scene); });
    waitingSince_ = Time::realtimeSinceStartup;
}

// The scene and revive callbacks capture this, so they must be cut before the object goes away.
Autoplay::~Autoplay() {
    attach_.Disconnect();
    loaded_.Disconnect();
    level_.revive.Disconnect();
}

void Autoplay::OnSceneLoaded(Scene& scene) {
    if (done_ || scene.buildIndex() < 0) return;  // additive maps belong to the level already counted
    if (scene.buildIndex() == SceneKit::kResultScene) {
        // A result scene that loads with no level active counts nothing.
        if (level_.active) FinishLevel(Static::TypeGameResult == TypeGameResult::Win);
        return;
    }
    if (scene.buildIndex() > SceneKit::kResultScene) BeginLevel();
}

// A playable scene that loads while a level is still active replaces it: the earlier level is
// neither printed nor counted. The old revive handler is cut before its handle is overwritten.
void Autoplay::BeginLevel() {
    GameMaster* gm = GameMaster::I();
    level_.revive.Disconnect();
    level_ = Level{};
    level_.active = true;
    level_.level = gm ? gm->LEVEL() : 0;
    level_.round = gm ? gm->ROUND() : 0;
    level_.game = gm ? gm->GameName() : "";
    level_.startedAt = Time::realtimeSinceStartup;
    level_.revive = GamePlayControl::OnRevive.Connect([this] { ++level_.revives; });
}

void Autoplay::FinishLevel(bool win) {
    level_.active = false;
    level_.revive.Disconnect();
    (win ? won_ : lost_) += 1;
    std::fprintf(out_, "level %d round %d game %s result %s revives %d seconds %.1f\n", level_.level,
                 level_.round, level_.game.c_str(), win ? "win" : "lose", level_.revives,
                 Time::realtimeSinceStartup - level_.startedAt);
    std::fflush(out_);
    AdShowLog::RecordLevel(level_.startedAt, Time::realtimeSinceStartup, win);
    // Restarts the clock Tick uses between levels, so time spent in the finished level is not held
    // against the wait for the next.
    waitingSince_ = Time::realtimeSinceStartup;
    if (finished() >= levels_) Stop();
}

void Autoplay::Stop() {
    done_ = true;
    // The screen stays as the last level left it (a screenshot may still be taken of it).
    attach_.Disconnect();
    for (Autopilot* pilot : FindObjectsOfType<Autopilot>())
        pilot->SetEnabled(false);
}

void Autoplay::GiveUp(const std::string& why) {
    Debug::LogError("Autoplay gave up: {}", why);
    failed_ = true;
    Stop();
}

void Autoplay::Tick() {
    if (done_) return;
    if (level_.active && !SceneManager::IsRegistered(SceneKit::kResultScene)) {
        // Without a result screen a level ends where it would load it (the transition then replays a level).
        GameMaster* gm = GameMaster::I();
        const auto state = gm ? gm->TypeStateGame : TypeStateGame::None;
        if (state == TypeStateGame::GameWin || state == TypeStateGame::GameOver) {
            if (!warnedNoResult_)
                Debug::LogWarning("Autoplay: no result scene is registered; a level ends at its end");
            warnedNoResult_ = true;
            FinishLevel(state == TypeStateGame::GameWin);
            return;
        }
    }
    // One limit serves both cases, measured from the level's start or from the last finish.
    // Exactly 600 seconds still passes.
    const double since = level_.active ? level_.startedAt : waitingSince_;
    if (Time::realtimeSinceStartup - since > kLevelLimitSeconds)
        GiveUp(level_.active ? "level " + std::to_string(level_.level) + " did not end in time"
                             : "no level started after the last result screen");
}

// The two times start apart: simulated seconds run from startup, wall seconds from this object's
// construction.
void Autoplay::PrintSummary() {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    std::fprintf(out_, "finished %d levels: %d won, %d lost, %.1f simulated seconds, %.1f wall seconds\n",
                 finished(), won_, lost_, Time::realtimeSinceStartup, wall);
    std::fflush(out_);
}
