// The UI module: lays out the canvases, routes finger events to the top-most target, builds the overlay.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

class Canvas;
class Graphic;
class GameObject;
class OverlayDrawList;

/// A graphic in draw order, as the last layout pass placed it.
struct UiNode {
    /// Valid until the frame's destroys run; queries between frames go through `alive`.
    Graphic* graphic = nullptr;
    Ref<Graphic> alive;
    GameObject* object = nullptr;
    /// Rect space to screen pixels.
    Matrix4x4 matrix{1.0f};
    Rect rect;
    Vector4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    float alpha = 1;
    float pixelScale = 1;
    /// Catches touches: its raycast flag is on and no canvas group above lets touches through.
    bool raycast = true;
    /// Drawn (a mask may hide its own graphic).
    bool draw = true;
};

/// Runs in the input phase after the input module (frame events in arrival order: enter, down, up, click,
/// exit, begin drag, drag, end drag to the top-most raycast target and up its parents to the first
/// handler), and in the draw phase, where it writes every canvas into `FrameDrawLists::overlay`.
/// The UI never consumes input: `Input` polling sees every touch, over UI or not.
/// The renderer draws the overlay in the same draw phase, so this module must be added before it:
/// call `EventSystem::Get()` at start-up, before the renderer module is created.
class EventSystem : public EngineModule, public PressTargetLocator {
public:
    EventSystem();
    ~EventSystem() override;

    /// The current engine's event system, added (after the input module) when missing.
    static EventSystem* Get();
    /// The current engine's event system if one exists; never creates.
    static EventSystem* current();

    void Run(EnginePhase phase) override;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

    /// Lays out every canvas now: rect positions, grid layouts, and the list raycasts use.
    void RefreshLayout();
    /// Lays out and appends every canvas's quads in draw order.
    void BuildDrawList(OverlayDrawList& out);
    /// The graphics of the last layout pass, in draw order.
    const std::vector<UiNode>& nodes() const { return nodes_; }

    /// The top-most touch-catching object at a screen point (pixels), or null.
    GameObject* Raycast(Vector2 screen) const;
    /// The primary pointer (finger 0, else the mouse) is over a touch-catching UI element.
    bool IsPointerOverUI() const;
    /// That finger is down over a touch-catching UI element.
    bool IsPointerOverUI(int fingerId) const;
    /// A finger went down this frame, anywhere.
    bool pressedThisFrame() const { return pressedThisFrame_; }
    /// A finger went down on a UI element this frame.
    bool uiPressedThisFrame() const { return uiPressedThisFrame_; }
    /// Pixels a finger travels before a drag begins: 10 at 160 dpi, more on denser screens.
    float dragThreshold() const;

    bool LocatePressTarget(std::string_view objectName, Vector2& point, std::string* why) override;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };
    void SortCanvases();
    void Walk();
    void Visit(GameObject* g, const Rect& parentRect, const Matrix4x4& parentMatrix, Vector4 clip,
               float alpha, bool blocks, float pixelScale, bool canvasRoot);
    void Process(const PointerEvent& e);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* target);
    Pointer* FindPointer(int fingerId);
    const Pointer* FindPointer(int fingerId) const;
    bool CheckPressTarget(GameObject* g, Vector2& point, std::string* why) const;

    std::vector<Canvas*> canvases_;
    std::vector<UiNode> nodes_;
    std::vector<Pointer> pointers_;
    std::vector<GameObject*> found_;
    std::vector<GameObject*> walkStack_;
    bool pressedThisFrame_ = false;
    bool uiPressedThisFrame_ = false;
};
