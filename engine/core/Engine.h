// The engine: owns every object and scene, and runs the frame in a fixed order of phases.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class GameObject;
class Component;
class Storage;

struct EngineConfig {
    /// Headless runs simulate time: every drawn frame is 1 / `drawnHz` seconds of real time.
    bool headless = true;
    uint64_t seed = 1;
    /// Folder of the stores; empty keeps them in memory (tests that need no files).
    std::string dataDir;
    /// Drawn frames a second of headless runs (`Step`). Game logic runs at `Engine::kLogicHz` whatever this
    /// is: from 15 up the logic is the same frame for frame; lower rates drop time (see `Frame`).
    double drawnHz = 60.0;
    /// Simulated wall clock at start (UTC, Unix seconds) for headless runs.
    double startUnixSeconds = 1798761600.0;  // 2027-01-01 00:00:00 UTC
    /// Local time minus UTC, in minutes, for headless runs.
    int utcOffsetMinutes = 0;
};

/// The phases after `Update` that engine modules plug into, in frame order.
enum class EnginePhase {
    Input,        // before everything: input and UI events
    PhysicsStep,  // after each round of FixedUpdate: the physics step and its contact callbacks
    Tweens,       // after routines and delayed calls
    Animation,    // animators and navigation agents
    CameraRig,    // after LateUpdate
    Draw,
};

/// A subsystem that runs in one or more phases of the frame (physics, tweens, drawing, ...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void Run(EnginePhase phase) = 0;
    /// Modules run in increasing order, then in the order they were added (the renderer goes last).
    virtual int order() const { return 0; }
    /// A scene is about to lose its objects.
    virtual void OnSceneUnloading(Scene&) {}
    /// A scene has been built and its objects woken.
    virtual void OnSceneLoaded(Scene&) {}
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process run; null when none exists.
    static Engine* Current();

    const EngineConfig& config() const { return config_; }
    Scheduler& scheduler() { return scheduler_; }
    Storage& storage() { return *storage_; }

    /// Game logic runs in frames of exactly 1 / kLogicHz seconds of real time, whatever the display's rate.
    static constexpr int kLogicHz = 60;
    static constexpr double kLogicStep = 1.0 / kLogicHz;
    /// Logic frames one drawn frame may run to catch up: a drawn frame up to 1/15 s long keeps real pace.
    static constexpr int kMaxLogicFramesPerDraw = 4;
    static constexpr int kStartupLogicFrames = 3;

    /// One drawn frame after `realSeconds` of real time: runs every logic frame that time makes due (none,
    /// one or several), then draws once. Time beyond kMaxLogicFramesPerDraw steps is dropped, so a hitch
    /// does not snowball: game time (scaled and unscaled) and the frame count skip it, as if the game had
    /// frozen; `Time::realtimeSinceStartup` and the wall clock still count it. The first
    /// kStartupLogicFrames drawn frames of an engine each run at least one logic frame (the first scene's
    /// request, its activation and its first picture come without waiting for the tick), borrowing the
    /// time; logic frames then wait until real time has paid it back.
    void Frame(double realSeconds);
    /// One headless drawn frame of 1 / `drawnHz` seconds.
    void Step() { Frame(drawnStep_); }
    /// Runs `count` drawn frames of `Step`.
    void RunFrames(int64_t count);
    /// Seconds of real time the catch-up limit has dropped since the engine started.
    double droppedSeconds() const { return droppedSeconds_; }

    /// Sends pause to every component, lets `seconds` of real time pass, then sends resume.
    void SimulatePause(double seconds);

    /// Adds a module; modules of one phase run in the order they were added.
    template <class T>
    T* AddModule(std::unique_ptr<T> module) {
        T* raw = module.get();
        const int order = raw->order();
        auto at = modules_.end();
        while (at != modules_.begin() && (*(at - 1))->order() > order)
            --at;
        const size_t index = static_cast<size_t>(at - modules_.begin());
        modules_.insert(at, std::move(module));
        // Added ahead of the module running now (one made lazily inside a phase): the pass goes on from
        // the same module, and the new one first runs in the next phase.
        if (runningModule_ != kNoModuleRunning && index <= runningModule_) ++runningModule_;
        moduleIndex_[std::type_index(typeid(T))] = raw;
        return raw;
    }
    template <class T>
    T* GetModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Bookkeeping reached by objects, components and scenes.
    void RegisterObject(std::unique_ptr<GameObject> obj);
    void MarkHierarchyDirty() { hierarchyDirty_ = true; }
    void QueueDestroy(Object* obj, float delay);
    void QueueStart(Component* c);
    bool building() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild() { --buildDepth_; }
    /// Sets the effective flag of `root` and its self-active descendants, then runs their callbacks.
    void PropagateActive(GameObject* root, bool value);
    /// Runs Awake and OnEnable for the woken-up part of a tree, in hierarchy order.
    void ActivateTree(GameObject* root);
    /// Runs OnDisable for a tree whose flags just went off, and stops its routines.
    void DeactivateTree(const std::vector<GameObject*>& objects);
    /// The scene new objects go into.
    Scene* TargetScene();
    Scene* survivorsScene() { return survivors_.get(); }
    void MoveToSurvivors(GameObject* root);

    // Scenes.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool IsSceneRegistered(int buildIndex) const { return registry_.count(buildIndex) != 0; }
    int registeredSceneCount() const { return static_cast<int>(registry_.size()); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    Scene* activeScene() const { return activeScene_; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }

    void ForEachComponent(const std::function<bool(Component*)>& visit, bool includeInactive);
    /// Wall seconds the last frame spent in the Draw phase (drawing and presenting).
    double lastDrawSeconds() const { return lastDrawSeconds_; }
    size_t objectCount() const { return objects_.size(); }

private:
    void RebuildUpdateList();
    /// Takes components marked destroyed out of the step lists, before they are freed: cheaper than a
    /// rebuild, which walks every object.
    void DropDestroyedSteps();
    /// The components with each step, in hierarchy order; a list drops those found to have none. Objects
    /// switched off keep their components in it (switching is frequent and a rebuild walks every object);
    /// a pass walks `live`, the places of those whose object was active when it was last worked out.
    struct StepList {
        Component::StepBit skipBit;
        std::vector<Component*> components;
        std::vector<uint32_t> live;
        bool liveDirty = true;
    };
    /// Works out `live` again: after a rebuild, an edit of the list, or an object switched on.
    static void FindLive(StepList& list);
    void MarkLiveDirty();
    /// Set when an object is switched on, so a pass can tell that one of its calls did it.
    bool switchedOn_ = false;
    template <class F>
    void ForEachActive(StepList& list, F&& call);
    /// One frame of game logic, `kLogicStep` long; draws when `draw` is set.
    void LogicFrame(bool draw);
    void Draw();
    void RunStarts();
    void FixedSteps();
    void ProcessDestroys();
    void ProcessSceneOperations();
    void ActivateLoad(AsyncOperation& op);
    void UnloadScene(Scene* scene);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void EraseObject(GameObject* obj);
    void RunModules(EnginePhase phase);

    EngineConfig config_;
    Scheduler scheduler_;
    std::unique_ptr<Storage> storage_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    static constexpr size_t kNoModuleRunning = static_cast<size_t>(-1);
    /// The index in `modules_` of the module whose phase is running, or kNoModuleRunning.
    size_t runningModule_ = kNoModuleRunning;
    std::map<std::type_index, EngineModule*> moduleIndex_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> survivors_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    int buildDepth_ = 0;

    struct Registration {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, Registration> registry_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;

    StepList updateList_{Component::kNoUpdate, {}};
    StepList fixedList_{Component::kNoFixedUpdate, {}};
    StepList lateList_{Component::kNoLateUpdate, {}};
    /// Reused lists of activation walks; callbacks may switch objects inside a walk, so each nesting depth
    /// has its own (a deque keeps the outer ones in place while deeper ones are added).
    std::deque<std::vector<GameObject*>> activationScratch_;
    size_t activationDepth_ = 0;
    bool hierarchyDirty_ = true;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> obj;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    double fixedAccumulator_ = 0;
    /// Real seconds not yet run as logic frames; negative while start-up frames are paid back.
    double logicAccumulator_ = 0;
    double drawnStep_ = 1.0 / 60.0;
    double droppedSeconds_ = 0;
    int startupFrames_ = 0;
    /// Overlay quads written by logic frames, before the draw phase appends the UI's.
    size_t logicOverlayQuads_ = 0;
    double lastDrawSeconds_ = 0;
    bool inFrame_ = false;
};
