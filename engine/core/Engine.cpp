// The frame loop and the bookkeeping of objects, scenes, starts and destroys.
#include "engine/core/Engine.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/DrawLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
Engine* g_current = nullptr;
// Slack for repeated additions of scaled frame time: a fixed step that falls short by rounding
// alone still runs in this frame, not one frame late.
constexpr double kFixedTolerance = 1e-7;
/// Drawn frames of 1/120 s or 1/144 s add up to a logic step only within rounding.
constexpr double kLogicTolerance = 1e-9;
}  // namespace

// Null before the first engine is built and after the current one is destroyed.
Engine* Engine::Current() {
    return g_current;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    Expect(!g_current, "A second engine was created while one is alive; the newest one is current");
    ProcessState::ResetAll();
    Time::Reset();
    Screen::width = 540;
    Screen::height = 960;
    Screen::dpi = 160;
    Application::isHeadless = config_.headless;
    g_current = this;
    // When the rate is rejected, only the config value is replaced: drawnStep_ keeps its initial
    // 1/60 s, which is the step that kLogicHz stands for.
    if (Expect(std::isfinite(config_.drawnHz) && config_.drawnHz > 0,
               "Drawn frames a second {} is not a rate; using {}", config_.drawnHz, kLogicHz)) {
        drawnStep_ = 1.0 / config_.drawnHz;
    } else {
        config_.drawnHz = kLogicHz;
    }
    Random::InitState(config_.seed);
    Clock::Configure(config_.headless, config_.startUnixSeconds, config_.utcOffsetMinutes);
    // The prefs and save objects bound below live inside storage_, so the store must be open
    // before the binds, and the destructor unbinds both before it releases the store.
    storage_ = config_.dataDir.empty() ? Storage::OpenInMemory() : Storage::Open(config_.dataDir);
    PlayerPrefs::Bind(&storage_->prefs());
    SaveGame::Bind(&storage_->save());
    survivors_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    // Room for a busy level's removals and tree walks, so none of them allocates mid-play.
    destroyQueue_.reserve(128);
    delayedDestroys_.reserve(128);
    // PropagateActive takes two of these lists per nesting level and DestroyNow three, so six
    // cover three nested activations or two nested destroys before the deque has to grow.
    for (int level = 0; level < 6; ++level)
        activationScratch_.emplace_back().reserve(256);
    survivors_->loaded_ = true;
    survivors_->survivors_ = true;
    // An empty scene that is active from the start, so objects created before the first load have
    // a scene to go into. The first Single load unloads it like any other scene.
    scenes_.push_back(std::make_unique<Scene>(-1, "Untitled"));
    scenes_.back()->loaded_ = true;
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    // Every object gets OnDisable and OnDestroy, survivors included, then modules go.
    for (auto& s : scenes_)
        UnloadScene(s.get());
    // Survivors go last, so callbacks of scene objects can still reach them. The modules are still
    // alive here because UnloadScene notifies each of them.
    UnloadScene(survivors_.get());
    scheduler_.Clear();
    objects_.clear();
    modules_.clear();
    PlayerPrefs::Bind(nullptr);
    SaveGame::Bind(nullptr);
    storage_.reset();
    if (g_current == this) g_current = nullptr;
}

// ---- the frame ----------------------------------------------------------------------------------

void Engine::Frame(double realSeconds) {
    // NaN, infinite and negative times count as zero, so the accumulator can only grow here and
    // never becomes NaN.
    const double dt = std::isfinite(realSeconds) ? std::max(0.0, realSeconds) : 0.0;
    logicAccumulator_ += dt;
    int due = 0;
    if (startupFrames_ < kStartupLogicFrames) {
        ++startupFrames_;
        // At 144 drawn frames a second, the first three frames each add about 0.0069 s and borrow
        // 0.0167 s, leaving about -0.029 s. The fourth logic frame then runs on the tenth drawn
        // frame, just past 4/60 s of real time, as if nothing had been borrowed.
        if (logicAccumulator_ + kLogicTolerance < kLogicStep) {
            logicAccumulator_ -= kLogicStep;  // borrowed: paid back by the real time of later frames
            due = 1;
        }
    }
    // A drawn frame of 1/30 s runs two steps here and one of 1/120 s runs a step every second
    // time. After a borrowed step the accumulator is negative, so the loop adds nothing to it.
    while (due < kMaxLogicFramesPerDraw && logicAccumulator_ + kLogicTolerance >= kLogicStep) {
        logicAccumulator_ -= kLogicStep;
        ++due;
    }
    // For a drawn frame of 0.11 s from an empty accumulator, four steps run and about 0.0433 s is
    // left: 0.01 s is kept and two whole steps, 0.0333 s, are dropped.
    if (logicAccumulator_ + kLogicTolerance >= kLogicStep) {
        // Whole steps beyond the catch-up limit are dropped; the part of a step stays for the next frame.
        double kept = std::fmod(logicAccumulator_, kLogicStep);
        // When the rest is a whole number of steps, rounding can make fmod return almost a full
        // step instead of zero. Keeping that would run a dropped step in the next frame after all.
        if (kept + kLogicTolerance >= kLogicStep) kept = 0;
        const double dropped = logicAccumulator_ - kept;
        logicAccumulator_ = kept;
        droppedSeconds_ += dropped;
        Time::realtimeSinceStartup += dropped;
        Clock::Advance(dropped);
    }
    // Only the last due frame draws. The overlay and billboard lists of the earlier ones are
    // cleared by the next LogicFrame without reaching the renderer.
    for (int i = 0; i < due; ++i)
        LogicFrame(i == due - 1);
    // Truncating to the count taken just before the last Draw phase removes the quads that phase
    // appended, which would otherwise pile up with every redraw. The billboards stay as the last
    // logic frame left them.
    if (due == 0) {
        // Nothing moved since the last drawn frame: the same picture again, with the UI laid out anew.
        FrameDrawLists::overlay.Truncate(logicOverlayQuads_);
        Draw();
    }
}

void Engine::LogicFrame(bool draw) {
    inFrame_ = true;
    const double dt = kLogicStep;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = static_cast<float>(dt);
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup += dt;
    // With a timeScale of 0.5 game time advances 1/120 s per logic frame. At zero, or below it,
    // Update still runs but with a deltaTime of 0, and no time is added towards fixed steps or
    // delayed destroys.
    const double scaled =
        std::min(dt, static_cast<double>(Time::maximumDeltaTime)) * std::max(0.0f, Time::timeScale);
    Time::deltaTime = static_cast<float>(scaled);
    Time::time += scaled;
    Clock::Advance(dt);
    FrameDrawLists::overlay.Clear();
    FrameDrawLists::billboards.Clear();

    RunModules(EnginePhase::Input);
    fixedAccumulator_ += scaled;
    FixedSteps();

    // FixedSteps runs starts only when a step is due, so this pass is needed for Start to come
    // before the first Update: ForEachActive skips components that have not started.
    RunStarts();
    ForEachActive(updateList_, [](Component* c) { c->Update(); });
    scheduler_.FramePass();

    // Delayed destroys whose time has come are destroyed at the end of this frame.
    for (auto& d : delayedDestroys_) {
        // The small slack lets a destroy due at this frame's time run now despite rounding.
        // QueueDestroy with no delay appends to destroyQueue_ and leaves delayedDestroys_ alone,
        // so this walk stays valid.
        if (d.obj && Time::time + 1e-5 >= d.at) {
            QueueDestroy(d.obj.get(), 0);
            d.obj.reset();
        }
    }
    // Removes the entries handed over above and also those whose reference has become null in the
    // meantime.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });

    RunModules(EnginePhase::Tweens);
    RunModules(EnginePhase::Animation);
    ForEachActive(lateList_, [](Component* c) { c->LateUpdate(); });
    RunModules(EnginePhase::CameraRig);
    if (draw) {
        logicOverlayQuads_ = FrameDrawLists::overlay.quads.size();
        Draw();
    }
    // Destroys come before scene operations, so a load or unload finds the objects queued this
    // frame already gone. Whatever the scene callbacks queue for destruction waits for the end of
    // the next logic frame.
    ProcessDestroys();
    ProcessSceneOperations();
    inFrame_ = false;
}

void Engine::Draw() {
    const auto drawStart = std::chrono::steady_clock::now();
    RunModules(EnginePhase::Draw);
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
}

void Engine::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i)
        Step();
}

void Engine::FixedSteps() {
    // Read once per call, so a callback that changes fixedDeltaTime affects the next logic frame
    // and not the steps still due in this one.
    const double step = Time::fixedDeltaTime;
    if (step <= 0) return;
    // During a fixed step Time::time and Time::deltaTime hold the fixed clock's values. The
    // frame's own values are saved here and put back after the loop, before Update reads them.
    const double frameTime = Time::time;
    const float frameDelta = Time::deltaTime;
    // With a step of 0.02 s and frames of 1/60 s, the first frame runs none and the next five run
    // one each. The sixth has only just reached 0.02 s, which is where the tolerance matters.
    while (fixedAccumulator_ + kFixedTolerance >= step) {
        fixedAccumulator_ -= step;
        // Components enabled during the previous step get their Start here, since the FixedUpdate
        // pass below skips those that have not started.
        RunStarts();
        Time::inFixedTimeStep = true;
        Time::fixedTime += step;
        Time::fixedStepCount += 1;
        Time::time = Time::fixedTime;
        Time::deltaTime = static_cast<float>(step);
        ForEachActive(fixedList_, [](Component* c) { c->FixedUpdate(); });
        RunModules(EnginePhase::PhysicsStep);
        scheduler_.FixedPass();
        Time::inFixedTimeStep = false;
    }
    // A step accepted through the tolerance can leave a tiny negative rest, which must not build
    // up as a debt.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    Time::time = frameTime;
    Time::deltaTime = frameDelta;
}

void Engine::RunModules(EnginePhase phase) {
    // By index, since a module may add another while it runs (AddModule keeps the index on this one).
    const size_t outer = runningModule_;
    // The size is read again each round, so a module added behind the running one still runs in
    // this phase. If the module at index 2 adds one that lands at index 1, AddModule moves
    // runningModule_ to 3, where the running module now sits, and the loop goes on with 4.
    for (runningModule_ = 0; runningModule_ < modules_.size(); ++runningModule_)
        modules_[runningModule_]->Run(phase);
    runningModule_ = outer;
}

template <class F>
void Engine::ForEachActive(StepList& list, F&& call) {
    // Both refreshes are lazy: many changes between two passes cost one rebuild or one search.
    if (hierarchyDirty_) RebuildUpdateList();
    if (list.liveDirty) FindLive(list);
    // Objects created during the pass are not in this frame's list (they mark the lists for a rebuild at
    // the next pass); destroyed ones live to the frame's end, where they leave the lists: nothing edits
    // the list while it is walked.
    bool found = false;
    const size_t count = list.components.size();
    auto visit = [&](Component* c) {
        if (c->noStep_ & list.skipBit) return;
        // Checked at the moment of the call, because an earlier call in the same pass may have
        // disabled, switched off or destroyed this component. One that has just been enabled waits
        // for its Start first.
        if (c->started_ && c->enableCalled_ && !c->destroyed_ && c->isActiveAndEnabled()) {
            call(c);
            // The bit was clear before the call, so finding it set now means the call showed that
            // this component has no such step. It is removed only after the walk, since erasing
            // would shift the places that live refers to.
            found |= (c->noStep_ & list.skipBit) != 0;
        }
    };
    switchedOn_ = false;
    // If live holds places 0 and 5 and the call at 0 switches on the object at 3, the pass goes on
    // with 1, 2, 3 and so on, and 3 gets its step in this pass. An object switched on at an
    // earlier place waits for the next pass.
    for (size_t k = 0; k < list.live.size(); ++k) {
        const size_t i = list.live[k];
        visit(list.components[i]);
        if (!switchedOn_) continue;
        // A call switched objects on: theirs may come later in the list, so the rest of the pass walks the
        // whole list, as if every component were live.
        for (size_t j = i + 1; j < count && j < list.components.size(); ++j)
            visit(list.components[j]);
        break;
    }
    if (found) {
        std::erase_if(list.components, [bit = list.skipBit](const Component* c) { return c->noStep_ & bit; });
        list.liveDirty = true;
    }
}

// Looks only at the object's active flag; whether the component is enabled is tested at each
// visit, so enabling or disabling one needs no new search. Reserving the full capacity of the
// component list means later searches do not allocate when more objects are active.
void Engine::FindLive(StepList& list) {
    list.liveDirty = false;
    list.live.clear();
    list.live.reserve(list.components.capacity());
    for (size_t i = 0; i < list.components.size(); ++i)
        if (list.components[i]->gameObject()->activeInHierarchy())
            list.live.push_back(static_cast<uint32_t>(i));
}

void Engine::MarkLiveDirty() {
    for (StepList* list : {&updateList_, &fixedList_, &lateList_})
        list->liveDirty = true;
}

void Engine::RebuildUpdateList() {
    for (StepList* list : {&updateList_, &fixedList_, &lateList_})
        list->components.clear();
    // Inactive objects are included so that switching them on later needs only MarkLiveDirty. The
    // walk's order becomes the call order of Update, FixedUpdate and LateUpdate.
    ForEachComponent(
        [&](Component* c) {
            if (c == c->gameObject()->transform()) return true;  // transforms have no steps
            for (StepList* list : {&updateList_, &fixedList_, &lateList_})
                if (!(c->noStep_ & list->skipBit)) list->components.push_back(c);
            return true;
        },
        true);
    hierarchyDirty_ = false;
    MarkLiveDirty();
}

// Survivors are visited first, then the scenes in the order they were loaded. A false result from
// CollectInChildren ends the whole walk, not just the current root.
void Engine::ForEachComponent(const std::function<bool(Component*)>& visit, bool includeInactive) {
    for (GameObject* root : survivors_->roots_)
        if (!root->CollectInChildren(visit, includeInactive)) return;
    for (auto& scene : scenes_)
        for (size_t i = 0; i < scene->roots_.size(); ++i)
            if (!scene->roots_[i]->CollectInChildren(visit, includeInactive)) return;
}

// The pendingStart_ flag keeps a component that is disabled and enabled again before its Start
// from being queued twice.
void Engine::QueueStart(Component* c) {
    if (c->started_ || c->pendingStart_) return;
    c->pendingStart_ = true;
    pendingStart_.push_back(Ref<Component>(c));
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // Starts queued by these Starts wait for the next pass.
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : startBatch_) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared before the checks below: a component skipped for being inactive could otherwise
        // never enter the queue again.
        c->pendingStart_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
        // Set before the call, so a Start that disables and enables its own component does not
        // queue a second Start.
        c->started_ = true;
        c->Start();
    }
    startBatch_.clear();
}

void Engine::SimulatePause(double seconds) {
    auto send = [&](bool paused) {
        ForEachComponent(
            [&](Component* c) {
                if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
                return true;
            },
            false);
    };
    send(true);
    // Unlike time dropped in Frame, a pause also counts in unscaledTime. Game time, the frame
    // count and the accumulators stay put, so no logic frames run to catch up.
    Time::realtimeSinceStartup += seconds;
    Time::unscaledTime += seconds;
    Clock::Advance(seconds);
    send(false);
}

// ---- objects ------------------------------------------------------------------------------------

void Engine::RegisterObject(std::unique_ptr<GameObject> obj) {
    obj->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
}

// While a scene is being built its objects go into it, even if another scene is active. With no
// active scene left, as after the last one is unloaded, an empty one is created, so the result is
// never null.
Scene* Engine::TargetScene() {
    if (buildingScene_) return buildingScene_;
    if (!activeScene_) {
        scenes_.push_back(std::make_unique<Scene>(-1, "Untitled"));
        scenes_.back()->loaded_ = true;
        activeScene_ = scenes_.back().get();
    }
    return activeScene_;
}

// Expects an object without a parent, as it is entered among the survivors' roots. Only the root
// changes lists; its descendants stay attached to it and just have their scene pointer updated.
void Engine::MoveToSurvivors(GameObject* root) {
    if (root->scene_ == survivors_.get()) return;
    auto& roots = root->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    survivors_->roots_.push_back(root);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = survivors_.get();
        for (Transform* c : g->transform_->children_)
            stack.push_back(c->gameObject());
    }
    // Survivors come first in the walk, so the move changes the order of the steps and needs a
    // full rebuild.
    hierarchyDirty_ = true;
}

void Engine::PropagateActive(GameObject* root, bool value) {
    // The lists are used from activationDepth_ up, and Nest raises the depth for as long as this
    // call lasts, so a callback that switches other objects gets lists of its own and cannot
    // overwrite changed.
    while (activationScratch_.size() < activationDepth_ + 2)
        activationScratch_.emplace_back();
    std::vector<GameObject*>& changed = activationScratch_[activationDepth_];
    std::vector<GameObject*>& stack = activationScratch_[activationDepth_ + 1];
    struct Nest {
        size_t& depth;
        explicit Nest(size_t& d) : depth(d) { depth += 2; }
        ~Nest() { depth -= 2; }
    } nest(activationDepth_);
    changed.clear();
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        changed.push_back(g);
        // Children are pushed in reverse so that the first is popped first, which gives parents
        // before children and siblings in order. A child switched off itself is skipped with its
        // subtree: it is inactive whatever its parent does.
        auto& kids = g->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->gameObject()->activeSelf_) stack.push_back((*it)->gameObject());
    }
    // All flags are set before any callback runs, so the callbacks see the whole tree in its new
    // state.
    for (GameObject* g : changed) {
        g->activeInHierarchy_ = value;
        if (value) g->everActive_ = true;
    }
    // The step lists hold inactive components too, so switching objects on and off (a pooled effect, a
    // fallen runner) leaves them as they are; an object switched on joins the passes' live places.
    if (value && !changed.empty()) {
        MarkLiveDirty();
        switchedOn_ = true;
    }
    // During a scene build only the flags change. ActivateLoad wakes the roots once the builder
    // has finished.
    if (building()) return;
    if (value) {
        ActivateTree(root);
    } else {
        DeactivateTree(changed);
    }
}

// Goes by the current flags rather than a prepared list, since each callback may change them.
// Awake and OnEnable run component by component, so the first component's OnEnable comes before
// the second one's Awake. Awake runs even on a disabled component.
void Engine::ActivateTree(GameObject* g) {
    if (!g->activeInHierarchy_ || g->markedForDestroy_) return;
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->destroyed_ || c->markedForDestroy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!g->activeInHierarchy_) return;  // Awake switched the object off
        // enableCalled_ pairs each OnEnable with one OnDisable. It is set before the call, so a
        // nested activation from inside OnEnable does not enable the component again.
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
            c->enableCalled_ = true;
            c->OnEnable();
            QueueStart(c);
        }
        if (!g->activeInHierarchy_) return;
    }
    // Index loop: callbacks may add children.
    for (size_t i = 0; i < g->transform_->children_.size(); ++i)
        ActivateTree(g->transform_->children_[i]->gameObject());
}

// Expects the active flags to be off already, because an object whose flag is on counts as
// switched back on and is skipped. Routines stop even for components that were never enabled,
// while pending invokes are cancelled only on destroy.
void Engine::DeactivateTree(const std::vector<GameObject*>& objects) {
    for (GameObject* g : objects) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (g->activeInHierarchy_) break;  // switched back on by a callback
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            scheduler_.StopAll(c);
        }
    }
}

void Engine::QueueDestroy(Object* obj, float delay) {
    if (!obj) return;
    // The deadline is in game time, so it does not come closer while timeScale is zero. The object
    // is not marked yet, and an immediate destroy in the meantime still takes effect.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(obj), Time::time + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        // The mark makes a second request for the same object harmless, so the queue holds it
        // once.
        if (g->markedForDestroy_) return;
        g->markedForDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (!Expect(!dynamic_cast<Transform*>(c),
                    "Destroying a Transform is not allowed; destroy its GameObject instead"))
            return;
        if (c->markedForDestroy_) return;
        c->markedForDestroy_ = true;
    }
    destroyQueue_.push_back(Ref<Object>(obj));
    // Outside a frame (between frames, in tests) the destroy happens at the next frame's end.
}

void Engine::ProcessDestroys() {
    // Index loop: OnDestroy may destroy more.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* obj = destroyQueue_[i].get();
        if (!obj) continue;
        if (auto* g = dynamic_cast<GameObject*>(obj)) {
            DestroyNow(g);
        } else if (auto* c = dynamic_cast<Component*>(obj)) {
            DestroyComponentNow(c);
        }
    }
    destroyQueue_.clear();
}

// Callbacks run while the component is still whole. The step lists hold raw pointers and recognise
// it by destroyed_, so it must leave them before the erase below frees it.
void Engine::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    scheduler_.StopAll(c);
    scheduler_.CancelAllInvokes(c);
    if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    c->destroyed_ = true;
    DropDestroyedSteps();
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Reads every listed component, so it has to run before any is freed. While a rebuild is pending
// the lists may already point at freed components and must not be read.
void Engine::DropDestroyedSteps() {
    if (hierarchyDirty_) return;  // the next pass rebuilds the lists from the objects that are left
    for (StepList* list : {&updateList_, &fixedList_, &lateList_})
        std::erase_if(list->components, [](const Component* c) { return c->destroyed_; });
    MarkLiveDirty();
}

void Engine::DestroyNow(GameObject* root) {
    // The activation walks' scratch lists, three levels of them: a destroy mid-play allocates nothing.
    while (activationScratch_.size() < activationDepth_ + 3)
        activationScratch_.emplace_back();
    std::vector<GameObject*>& all = activationScratch_[activationDepth_];
    std::vector<GameObject*>& stack = activationScratch_[activationDepth_ + 1];
    std::vector<GameObject*>& wasActive = activationScratch_[activationDepth_ + 2];
    struct Nest {
        size_t& depth;
        explicit Nest(size_t& d) : depth(d) { depth += 3; }
        ~Nest() { depth -= 3; }
    } nest(activationDepth_);
    all.clear();
    wasActive.clear();
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        // Marks descendants too, so ActivateTree refuses them and QueueDestroy ignores them if a
        // callback below touches them. Inactive children are collected as well, unlike in
        // PropagateActive.
        g->markedForDestroy_ = true;
        auto& kids = g->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    // Remembers who was active before the flags are cleared: DeactivateTree needs them cleared,
    // and only these objects can have an OnDisable due.
    for (GameObject* g : all)
        if (g->activeInHierarchy_) wasActive.push_back(g);
    for (GameObject* g : wasActive)
        g->activeInHierarchy_ = false;
    DeactivateTree(wasActive);
    for (GameObject* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            scheduler_.StopAll(c);
            scheduler_.CancelAllInvokes(c);
            if (c->awoken_ && !c->destroyed_) {
                // Set before the callback, so destroying this component again from inside its
                // OnDestroy does not call it twice.
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
        }
    }
    // Leave the parent or the scene's roots, then free children before parents.
    if (Transform* p = root->transform_->parent_) {
        auto& list = p->children_;
        list.erase(std::remove(list.begin(), list.end(), root->transform_), list.end());
    } else if (root->scene_) {
        auto& roots = root->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    DropDestroyedSteps();
    // The list has parents before children, so walking it backwards frees each child before its
    // parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        EraseObject(*it);
}

void Engine::EraseObject(GameObject* obj) {
    size_t index = obj->ownerIndex_;
    if (index >= objects_.size() || objects_[index].get() != obj) return;
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    // Fills the gap with the last object instead of shifting the rest: erasing index 1 of 5 moves
    // the object at 4 to 1 and updates its ownerIndex_. The order of objects_ therefore means
    // nothing; step order comes from the scene roots.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
    // The children have been freed by now, so their pointers are removed before the transform is
    // destroyed.
    doomed->transform_->children_.clear();
    doomed.reset();
}

// ---- scenes -------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    registry_[buildIndex] = {std::move(name), std::move(builder)};
}

// Only queues the request. Asked for in Update of frame N, the load reaches 0.9 at the end of N
// and activates at the end of N+1, so the scene's first Update comes in N+2.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    op->mode = mode;
    op->requestFrame = Time::frameCount;
    operations_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    for (auto& [index, reg] : registry_)
        if (reg.name == name) return LoadSceneAsync(index, mode);
    // An unknown name is queued under an index that must stay unregistered, so it fails in
    // ProcessSceneOperations and reports through completed like an unknown index. The message set
    // here is kept there because it is not empty.
    auto op = LoadSceneAsync(-1000, mode);
    op->error = "no scene named '" + name + "'";
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    op->unload = true;
    op->scene = scene;
    op->requestFrame = Time::frameCount;
    operations_.push_back(op);
    return op;
}

void Engine::ProcessSceneOperations() {
    // Index loop: activation may request further loads, which start on the next frame.
    const size_t count = operations_.size();
    for (size_t i = 0; i < count && i < operations_.size(); ++i) {
        // The copy keeps the operation alive and the reference valid while its callbacks append to
        // operations_.
        auto op = operations_[i];
        if (op->isDone) continue;
        if (op->unload) {
            // The pointer is only compared, so a scene that was unloaded since the request, or a
            // null one, ends as a failed operation.
            auto it =
                std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == op->scene; });
            if (it == scenes_.end()) {
                op->failed = true;
                op->error = "the scene is not loaded";
            } else {
                UnloadScene(it->get());
                scenes_.erase(it);
                if (activeScene_ == op->scene)
                    activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
            }
            op->scene = nullptr;
            op->progress = 1;
            op->isDone = true;
            op->completed.Invoke(*op);
            continue;
        }
        if (op->progress < 0.9f) {
            if (!registry_.count(op->buildIndex)) {
                op->failed = true;
                if (op->error.empty())
                    op->error = "no scene with build index " + std::to_string(op->buildIndex);
                Debug::LogError("Scene load failed: {}", op->error);
                op->isDone = true;
                op->completed.Invoke(*op);
                continue;
            }
            op->progress = 0.9f;
            continue;
        }
        // The operation stays queued at 0.9 and is looked at again each logic frame until
        // activation is allowed.
        if (!op->allowSceneActivation) continue;
        ActivateLoad(*op);
    }
    std::erase_if(operations_, [](const std::shared_ptr<AsyncOperation>& o) { return o->isDone; });
}

void Engine::ActivateLoad(AsyncOperation& op) {
    const Registration& reg = registry_.at(op.buildIndex);
    // The survivors are kept apart from scenes_, so a Single load leaves them alone.
    if (op.mode == LoadSceneMode::Single) {
        for (auto& s : scenes_)
            UnloadScene(s.get());
        scenes_.clear();
        activeScene_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(op.buildIndex, reg.name));
    Scene* scene = scenes_.back().get();
    if (op.mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;

    Scene* previousBuilding = buildingScene_;
    buildingScene_ = scene;
    // Holds back Awake and OnEnable until the builder is done, so the first Awake already finds
    // every object of the scene in place.
    BeginBuild();
    SceneBuilder builder = reg.builder;  // the builder may register scenes
    builder(*scene);
    EndBuild();
    buildingScene_ = previousBuilding;
    scene->loaded_ = true;
    hierarchyDirty_ = true;
    // Copy: an Awake may move its object to the survivors or create new roots (already woken).
    std::vector<Ref<GameObject>> roots(scene->roots_.begin(), scene->roots_.end());
    // The references turn null for roots destroyed by an earlier Awake, which are then skipped.
    // Listeners hear of the load only after this loop: modules first, then sceneLoaded, then
    // completed.
    for (auto& root : roots)
        if (GameObject* g = root.get()) ActivateTree(g);
    for (auto& m : modules_)
        m->OnSceneLoaded(*scene);
    SceneManager::sceneLoaded.Invoke(*scene);
    op.scene = scene;
    op.progress = 1;
    op.isDone = true;
    op.completed.Invoke(op);
}

void Engine::UnloadScene(Scene* scene) {
    if (!scene) return;
    // The step lists are rebuilt after an unload: marked first, so each root's destroy leaves them alone
    // rather than sweeping them once per root.
    hierarchyDirty_ = true;
    // Modules are told while the scene's objects still exist, so they can let go of them.
    for (auto& m : modules_)
        m->OnSceneUnloading(*scene);
    // Copy: destroying a root edits the list.
    std::vector<GameObject*> roots = scene->roots_;
    // Destroys at once, not through the queue. The Scene itself outlives this call, so the
    // sceneUnloaded listeners get a valid object; the caller removes it from scenes_.
    for (GameObject* root : roots)
        DestroyNow(root);
    scene->roots_.clear();
    scene->loaded_ = false;
    SceneManager::sceneUnloaded.Invoke(*scene);
    hierarchyDirty_ = true;
}

// ---- SceneManager facade ------------------------------------------------------------------------

StaticEvent<Scene&> SceneManager::sceneLoaded;
StaticEvent<Scene&> SceneManager::sceneUnloaded;

// Like the other SceneManager functions, this forwards to the current engine and needs one to
// exist.
void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    Engine::Current()->RegisterScene(buildIndex, std::move(name), std::move(builder));
}
bool SceneManager::IsRegistered(int buildIndex) {
    return Engine::Current()->IsSceneRegistered(buildIndex);
}
int SceneManager::sceneCountInBuildSettings() {
    return Engine::Current()->registeredSceneCount();
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Current()->LoadSceneAsync(buildIndex, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Engine::Current()->LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    return Engine::Current()->UnloadSceneAsync(scene);
}
Scene* SceneManager::GetActiveScene() {
    return Engine::Current()->activeScene();
}
// Counts loaded scenes only; the survivors' scene is not among them and cannot be reached through
// GetSceneAt.
int SceneManager::sceneCount() {
    return static_cast<int>(Engine::Current()->loadedScenes().size());
}
Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = Engine::Current()->loadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index)].get();
}
