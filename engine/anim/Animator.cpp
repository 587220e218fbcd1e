// Animator playback: time, transitions, hooks and events per layer, then one pose written to the bones.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/core/ViewFrusta.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace {

/// At most this many passes of one clip raise events in a single step (a tiny clip in a long hitch).
constexpr int kMaxPassesPerStep = 64;
/// The culling sphere is the drawn parts' reach in the pose of the moment, times this (a raised arm, a
/// kick), plus kReachMargin metres.
constexpr float kReachScale = 1.5f;
constexpr float kReachMargin = 0.25f;
/// While unseen, what is under the figure is looked over again this often (parts added meanwhile).
constexpr int kRescanFrames = 300;

// Takes a Kind cast to int, so the names must stay in the order of Kind's values. The index is not
// checked, so a fifth kind needs a fifth name here.
constexpr const char* KindName(int k) {
    constexpr const char* names[] = {"float", "int", "bool", "trigger"};
    return names[k];
}

// Depth first from `t` itself, a parent before its children. When two objects under the figure
// share a name, the one met first is the bone, and null means no object carries it.
Transform* FindBone(Transform* t, const std::string& name) {
    if (t->gameObject()->name == name) return t;
    for (Transform* c : t->children())
        if (Transform* found = FindBone(c, name)) return found;
    return nullptr;
}

}  // namespace

// The pending lists are cleared after use and not freed, so room taken here lasts and an ordinary
// frame's events and hooks allocate nothing.
Animator::Animator() {
    pendingEvents_.reserve(16);
    pendingHooks_.reserve(8);
    colliders_.reserve(16);  // a ragdoll's parts
    parts_.reserve(24);      // a dressed humanoid's
}

// The system keeps a raw pointer to each animator, so it has to forget this one before the memory
// goes.
Animator::~Animator() {
    if (system_) system_->Remove(this);
}

// ---- controller and binding -------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Hooks, pending calls, values and layers are all indexed by the old controller's layers,
    // states and parameters, so they go together with it. `bones_` and `rest_` stay, because the
    // next Bind reads the recorded rest poses from them.
    controller_ = std::move(controller);
    hooks_.clear();
    pendingHooks_.clear();
    pendingEvents_.clear();
    bound_ = false;
    values_.clear();
    ++valuesVersion_;
    layers_.clear();
    if (!controller_) return;
    // `values_` runs parallel to the controller's parameters, every kind kept as a float. Int
    // defaults lose their fraction just as in Set, so 2.7 starts as 2.
    for (const auto& p : controller_->parameters)
        values_.push_back(p.type == AnimatorParameterType::Int ? std::trunc(p.defaultValue) : p.defaultValue);
    // Hooks are made before ResetLayers enters the default states, or those first OnStateEnter
    // calls would find no hooks. A definition that Create turns into nothing is left out.
    for (size_t li = 0; li < controller_->layers.size(); ++li) {
        const auto& layer = controller_->layers[li];
        for (size_t si = 0; si < layer.states.size(); ++si)
            for (const auto& def : layer.states[si].behaviours)
                if (auto b = AnimatorStateBehaviour::Create(def.type, def.settings))
                    hooks_.push_back({static_cast<int>(li), static_cast<int>(si), std::move(b)});
    }
    ResetLayers();
}

// When the library has no such controller, the one in use keeps playing untouched.
bool Animator::LoadController(const std::string& name) {
    auto c = AnimationLibrary::Controller(name);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

// Puts each layer in its default state at time 0. The base layer gets weight 1 whatever its
// definition says, since the others are laid over it.
void Animator::ResetLayers() {
    layers_.assign(controller_->layers.size(), LayerRun{});
    for (size_t li = 0; li < layers_.size(); ++li) {
        layers_[li].current = {controller_->layers[li].defaultState, 0};
        layers_[li].weight = li == 0 ? 1.0f : controller_->layers[li].weight;
    }
    // A second pass, because entering a state may run hooks at once, and a hook that asks about a
    // higher layer must find that layer already set up.
    for (size_t li = 0; li < layers_.size(); ++li)
        EnterState(static_cast<int>(li), layers_[li].current.state, 0);
}

// For a figure whose hierarchy has changed: names are looked up again. Bones bound before keep
// their recorded rest pose, and newly found ones take the pose they have now.
void Animator::Rebind() {
    bound_ = false;
    if (controller_) Bind();
}

// Turns the controller's bone names into transforms, records their rest pose and sizes every
// buffer that is indexed by bone, track or layer. Sampling relies on those sizes, so Evaluate
// calls this before anything else whenever `bound_` is false.
void Animator::Bind() {
    bound_ = true;
    scanned_ = false;  // which colliders sit on the skeleton depends on the bones
    // Bones bound before keep the rest pose recorded then: a controller swapped onto a posed figure must not
    // take the pose of the moment for its rest.
    const std::vector<Ref<Transform>> oldBones = std::move(bones_);
    // A copy, because `rest_` is resized and overwritten below while the old values are still
    // being looked up.
    const Pose oldRest = rest_;
    const size_t n = controller_->bones.size();
    bones_.assign(n, Ref<Transform>());
    rest_.Resize(n);
    // Room for the held-pose record, so the first pose a figure holds in play allocates nothing.
    heldVersions_.reserve(n);
    heldLayers_.reserve(controller_->layers.size());
    for (size_t i = 0; i < n; ++i) {
        Transform* t = FindBone(transform(), controller_->bones[i]);
        if (!t) {
            Debug::LogWarning(
                "Animator on '{}': controller '{}' animates '{}', which is not under the object; "
                "its keys are ignored",
                gameObject()->name, controller_->name, controller_->bones[i]);
            // The slot stays empty and is not removed, so that index i means the same bone in
            // `bones_`, in `rest_` and in the controller's track tables. WritePose passes over it.
            continue;
        }
        bones_[i] = t;
        rest_.rot[i] = t->localRotation();
        rest_.pos[i] = t->localPosition();
        for (size_t j = 0; j < oldBones.size(); ++j)
            if (oldBones[j] == t) {
                rest_.rot[i] = oldRest.rot[j];
                rest_.pos[i] = oldRest.pos[j];
            }
    }
    // Every track of every clip keeps the segment it was last sampled in.
    cursorBase_.assign(controller_->clips.size(), 0);
    // Each clip gets a range of tracks, and each track two cursors, rotation then position. Clips
    // of 3 tracks, none (a null clip) and 5 tracks get bases 0, 3 and 3, a total of 8, and so 16
    // cursors.
    size_t tracks = 0;
    for (size_t c = 0; c < controller_->clips.size(); ++c) {
        cursorBase_[c] = tracks;
        tracks += controller_->clips[c] ? controller_->clips[c]->tracks.size() : 0;
    }
    cursors_.assign(2 * tracks, 0);
    // The working poses start as copies of the rest pose mainly for their size: SampleState copies
    // into them element by element and does not grow them.
    out_ = rest_;
    sampleA_ = rest_;
    sampleB_ = rest_;
    blendA_ = rest_;
    blendB_ = rest_;

    // One flag per layer and bone, 1 where the layer may move the bone. The base layer and layers
    // without a mask keep all ones.
    masks_.assign(controller_->layers.size(), std::vector<uint8_t>(n, 1));
    for (size_t li = 1; li < controller_->layers.size(); ++li) {
        const auto& mask = controller_->layers[li].mask;
        if (mask.empty()) continue;
        std::vector<Transform*> roots;
        for (const auto& name : mask) {
            if (Transform* t = FindBone(transform(), name))
                roots.push_back(t);
            else
                Debug::LogWarning(
                    "Animator on '{}': layer '{}' masks bone '{}', which is not under the object",
                    gameObject()->name, controller_->layers[li].name, name);
        }
        // A mask name takes in the bone and everything below it. If none of a layer's names is
        // found, there are no roots, every flag becomes 0 and the layer moves nothing.
        for (size_t i = 0; i < n; ++i) {
            Transform* bone = bones_[i].get();
            bool in = false;
            for (Transform* r : roots)
                in = in || (bone && (bone == r || bone->IsChildOf(r)));
            masks_[li][i] = in ? 1 : 0;
        }
    }
}

// ---- parameters -------------------------------------------------------------------------------------

bool Animator::ShouldWarn(int hash) const {
    // Each hash is reported once, so a misspelt name used every frame does not flood the log.
    // Callers pass 0 for "no controller", which has no name to hash.
    if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return false;
    warned_.push_back(hash);
    return true;
}

// Const, like the queries that report through it. The object may be missing, in which case a
// question mark stands for its name.
void Animator::Warn(const std::string& what) const {
    Debug::LogWarning("Animator on '{}': {}", gameObject() ? gameObject()->name : std::string("?"), what);
}

// Finds where a parameter sits in both `controller_->parameters` and `values_`, or gives -1 after
// at most one warning. Set and Get both come through here, so neither touches `values_` under a
// wrong name or kind.
int Animator::ParamIndex(int hash, std::string_view name, Kind kind, bool reading) const {
    if (!controller_) {
        if (ShouldWarn(0)) Warn("no controller is set; parameters and states are ignored");
        return -1;
    }
    const int i = controller_->FindParameter(hash);
    if (i < 0) {
        if (ShouldWarn(hash))
            Warn(fmt::format("controller '{}' has no parameter '{}'", controller_->name,
                             name.empty() ? fmt::format("#{}", hash) : std::string(name)));
        return -1;
    }
    // The cast relies on Kind and AnimatorParameterType numbering their kinds alike. The one
    // mismatch let through is reading a trigger as a bool, to see whether it is still waiting;
    // writing one as a bool is refused.
    const auto type = static_cast<Kind>(controller_->parameters[static_cast<size_t>(i)].type);
    const bool readsTrigger = reading && kind == Kind::Bool && type == Kind::Trigger;
    if (type != kind && !readsTrigger) {
        if (ShouldWarn(hash))
            Warn(fmt::format("parameter '{}' is a {}, not a {}",
                             controller_->parameters[static_cast<size_t>(i)].name,
                             KindName(static_cast<int>(type)), KindName(static_cast<int>(kind))));
        return -1;
    }
    return i;
}

// Raises `valuesVersion_` when the stored value changes. CheckTransitions uses that number to skip
// conditions that already failed, so a write to `values_` that bypasses it could leave a
// transition waiting.
void Animator::Set(int hash, std::string_view name, Kind kind, float value) {
    const int i = ParamIndex(hash, name, kind, false);
    if (i < 0) return;
    if (kind == Kind::Int) value = std::trunc(value);
    float& slot = values_[static_cast<size_t>(i)];
    // A NaN never equals itself, so it counts as a change every time.
    if (!(slot == value)) ++valuesVersion_;
    slot = value;
}

// A missing parameter or one of another kind reads as 0, which callers see as false for a bool.
float Animator::Get(int hash, std::string_view name, Kind kind) const {
    const int i = ParamIndex(hash, name, kind, true);
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}

// Asks without warning, so it can test for optional parameters before they are set.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(StringToHash(name)) >= 0;
}

// ---- states and queries -----------------------------------------------------------------------------

int Animator::ResolveLayer(int hash, std::string_view name, int layer, int& state) const {
    // Gives the layer that has the state and puts the state's index in `state`. A negative `layer`
    // searches from the base layer up and takes the first match; otherwise that one layer is
    // searched. On failure both results are negative.
    state = -1;
    if (!controller_) {
        if (ShouldWarn(0)) Warn("no controller is set; parameters and states are ignored");
        return -1;
    }
    const int count = static_cast<int>(controller_->layers.size());
    for (int li = layer < 0 ? 0 : layer; li < count; ++li) {
        state = controller_->FindState(li, hash);
        if (state >= 0) return li;
        if (layer >= 0) break;
    }
    if (!ShouldWarn(hash)) return -1;
    const std::string label = name.empty() ? fmt::format("#{}", hash) : std::string(name);
    Warn(layer >= count ? fmt::format("controller '{}' has no layer {}", controller_->name, layer)
                        : fmt::format("controller '{}' has no state '{}'{}", controller_->name, label,
                                      layer >= 0 ? fmt::format(" in layer {}", layer) : ""));
    return -1;
}

// Cuts to a state without a fade. A new state starts at the given time, or at 0 when the time is
// to be kept; a state already playing is not entered again, so its hooks stay quiet even when its
// time is reset.
void Animator::PlayState(int hash, std::string_view name, int layer, float normalizedTime) {
    int state = -1;
    const int li = ResolveLayer(hash, name, layer, state);
    if (li < 0) return;
    LayerRun& L = layers_[static_cast<size_t>(li)];
    // An exact comparison, so callers must pass the constant itself and not a computed value near
    // it.
    const bool keep = normalizedTime == kKeepTime;
    if (L.inTransition) {
        L.inTransition = false;
        // Cutting to the fade's target: it was entered when the fade began, so only the state
        // being left gets an exit, and the target goes on from where it is.
        if (state == L.next.state) {
            ExitState(li, L.current.state, L.current.time);
            L.current = L.next;
        } else if (state == L.current.state) {
            ExitState(li, L.next.state, L.next.time);
        } else {
            ExitState(li, L.current.state, L.current.time);
            ExitState(li, L.next.state, L.next.time);
            L.current = {state, keep ? 0.0f : normalizedTime};
            EnterState(li, state, L.current.time);
        }
        // No fade is left in any of the three cases, so the target slot is marked empty.
        L.next.state = -1;
    } else if (state != L.current.state) {
        ExitState(li, L.current.state, L.current.time);
        L.current = {state, keep ? 0.0f : normalizedTime};
        EnterState(li, state, L.current.time);
    }
    // Also covers a state that was already playing or fading, which the branches above leave at
    // its old time.
    if (!keep) L.current.time = normalizedTime;
}

// Starts a fade, or cuts when there is no time to fade in. A layer has room for one fade, so a
// running one is first finished on the spot: fading A to B and then asking for C makes B current
// and fades B to C.
void Animator::CrossFadeState(int hash, std::string_view name, float seconds, int layer,
                              float normalizedTime) {
    int state = -1;
    const int li = ResolveLayer(hash, name, layer, state);
    if (li < 0) return;
    LayerRun& L = layers_[static_cast<size_t>(li)];
    const bool keep = normalizedTime == kKeepTime;
    if (L.inTransition) {
        // Asking again for the state being faded to changes nothing, so calling this every frame
        // does not restart the fade.
        if (state == L.next.state && keep) return;
        CompleteTransition(li);
    }
    // Checked after the running fade has been completed, so `current` may by now be that fade's
    // target. With an explicit time the state fades into a fresh start of itself.
    if (state == L.current.state && keep) return;
    // Written as a negation so that a NaN duration cuts too; it would otherwise never reach the
    // end of its fade.
    if (!(seconds > 0)) {
        PlayState(hash, name, li, keep ? 0.0f : normalizedTime);
        return;
    }
    StartFade(li, state, keep ? 0.0f : normalizedTime, seconds);
}

// No range check: callers must hold a valid layer and a state of 0 or more.
const AnimatorState& Animator::StateOf(int layer, int state) const {
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// Seconds for one pass at speed 1. A state without motions or without a clip counts as one second,
// so its time still advances and exit times still come.
float Animator::StateLength(int layer, int state) const {
    const AnimatorState& s = StateOf(layer, state);
    if (s.motions.empty()) return 1;
    if (s.motions.size() == 1 || s.blendParameter < 0) {
        const int c = s.motions.front().clip;
        return c < 0 ? 1.0f : controller_->clips[static_cast<size_t>(c)]->length;
    }
    // A blend lasts as long as its two nearest motions, weighted like the pose.
    const float v = values_[static_cast<size_t>(s.blendParameter)];
    size_t hi = 0;
    // Relies on motions sorted by rising threshold: `hi` becomes the first one at or above the
    // value. With thresholds 0 and 2, lengths 1 s and 0.5 s and a value of 0.5, the weight is 0.25
    // and the length 0.875 s.
    while (hi < s.motions.size() && s.motions[hi].threshold < v)
        ++hi;
    auto len = [&](size_t i) {
        const int c = s.motions[i].clip;
        return c < 0 ? 1.0f : controller_->clips[static_cast<size_t>(c)]->length;
    };
    if (hi == 0) return len(0);
    if (hi == s.motions.size()) return len(hi - 1);
    const float w = Mathf::InverseLerp(s.motions[hi - 1].threshold, s.motions[hi].threshold, v);
    return Mathf::Lerp(len(hi - 1), len(hi), w);
}

// The first motion decides for a whole blend, the same one whose events are raised, so looping and
// events agree.
bool Animator::StateLoops(int layer, int state) const {
    const AnimatorState& s = StateOf(layer, state);
    if (s.motions.empty() || s.motions.front().clip < 0) return false;
    return controller_->clips[static_cast<size_t>(s.motions.front().clip)]->loop;
}

// The parameter multiplies the state's own speed. A negative product plays the state backward, and
// 0 freezes it.
float Animator::StateSpeed(int layer, int state) const {
    const AnimatorState& s = StateOf(layer, state);
    return s.speedParameter < 0 ? s.speed : s.speed * values_[static_cast<size_t>(s.speedParameter)];
}

// Length and speed come from the parameter values at the time of asking, so the same state can
// report different lengths in a blend.
AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const AnimatorState& s = StateOf(layer, p.state);
    info.nameHash = s.hash;
    info.name = s.name;
    info.normalizedTime = p.time;
    info.length = StateLength(layer, p.state);
    info.speed = StateSpeed(layer, p.state);
    info.loop = StateLoops(layer, p.state);
    return info;
}

// During a fade this is still the state being left. The test for an empty name keeps it from
// matching the blank info that an unknown layer gives.
bool Animator::IsInState(std::string_view state, int layer) const {
    return GetCurrentStateName(layer) == state && !state.empty();
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<size_t>(layer)].inTransition;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

// Blank outside a fade, when `next` holds no state.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

// Takes the first layer of that name, or -1 when there is none or no controller is set.
int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer always counts fully: it is what the other layers are laid over.
    if (layer > 0 && layer < layerCount())
        layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

void Animator::AddStateBehaviour(std::string_view state, std::unique_ptr<AnimatorStateBehaviour> behaviour,
                                 int layer) {
    // The behaviour belongs to this call until it is stored, so one for an unknown state is
    // destroyed on return. Adding it to a state already playing raises no OnStateEnter, and
    // SetController drops it with the other hooks.
    if (!behaviour) return;
    int si = -1;
    const int li = ResolveLayer(StringToHash(state), state, layer, si);
    if (li < 0) return;
    hooks_.push_back({li, si, std::move(behaviour)});
}

// ---- hooks ------------------------------------------------------------------------------------------

void Animator::EnterState(int layer, int state, float time) {
    // Inside Evaluate the call is queued: a hook may play another state or swap the controller,
    // which would change `layers_` under the references Evaluate holds. Outside it, the hook runs
    // before Play or CrossFade returns.
    PendingHook h{HookKind::Enter, layer, state, time};
    if (evaluating_)
        pendingHooks_.push_back(h);
    else
        RunHook(h);
}

void Animator::ExitState(int layer, int state, float time) {
    PendingHook h{HookKind::Exit, layer, state, time};
    if (evaluating_)
        pendingHooks_.push_back(h);
    else
        RunHook(h);
}

// Calls the hooks of one layer and state. For a queued call the time is the one recorded when the
// state changed, while length and speed are worked out now.
void Animator::RunHook(const PendingHook& h) {
    if (!controller_ || h.state < 0) return;
    const AnimatorStateInfo info = Info(h.layer, {h.state, h.time});
    // By index: a hook may add further hooks.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].layer != h.layer || hooks_[i].state != h.state) continue;
        // The object is owned through a pointer, so it stays where it is when a hook adds another
        // and `hooks_` moves its entries.
        AnimatorStateBehaviour* b = hooks_[i].behaviour.get();
        if (h.kind == HookKind::Enter)
            b->OnStateEnter(*this, info, h.layer);
        else
            b->OnStateExit(*this, info, h.layer);
    }
}

void Animator::FlushHooks() {
    for (size_t i = 0; i < pendingHooks_.size(); ++i) {
        // A copy, since a hook that sets a new controller clears this list, which also ends the
        // loop. Hooks raised from here run at once and are not queued behind, as `evaluating_` is
        // already false.
        const PendingHook h = pendingHooks_[i];
        RunHook(h);
    }
    pendingHooks_.clear();
}

// ---- playback ---------------------------------------------------------------------------------------

void Animator::Evaluate(float seconds) {
    // One step in a fixed order: time and transitions, then the pose, then hooks and events.
    // Listeners therefore run after the step's pose work is done and may change the animator
    // freely.
    if (!controller_) return;
    if (!bound_) Bind();
    // The controller stays alive through the call even if a listener swaps it.
    const std::shared_ptr<const AnimatorController> hold = controller_;
    const float dt = seconds * speed;
    evaluating_ = true;
    // A step of no time moves nothing and tests no transitions, so a trigger set during a pause
    // waits until time runs again. The pose below is still looked after.
    if (dt != 0 && std::isfinite(dt)) {
        for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
            LayerRun& L = layers_[static_cast<size_t>(li)];
            // Kept for the exit-time test, which must know what span of the state this step
            // covered.
            const float from = L.current.time;
            Advance(li, L.current, dt);
            if (L.inTransition) {
                // Both states of a fade move on and raise events. The fade counts time without
                // sign, so it also ends in backward play: 0.1 s steps finish a 0.25 s fade on the
                // third. No transition is looked for while a fade runs, nor in the step that ends
                // it.
                Advance(li, L.next, dt);
                L.fadeElapsed += std::abs(dt);
                if (L.fadeElapsed >= L.fadeDuration) CompleteTransition(li);
            } else {
                CheckTransitions(li, from, L.current.time);
            }
        }
    }
    // Worked out before the visibility test, since either way of showing the pose needs it. Unseen
    // counts frames and may rescan, so it should be called once per step.
    const bool held = PoseIsHeld();
    if (Unseen()) {
        poseStale_ = true;
        // The bones no longer match the playback time, so the record of a held pose cannot be
        // relied on when the figure is next seen.
        heldShown_ = false;
    } else if (poseStale_ || !held || !HeldPoseIsShown()) {
        ShowPose(held);
    }
    // Cleared before the hooks run, so that a state change made by a hook raises its own hooks
    // straight away.
    evaluating_ = false;
    FlushHooks();
    DeliverEvents();
}

// Moves time in passes of the state, not seconds: 0.1 s at speed 2 in a 0.8 s clip adds 0.25. The
// time is not wrapped, so 2.25 means a quarter into the third pass, and one-shots run on past 1.
void Animator::Advance(int layer, Playing& p, float dt) {
    const float from = p.time;
    p.time += dt * StateSpeed(layer, p.state) / std::max(StateLength(layer, p.state), 0.001f);
    CollectEvents(layer, p.state, from, p.time);
}

// Queues the events between two times as indices; DeliverEvents turns them into calls once the
// step is over.
void Animator::CollectEvents(int layer, int state, float from, float to) {
    if (from == to) return;
    const AnimatorState& s = StateOf(layer, state);
    if (s.motions.empty()) return;
    // A blend raises the events of its first motion only, so a "Hit" is not heard twice.
    const int clipIndex = s.motions.front().clip;
    if (clipIndex < 0) return;
    const AnimationClip& clip = *controller_->clips[static_cast<size_t>(clipIndex)];
    if (clip.events.empty()) return;
    // Forward play crosses [from, to); backward play crosses (to, from].
    const bool forward = to > from;
    const float lo = forward ? from : to, hi = forward ? to : from;
    for (size_t e = 0; e < clip.events.size(); ++e) {
        const float at = clip.events[e].normalizedTime;
        // Each time belongs to one of two adjoining steps, so an event on the border is raised
        // once. One at 1 is still heard in forward play, in the step that carries a one-shot's
        // time past 1.
        if (!clip.loop) {
            const bool crossed = forward ? (lo <= at && at < hi) : (lo < at && at <= hi);
            if (crossed) pendingEvents_.push_back({layer, state, clipIndex, static_cast<int>(e)});
            continue;
        }
        // The first pass in which the event can lie inside the span. For an event at 0.25 and a
        // step from 0.9 to 2.3, k is ceil(0.65) = 1: 1.25 and 2.25 are raised and 3.25 ends the
        // loop. Backward play starts at the late end and counts down.
        float k = forward ? std::ceil(lo - at) : std::floor(hi - at);
        for (int pass = 0; pass < kMaxPassesPerStep; ++pass, k += forward ? 1.0f : -1.0f) {
            const float t = k + at;
            const bool inside = forward ? (t >= lo && t < hi) : (t > lo && t <= hi);
            if (!inside) break;
            pendingEvents_.push_back({layer, state, clipIndex, static_cast<int>(e)});
        }
    }
}

// All conditions must hold, and an empty list holds, which is how a transition on exit time alone
// works.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            // Both sides are cut to whole numbers first, so 2.9 equals 2.
            case AnimatorConditionMode::Equals:
                ok = static_cast<int>(v) == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = static_cast<int>(v) != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// At an exit time of 1 or more, or in a one-shot, the total time counts: 2.5 in a loop means
// halfway through the third pass.
bool Animator::ExitTimeReached(const AnimatorTransition& t, int layer, float from, float to) const {
    const float e = t.exitTime;
    if (!StateLoops(layer, layers_[static_cast<size_t>(layer)].current.state) || e >= 1) return to >= e;
    // Looping, below 1: the exit point comes back every pass.
    if (to - std::floor(to) >= e) return true;
    // Catches a step that jumped over the exit point into the next pass. With an exit at 0.9 and a
    // step from 0.8 to 1.05, the fraction 0.05 is too early, but floor(0.15) = 0 is above
    // floor(-0.1) = -1.
    return std::floor(to - e) > std::floor(from - e);
}

// Starts at most one transition per step: those from any state come first, then the current
// state's own, each in listed order, so order is priority.
void Animator::CheckTransitions(int layer, float from, float to) {
    const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    const int current = L.current.state;
    // Transitions on conditions alone that failed in this state with these parameter values fail again;
    // only those waiting on an exit time can start without a parameter changing.
    const bool known = L.conditionsFailedIn == current && L.conditionsFailedAt == valuesVersion_;
    // An exit-time transition is tested every step, as it depends on time and not just on
    // parameters.
    const auto mayStart = [&](const AnimatorTransition& t) {
        if (t.hasExitTime) return ExitTimeReached(t, layer, from, to) && ConditionsHold(t);
        return !known && ConditionsHold(t);
    };
    for (const auto& t : def.anyStateTransitions) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // target over and over.
        if (t.destination == current && !t.canTransitionToSelf) continue;
        if (!mayStart(t)) continue;
        StartTransition(layer, t);
        return;
    }
    for (const auto& t : def.states[static_cast<size_t>(current)].transitions) {
        if (!mayStart(t)) continue;
        StartTransition(layer, t);
        return;
    }
    // Reached when nothing started. The note holds until the state or any parameter value changes.
    L.conditionsFailedIn = current;
    L.conditionsFailedAt = valuesVersion_;
}

// Uses up the triggers this transition asked for and leaves others set. Layers are stepped from
// the base up, so a trigger taken by a lower layer is gone for those above it in the same step.
void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<size_t>(c.parameter)] = 0;
            ++valuesVersion_;
        }
    // Without a duration the state is replaced at once, exit before enter. Leaving this to
    // StartFade would spend a step showing the old state.
    if (t.duration <= 0) {
        LayerRun& L = layers_[static_cast<size_t>(layer)];
        ExitState(layer, L.current.state, L.current.time);
        L.current = {t.destination, t.offset};
        EnterState(layer, t.destination, t.offset);
        return;
    }
    StartFade(layer, t.destination, t.offset, t.duration);
}

// Writes over `next`, so callers make sure no fade is running. The target is entered now, at the
// start of the fade; the old state is exited when CompleteTransition ends it.
void Animator::StartFade(int layer, int state, float time, float seconds) {
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    L.next = {state, time};
    L.inTransition = true;
    L.fadeElapsed = 0;
    L.fadeDuration = seconds;
    EnterState(layer, state, time);
}

// The target becomes current with the time it has reached. It gets no second enter, and without a
// running fade nothing happens.
void Animator::CompleteTransition(int layer) {
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    if (!L.inTransition) return;
    ExitState(layer, L.current.state, L.current.time);
    L.current = L.next;
    L.next.state = -1;
    L.inTransition = false;
}

// ---- pose -------------------------------------------------------------------------------------------

void Animator::SampleClip(int clip, float normalizedTime, Pose& into) const {
    // Writes just the bones the clip has keys for, so `into` must already hold what the others
    // should show. Without a clip it is left as it came.
    if (clip < 0) return;
    const AnimationClip& c = *controller_->clips[static_cast<size_t>(clip)];
    // A one-shot is held at its ends, while a loop's time goes on unwrapped for the track to wrap:
    // at 1.4 of a 2 s clip that is 2 s for a one-shot and 2.8 s for a loop.
    const float seconds = (c.loop ? normalizedTime : Mathf::Clamp01(normalizedTime)) * c.length;
    // Maps the clip's k-th track to its place in `bones_`, so no name is looked up during play.
    const std::vector<int>& slots = controller_->trackBones[static_cast<size_t>(clip)];
    uint32_t* cursors = &cursors_[2 * cursorBase_[static_cast<size_t>(clip)]];
    for (size_t k = 0; k < c.tracks.size(); ++k) {
        const size_t slot = static_cast<size_t>(slots[k]);
        const BoneTrack& track = c.tracks[k];
        if (!track.turn.empty())
            into.rot[slot] = rest_.rot[slot] * track.turn.Sample(seconds, c.loop, cursors[2 * k]);
        else if (!track.rotation
                      .empty())  // a clip put together in code, not read: its Euler keys as they are
            into.rot[slot] = rest_.rot[slot] * Quat::Euler(track.rotation.Sample(seconds, c.length, c.loop,
                                                                                 c.smooth, cursors[2 * k]));
        if (!track.position.empty())
            into.pos[slot] = rest_.pos[slot] +
                             track.position.Sample(seconds, c.length, c.loop, c.smooth, cursors[2 * k + 1]);
    }
}

// At 0 `a` stays as it is and at 1 it becomes `b`. Both poses must have the same number of bones.
void Animator::BlendInto(Pose& a, const Pose& b, float t) const {
    for (size_t i = 0; i < a.rot.size(); ++i) {
        a.rot[i] = Quat::Slerp(a.rot[i], b.rot[i], t);
        a.pos[i] = Vec3::Lerp(a.pos[i], b.pos[i], t);
    }
}

// Fills `into` completely, whatever it held before. Above the base layer it reads `out_`, so the
// lower layers must be composed first.
void Animator::SampleState(int layer, const Playing& p, Pose& into) {
    // Bones a clip leaves alone keep what lies below: the rest pose on the base layer, the lower layers
    // above.
    const Pose& below = layer == 0 ? rest_ : out_;
    std::copy(below.rot.begin(), below.rot.end(), into.rot.begin());
    std::copy(below.pos.begin(), below.pos.end(), into.pos.begin());
    const AnimatorState& s = StateOf(layer, p.state);
    if (s.motions.empty()) return;
    if (s.motions.size() == 1 || s.blendParameter < 0) {
        SampleClip(s.motions.front().clip, p.time, into);
        return;
    }
    const float v = values_[static_cast<size_t>(s.blendParameter)];
    size_t hi = 0;
    while (hi < s.motions.size() && s.motions[hi].threshold < v)
        ++hi;
    // Below the first threshold or above the last there is no neighbour to blend with, so the end
    // motion plays alone.
    if (hi == 0 || hi == s.motions.size()) {
        SampleClip(s.motions[hi == 0 ? 0 : hi - 1].clip, p.time, into);
        return;
    }
    // The second pose starts from the same ground and is copied before the first clip is sampled,
    // so a bone keyed in one clip alone blends towards what lies below, not towards the other
    // clip. Both clips are sampled at the same normalised time, which keeps steps of different
    // lengths in stride.
    std::copy(into.rot.begin(), into.rot.end(), blendB_.rot.begin());
    std::copy(into.pos.begin(), into.pos.end(), blendB_.pos.begin());
    SampleClip(s.motions[hi - 1].clip, p.time, into);
    SampleClip(s.motions[hi].clip, p.time, blendB_);
    BlendInto(into, blendB_, Mathf::InverseLerp(s.motions[hi - 1].threshold, s.motions[hi].threshold, v));
}

// Builds the whole figure's pose in `out_` from the base layer up and touches no transform.
void Animator::ComposePose() {
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        LayerRun& L = layers_[static_cast<size_t>(li)];
        // A layer of weight 0 is not sampled, though Evaluate still moves its time and raises its
        // events.
        if (li > 0 && L.weight <= 0) continue;
        SampleState(li, L.current, sampleA_);
        if (L.inTransition) {
            SampleState(li, L.next, sampleB_);
            // The share of the target: 0.1 s into a 0.4 s fade gives 0.25.
            const float w = L.fadeDuration > 0 ? L.fadeElapsed / L.fadeDuration : 1.0f;
            BlendInto(sampleA_, sampleB_, w);
        }
        if (li == 0) {
            // Swapping spares a copy. The old pose left in `sampleA_` does no harm, as the next
            // SampleState overwrites all of it.
            std::swap(out_, sampleA_);
            continue;
        }
        const std::vector<uint8_t>& mask = masks_[static_cast<size_t>(li)];
        for (size_t i = 0; i < out_.rot.size(); ++i) {
            if (!mask[i]) continue;
            out_.rot[i] = Quat::Slerp(out_.rot[i], sampleA_.rot[i], L.weight);
            out_.pos[i] = Vec3::Lerp(out_.pos[i], sampleA_.pos[i], L.weight);
        }
    }
}

// Tells whether the pose stands still: each layer that counts plays a one-shot at or past one of
// its ends. Fades, loops and parameter blends count as moving.
bool Animator::PoseIsHeld() const {
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRun& L = layers_[li];
        if (li > 0 && L.weight <= 0) continue;
        if (L.inTransition || L.current.state < 0) return false;
        const AnimatorState& st = StateOf(static_cast<int>(li), L.current.state);
        if (st.motions.size() > 1 && st.blendParameter >= 0) return false;
        for (const auto& m : st.motions) {
            if (m.clip < 0) continue;
            if (controller_->clips[static_cast<size_t>(m.clip)]->loop) return false;
            if (L.current.time > 0 && L.current.time < 1) return false;
        }
    }
    return true;
}

// Tells whether the bones still carry the held pose written last. A changed state, layer weight or
// bone version, such as from other code turning a bone, means it must be written again.
bool Animator::HeldPoseIsShown() const {
    if (!heldShown_ || heldLayers_.size() != layers_.size() || heldVersions_.size() != bones_.size())
        return false;
    for (size_t li = 0; li < layers_.size(); ++li)
        if (heldLayers_[li] != std::pair{layers_[li].current.state, layers_[li].weight}) return false;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Transform* t = bones_[i].get();
        if (t && t->version() != heldVersions_[i]) return false;
    }
    return true;
}

// Must follow WritePose, so that the versions noted are those after the animator's own writes. For
// a moving pose just the flag is cleared, which is enough to make the old record unused.
void Animator::NoteHeldPose(bool held) {
    heldShown_ = held;
    if (!held) return;
    heldLayers_.resize(layers_.size());
    for (size_t li = 0; li < layers_.size(); ++li)
        heldLayers_[li] = {layers_[li].current.state, layers_[li].weight};
    heldVersions_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i)
        heldVersions_[i] = bones_[i] ? bones_[i]->version() : 0;
}

// The one way a pose reaches the bones, shared by Evaluate, CatchUpIfSeen and OnDisable, so that
// the stale mark and the held record stay in step with what was written.
void Animator::ShowPose(bool held) {
    ComposePose();
    WritePose();
    NoteHeldPose(held);
    poseStale_ = false;
    framesUnseen_ = 0;
}

// Rebuilds from nothing the lists that the culling tests read. The number of colliders made so far
// is noted, so the headless test can tell when a newer one might matter.
void Animator::ScanParts() {
    scanned_ = true;
    collidersMadeAtScan_ = Collider::madeCount();
    carriesCamera_ = false;
    colliders_.clear();
    parts_.clear();
    ScanUnder(transform(), false);
}

// `inSkeleton` is handed down, so everything hanging below a bone counts as moved by the pose, a
// prop in a hand included. It needs `bones_` filled, so binding comes first.
void Animator::ScanUnder(Transform* t, bool inSkeleton) {
    inSkeleton = inSkeleton || IsBone(t);
    // Colliders that can pin the pose: any under the figure, or with the skeleton-only rule those the pose
    // moves.
    const bool collidersPin = cullingMode != AnimatorCullingMode::CullUnseenAndHeadless || inSkeleton;
    // Depth first through everything under the object, inactive parts too (they may be switched on).
    for (const auto& owned : t->gameObject()->components()) {
        Component* c = owned.get();
        if (c->destroyed()) continue;
        if (auto* col = dynamic_cast<Collider*>(c)) {
            if (collidersPin) colliders_.push_back(col);
        } else if (dynamic_cast<Camera*>(c)) {
            // A camera under the figure may be moved by the pose, so such a figure is not culled.
            carriesCamera_ = true;
        } else if (auto* filter = dynamic_cast<MeshFilter*>(c); filter && filter->mesh) {
            // Bounds are kept in the mesh's own space; MeasureReach carries them into the world
            // with the pose of the moment.
            Part part{t, Vector3(0), Vector3(0)};
            filter->mesh->GetBounds(part.min, part.max);
            parts_.push_back(part);
        }
    }
    for (Transform* child : t->children())
        ScanUnder(child, inSkeleton);
}

bool Animator::IsBone(const Transform* t) const {
    for (const Ref<Transform>& b : bones_)
        if (b.get() == t) return true;
    return false;
}

// Finds how far the drawn parts' boxes stretch from the figure's origin, for the sphere the frusta
// are tested against.
void Animator::MeasureReach() {
    const Vector3 centre = transform()->position();
    float reach = 0;
    for (const Part& part : parts_) {
        const Transform* t = part.transform.get();
        if (!t) continue;
        const Matrix4x4 m = t->localToWorldMatrix();
        // The three bits of k pick the box corner: k = 5, binary 101, takes the largest x, the
        // smallest y and the largest z.
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner(k & 1 ? part.max.x : part.min.x, k & 2 ? part.max.y : part.min.y,
                                 k & 4 ? part.max.z : part.min.z);
            reach = std::max(reach, glm::length(Vector3(m * Vector4(corner, 1)) - centre));
        }
    }
    // A farthest corner at 1.2 m gives a radius of 2.05 m. With no parts, or a result that is not
    // finite, it is 0, which Unseen treats as always seen.
    reach_ = reach > 0 && std::isfinite(reach) ? reach * kReachScale + kReachMargin : 0;
}

// True when this step may leave the bones alone. Every doubtful case answers false, at the cost of
// a pose nobody sees.
bool Animator::Unseen() {
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || !system_) return false;
    const ViewFrusta* frusta = system_->frusta();
    if (!frusta) {
        // Headless: no frusta at all, as nothing is drawn.
        if (cullingMode != AnimatorCullingMode::CullUnseenAndHeadless) return false;
        // Looked over again when switched on and when a collider was made anywhere since (one on a bone
        // pins the pose), not on a clock: a crowd of figures all looking at once makes a slow frame.
        if (!scanned_ || collidersMadeAtScan_ != Collider::madeCount()) {
            if (!system_->TakeHeadlessScan()) return false;  // posed until its turn
            ScanParts();
        }
        // With nothing drawn, the pose matters to a camera being carried or to an enabled collider
        // on the skeleton, so the figure rests when it has neither.
        return !carriesCamera_ && !PinnedByCollider();
    }
    if (frusta->count() == 0) return false;  // a frame without cameras
    if (!scanned_) {
        ScanParts();
        MeasureReach();
    }
    const auto seen = [&] {
        return reach_ <= 0 || carriesCamera_ || frusta->SeesSphere(transform()->position(), reach_);
    };
    // The cheap test with the last known reach comes first, so a figure in view is not measured
    // each frame.
    if (seen()) return false;
    // Measured on the first skipped frame, since the last pose written may reach farther than the
    // one measured before. While unseen the bones stay as they are, so the radius holds, and the
    // centre still follows the figure.
    if (!poseStale_) {
        // About to skip: the reach of the pose of the moment.
        MeasureReach();
        if (seen()) return false;
    } else if (++framesUnseen_ >= kRescanFrames) {
        // Parts, colliders and cameras that came under the figure while it was unseen.
        framesUnseen_ = 0;
        ScanParts();
        MeasureReach();
        if (seen()) return false;
    }
    // Even out of view, a figure with an enabled collider is posed so that the collider stays
    // where the pose puts it.
    return !PinnedByCollider();
}

// Whether a collider is enabled is asked each time, so switching one on or off takes effect
// without another scan.
bool Animator::PinnedByCollider() const {
    for (const Ref<Collider>& c : colliders_)
        if (const Collider* col = c.get(); col && col->isActiveAndEnabled()) return true;
    return false;
}

// Called when the cameras' frusta are refreshed within a frame. Time already moved on in Evaluate,
// so just the pose is made up, with no step and no events. The result tells the caller whether any
// bones were written.
bool Animator::CatchUpIfSeen(const ViewFrusta& frusta) {
    if (!poseStale_ || !controller_ || !bound_) return false;
    if (!frusta.SeesSphere(transform()->position(), reach_)) return false;
    ShowPose(PoseIsHeld());
    return true;
}

// Writes every bound bone, including those no clip moves, so anything other code did to them is
// replaced by the pose.
void Animator::WritePose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* t = bones_[i].get();
        if (!t) continue;
        t->SetLocalRotation(out_.rot[i]);
        t->SetLocalPosition(out_.pos[i]);
    }
}

// Each event goes first to the `onAnimationEvent` listeners and then to the object's components,
// in the order they were added to the queue.
void Animator::DeliverEvents() {
    if (pendingEvents_.empty()) return;
    // Keeps the clips, and the texts the event points into, alive if a handler swaps the
    // controller. That swap also clears the queue, so the loop ends before an old index could be
    // used on new clips.
    const std::shared_ptr<const AnimatorController> hold = controller_;
    for (size_t i = 0; i < pendingEvents_.size(); ++i) {
        const PendingEvent pe = pendingEvents_[i];
        const AnimationClip& clip = *hold->clips[static_cast<size_t>(pe.clip)];
        const AnimationEventDef& def = clip.events[static_cast<size_t>(pe.event)];
        AnimationEvent e;
        e.functionName = def.functionName;
        e.stringParameter = def.stringParameter;
        e.floatParameter = def.floatParameter;
        e.intParameter = def.intParameter;
        e.clipName = clip.name;
        e.normalizedTime = def.normalizedTime;
        e.stateHash = hold->layers[static_cast<size_t>(pe.layer)].states[static_cast<size_t>(pe.state)].hash;
        e.layer = pe.layer;
        onAnimationEvent.Invoke(e);
        // By index: a handler may add components.
        const auto& components = gameObject()->components();
        for (size_t c = 0; c < components.size(); ++c) {
            Component* comp = components[c].get();
            // An earlier handler may have destroyed this component while it is still in the list.
            if (comp->destroyed()) continue;
            if (auto* h = dynamic_cast<IAnimationEventHandler*>(comp)) h->OnAnimationEvent(e);
        }
    }
    pendingEvents_.clear();
}

// ---- lifecycle --------------------------------------------------------------------------------------

void Animator::OnEnable() {
    // The layers are left alone, so an animator switched back on goes on from the state and time
    // it had.
    scanned_ = false;  // parts may have come or gone while it was off (a ragdoll built on a fall)
    if (!system_) system_ = AnimationSystem::Get();
    if (system_) system_->Add(this);
}

// A figure switched off while unseen is brought up to date first, unless Evaluate is at work on
// the same pose buffers.
void Animator::OnDisable() {
    // Bones are left as they are, which is as they would be had every frame been seen.
    if (poseStale_ && controller_ && bound_ && !evaluating_) ShowPose(PoseIsHeld());
    // Also works from a handler during the system's own loop, where the slot is emptied and no
    // other animator changes place.
    if (system_) system_->Remove(this);
}
