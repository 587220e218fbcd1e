// Scripted and desktop review flows; the desktop one draws its own test sheet.
#include "platform/phone/ReviewService.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

#include <algorithm>

namespace {

// Plays a store's review flow without a store: a request yields a numbered `ReviewInfo` or an
// error, and a launch ends with an error text that is empty on success. Both services deliver
// their results through `After`, or from `CloseSheet`, and not inside the request or launch call.
// The desktop launch keeps its callback in `pending_` while the sheet is up, and `CloseSheet`
// hands it the result.
constexpr const char* kSheetName = "TestReviewSheet";

/// Runs `fn` after `seconds` of real time unless the service that posted it is gone.
void After(const std::shared_ptr<bool>& alive, double seconds, std::function<void()> fn) {
    // Only a weak reference travels with the callback; a shared one would keep the token alive and
    // defeat the check below.
    std::weak_ptr<bool> weak = alive;
    MainThread::PostAfter(seconds, [weak, fn = std::move(fn)] {
        if (weak.lock()) fn();
    });
}

double Seconds(const char* key, double fallback) {
    // Settings outside the range are pulled to its ends: 90 waits 60 seconds and -1 does not wait.
    return std::clamp(Settings::Current().GetDouble("review", key, fallback), 0.0, 60.0);
}

RectTransform* Box(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // No size beyond the anchors, so a box covers just that fraction of its parent. The card's top
    // at 0.36 and the stars' lower edge at 0.42 put the stars at about 0.15 of the canvas height.
    rt->sizeDelta = {0, 0};
    return rt;
}

Image* Face(RectTransform* rt, const Color& color) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* Words(RectTransform* rt, const std::string& words, float size, const Color& color) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = words;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // The label spans the whole Close button, so it must not catch the touches meant for it.
    t->raycastTarget = false;
    return t;
}

}  // namespace

void ScriptedReview::RequestReviewFlow(RequestDone done) {
    ++requests;
    // Copied now, so a test may change the flag before the answer arrives without altering this
    // request.
    const bool fail = requestFails;
    const int64_t id = nextId_++;
    After(alive_, 0, [fail, id, done = std::move(done)] {
        if (fail)
            done(std::nullopt, "Scripted request failure");
        else
            done(ReviewInfo{id}, "");
    });
}

void ScriptedReview::LaunchReviewFlow(const ReviewInfo&, LaunchDone done) {
    ++launches;
    const bool fail = launchFails;
    After(alive_, 0, [fail, done = std::move(done)] { done(fail ? "Scripted launch failure" : ""); });
}

void DesktopReview::RequestReviewFlow(RequestDone done) {
    const bool fail = Settings::Current().GetBool("review", "requestFails", false);
    // A request that is going to fail uses up an id too.
    const int64_t id = nextId_++;
    After(alive_, Seconds("requestSeconds", 0.2), [fail, id, done = std::move(done)] {
        if (fail)
            done(std::nullopt, "The test store refused to prepare a review (settings review.requestFails)");
        else
            done(ReviewInfo{id}, "");
    });
}

void DesktopReview::LaunchReviewFlow(const ReviewInfo&, LaunchDone done) {
    if (Settings::Current().GetBool("review", "launchFails", false)) {
        After(alive_, 0, [done = std::move(done)] {
            done("The test store refused to launch the review (settings review.launchFails)");
        });
        return;
    }
    if (sheetShowing_) {
        // One sheet at a time, as the store shows one flow: the second launch ends at once.
        After(alive_, 0, [done = std::move(done)] { done(""); });
        return;
    }
    // Stored before the sheet appears, since closing the sheet is what calls it.
    pending_ = std::move(done);
    ShowSheet();
    // Nobody can tap Close without a display, so a timer ends the flow, after 2 seconds unless set
    // otherwise.
    if (Application::isHeadless) After(alive_, Seconds("sheetSeconds", 2), [this] { CloseSheet(); });
}

void DesktopReview::CloseSheet() {
    // The timer and the button both lead here; whichever comes second finds the flag cleared, and
    // the callback runs once.
    if (!sheetShowing_) return;
    sheetShowing_ = false;
    if (GameObject* sheet = GameObject::Find(kSheetName)) GameObject::Destroy(sheet);
    Debug::Log("Test review sheet closed");
    // The flag and `pending_` are emptied before the call, so `done` may launch another review at
    // once.
    if (LaunchDone done = std::exchange(pending_, nullptr)) done("");
}

void DesktopReview::ShowSheet() {
    sheetShowing_ = true;
    Debug::Log("Test review sheet shown");
    // Above every game screen; it lives until it closes, across scene loads.
    Canvas* canvas = Canvas::Create(kSheetName, 900);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    Transform* root = canvas->transform();
    Face(Box("Veil", root, {0, 0}, {1, 1}), Color{0, 0, 0, 0.45f});
    RectTransform* card = Box("Card", root, {0, 0}, {1, 0.36f});
    Face(card, Color{0.98f, 0.98f, 0.98f, 1});
    Transform* c = card->transform();
    Words(Box("Badge", c, {0.06f, 0.84f}, {0.94f, 0.96f}), "TEST REVIEW - nothing is sent", 40,
          Color{0.85f, 0.2f, 0.2f, 1});
    Words(Box("Title", c, {0.06f, 0.66f}, {0.94f, 0.82f}), "Rate this game", 64, Color{0.1f, 0.1f, 0.1f, 1});
    // The stars are plain text without a button: no rating is read, and the result says only that
    // the flow ended.
    Words(Box("Stars", c, {0.1f, 0.42f}, {0.9f, 0.64f}), "\u2606 \u2606 \u2606 \u2606 \u2606", 110,
          Color{0.35f, 0.35f, 0.35f, 1});
    RectTransform* close = Box("TestReviewSheet_Close", c, {0.3f, 0.08f}, {0.7f, 0.34f});
    Face(close, Color{0.1f, 0.45f, 0.9f, 1});
    Words(Box("Label", close->transform(), {0, 0}, {1, 1}), "Close", 60, Color::White());
    Button* button = close->gameObject()->AddComponent<Button>();
    // The sheet belongs to the scene and can outlast this service, so the tap handler checks the
    // token before using `this`.
    std::weak_ptr<bool> alive = alive_;
    button->onClick.Connect([this, alive] {
        if (alive.lock()) CloseSheet();
    });
}
