// Cost of the UI: building the overlay of a shop screen (a scrolling grid of 30 items with texts and
// images) in steady state, and a whole headless frame with that screen up; allocations counted per frame.
#include "tests/support/AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawLists.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds a shop screen out of UI components and measures it twice in steady state. Child and Label
// make the sized and positioned elements that BuildShop nests under one canvas. One benchmark
// empties and refills the shared overlay list through the event system; the other times a whole
// engine step. Both set the screen size first, build the shop in a new engine and run ten frames
// before reading the allocation count, so that first-time work stays out of the result.
RectTransform* Child(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Returns the Text so that a caller can override the defaults set here, as the tile names do with
// a font size of 36 and the prices with a left margin.
Text* Label(Transform* parent, const std::string& name, const std::string& s, Vector2 pos, Vector2 size) {
    Text* t = Child(parent, name, pos, size)->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 44;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

/// The shop: header with a coin counter, a masked scroll view over a 3-column grid of 30 skin tiles
/// (frame, icon, lock, name and price), and a buy button.
void BuildShop() {
    Canvas* canvas = Canvas::Create("Canvas");
    auto disc = UiSprites::Circle();
    RectTransform* header = RectTransform::Create("Header", canvas->transform());
    // Both anchors lie on the parent's top edge and span its width, so a width delta of 0 means
    // full width, and the top pivot makes the 220 units hang downwards.
    header->anchorMin = {0, 1};
    header->anchorMax = {1, 1};
    header->pivot = {0.5f, 1};
    header->sizeDelta = {0, 220};
    header->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 1};
    Label(header->transform(), "Coins", "12345", {200, -20}, {400, 100})->outlineWidth = 3;

    RectTransform* view = Child(canvas->transform(), "Viewport", {0, -80}, {1000, 1400});
    view->gameObject()->AddComponent<Image>()->color = {0.2f, 0.2f, 0.3f, 1};
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = RectTransform::Create("Content", view->transform());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {300, 360};
    grid->spacing = {30, 30};
    // Three cells and two gaps take 3 * 300 + 2 * 30 = 960, which with this padding makes 995 of
    // the viewport's 1000.
    grid->padding.left = 35;
    // The content starts with no height of its own. Thirty tiles in three columns make ten rows,
    // 10 * 360 + 9 * 30 = 3870 high, well over the 1400 of the viewport, so there is something to
    // scroll.
    grid->fitContent = true;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    for (int i = 0; i < 30; ++i) {
        // No position or size is given here, because the grid lays out its children.
        RectTransform* item = RectTransform::Create("Item" + std::to_string(i), content->transform());
        item->gameObject()->AddComponent<Image>()->color = {0.9f, 0.9f, 0.95f, 1};
        item->gameObject()->AddComponent<Button>();
        Image* icon =
            Child(item->transform(), "Icon", {0, 40}, {200, 200})->gameObject()->AddComponent<Image>();
        icon->sprite = disc;
        icon->preserveAspect = true;
        // The icon and the lock ignore the pointer, so a press on them reaches the tile's own
        // image and button.
        icon->raycastTarget = false;
        Image* lock =
            Child(item->transform(), "Lock", {100, 120}, {60, 60})->gameObject()->AddComponent<Image>();
        lock->raycastTarget = false;
        lock->color = {0.3f, 0.3f, 0.3f, 1};
        Label(item->transform(), "Name", "Skin " + std::to_string(1000 + i), {0, -90}, {280, 60})->fontSize =
            36;
        // Prices run from 2000 to 4900, so the tiles carry differing strings instead of one
        // repeated text.
        Label(item->transform(), "Price", std::to_string(2000 + 100 * i), {0, -150}, {280, 60})->margin.left =
            75;
    }
    RectTransform* buy = Child(canvas->transform(), "Buy", {0, -860}, {600, 160});
    buy->gameObject()->AddComponent<Image>()->color = {0.2f, 0.5f, 1, 1};
    buy->gameObject()->AddComponent<Button>();
    Label(buy->transform(), "Label", "Equip", {0, 0}, {600, 160});
}

void BM_ShopOverlayBuild(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Screen::width = 1080;
    Screen::height = 1920;
    Engine engine;
    BuildShop();
    engine.RunFrames(10);  // layout settled, glyphs packed, meshes cached: steady state from here
    EventSystem* ui = EventSystem::Get();
    OverlayDrawList& overlay = FrameDrawLists::overlay;
    uint64_t before = AllocationCount::SoFar();
    int64_t builds = 0;
    for (auto _ : state) {
        // The list is static and outlives each build; emptying it first keeps the quad count below
        // that of one build, not a running sum.
        overlay.Clear();
        ui->BuildDrawList(overlay);
        benchmark::DoNotOptimize(overlay.quads.data());
        ++builds;
    }
    const uint64_t allocations = AllocationCount::SoFar() - before;
    state.counters["allocs_per_build"] = builds ? static_cast<double>(allocations) / builds : 0.0;
    state.counters["quads"] = static_cast<double>(overlay.quads.size());
}
BENCHMARK(BM_ShopOverlayBuild)->Unit(benchmark::kMicrosecond);

// No renderer is added to this engine, so a step covers the frame's updates and UI work without
// drawing to a window.
void BM_ShopFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Screen::width = 1080;
    Screen::height = 1920;
    Engine engine;
    BuildShop();
    engine.RunFrames(10);
    uint64_t before = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    const uint64_t allocations = AllocationCount::SoFar() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
