// Event routing: top-most target first, blockers and groups, pointer-up to the pressed target, enter and
// exit order, same-frame switch-off, raw polling alongside the UI, and presses by object name.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(UiEvents, HitTestingOrderDecidesWhoGetsTheClick) {
    struct Case {
        const char* name;
        // Runs after Play has been created, so whatever it adds to the same canvas is a later
        // sibling and lies above Play unless it is moved.
        std::function<void(UiScene&, Button& play, Journal& j)> setup;
        Journal expected;
    };
    const Case cases[] = {
        {"nothing in the way", [](UiScene&, Button&, Journal&) {}, {"Play.click"}},
        {"a clear blocker drawn above swallows it",
         [](UiScene& s, Button&, Journal&) { AddImage(FullScreen(s.root(), "Blocker"), Color::Clear()); },
         {}},
        {"a blocker switched off lets it through",
         [](UiScene& s, Button&, Journal&) {
             AddImage(FullScreen(s.root(), "Blocker"), Color::Clear())->gameObject()->SetActive(false);
         },
         {"Play.click"}},
        {"a blocker that is not a raycast target lets it through",
         [](UiScene& s, Button&, Journal&) {
             // This image is opaque white, in contrast to the clear blocker above that swallows
             // the tap. Being hit depends on raycastTarget, not on being visible.
             AddImage(FullScreen(s.root(), "Blocker"))->raycastTarget = false;
         },
         {"Play.click"}},
        {"a blocker drawn below (earlier sibling) does not matter",
         [](UiScene& s, Button&, Journal&) {
             AddImage(FullScreen(s.root(), "Blocker"))->transform()->SetAsFirstSibling();
         },
         {"Play.click"}},
        {"a non-interactable button ignores it and still covers the one behind",
         [](UiScene& s, Button& play, Journal& j) {
             play.interactable = false;
             // Behind shares the journal, so the empty result proves two things: Play ignored the
             // tap and did not pass it on to the button below.
             MakeButton(s.root(), "Behind", {0, 0}, {400, 200}, &j)->transform()->SetAsFirstSibling();
         },
         {}},
        {"a canvas group that does not block raycasts lets it through",
         [](UiScene& s, Button&, Journal&) {
             RectTransform* overlay = FullScreen(s.root(), "Overlay");
             // The group sits on the parent while the image is on its child, so the setting has to
             // reach down the hierarchy.
             overlay->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             AddImage(FullScreen(overlay->transform(), "Veil"), {0, 0, 0, 0.5f});
         },
         {"Play.click"}},
        {"a canvas group that is not interactable disables the button in it",
         [](UiScene&, Button& play, Journal&) {
             play.gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         {}},
        {"a canvas sorted above blocks it though it comes first in the hierarchy",
         [](UiScene&, Button&, Journal&) {
             Canvas* top = Canvas::Create("Modal", 5);
             // Sibling order alone would put this canvas underneath. Only its sort order of 5 can
             // place it above Play.
             top->transform()->SetAsFirstSibling();
             AddImage(FullScreen(top->transform(), "Backdrop"), Color::Clear());
         },
         {}},
        {"a canvas sorted below does not, though it comes later",
         [](UiScene&, Button&, Journal&) {
             // Created last, this canvas would win by hierarchy order, so the sort order of -1 is
             // what keeps it below.
             Canvas* below = Canvas::Create("Back", -1);
             AddImage(FullScreen(below->transform(), "Backdrop"), Color::Clear());
         },
         {"Play.click"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new engine and journal, so blockers and clicks from one case cannot
        // leak into the next.
        UiScene s;
        Journal j;
        Button* play = MakeButton(s.root(), "Play", {0, 0}, {400, 200}, &j);
        c.setup(s, *play, j);
        s.input().Tap(CentreOf(play->rectTransform()));
        // Press and release take two frames; the third leaves room for a late or repeated click to
        // be noticed.
        s.game.RunFrames(3);
        EXPECT_EQ(j, c.expected) << c.name;
    }
}

TEST(UiEvents, PointerUpGoesToThePressedTargetWhereverTheFingerLifts) {
    UiScene s;
    Journal j;
    // In pixels A spans 45 to 195 and B 345 to 495. The gap between them makes the finger leave A
    // before it enters B.
    RectTransform* a = Element(s.root(), "A", {-300, 0}, {300, 300});
    RectTransform* b = Element(s.root(), "B", {300, 0}, {300, 300});
    for (RectTransform* rt : {a, b}) {
        AddImage(rt);
        rt->gameObject()->AddComponent<EventProbe>(&j);
    }
    s.input().Drag(CentreOf(a), CentreOf(b), 0.1f);
    // The drag lasts 0.1 seconds, about 6 frames, so ten frames also cover the release and the
    // final exit.
    s.game.RunFrames(10);
    // Enter before down; leaving sends exit, arriving enter; up to A, no click anywhere; exit after up.
    EXPECT_THAT(j, ElementsAre("A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"));

    j.clear();
    s.input().Drag(CentreOf(a), CentreOf(b), 0.05f);
    s.input().Drag(CentreOf(b), CentreOf(a), 0.05f, 1);  // a second finger is its own stream
    s.game.RunFrames(10);
    // Only totals are checked here, because the events of two fingers interleave. One up each
    // shows that every release went back to the target its own finger had pressed.
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.up"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "B.up"), 1);
    // Each finger lifts over the target that the other one pressed. That must not count as a
    // click, so presses have to be remembered per finger.
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.click") + std::count(j.begin(), j.end(), "B.click"), 0);
}

TEST(UiEvents, ReleasingOnThePressedTargetClicksAndCarriesThePosition) {
    UiScene s;
    Journal j;
    RectTransform* catcher = FullScreen(s.root(), "Catcher");
    // A fully transparent image still catches touches, which makes it usable as an invisible
    // full-screen target.
    AddImage(catcher, Color::Clear());
    auto* probe = catcher->gameObject()->AddComponent<EventProbe>(&j);
    s.input().Tap({123, 456});
    s.game.RunFrames(3);
    // The click comes after the up, and the exit comes last because a lifted finger no longer
    // hovers over anything.
    EXPECT_THAT(j,
                ElementsAre("Catcher.enter", "Catcher.down", "Catcher.up", "Catcher.click", "Catcher.exit"));
    // The probe stores the position on the down event. It arrives in screen pixels, the same units
    // the tap was given in, not in canvas units.
    EXPECT_EQ(probe->lastPosition, Vector2(123, 456));
}

TEST(UiEvents, AClickAimedAtAnObjectSwitchedOffEarlierInTheFrameIsDropped) {
    UiScene s;
    Journal j;
    Button* claim = MakeButton(s.root(), "Claim", {0, 0}, {400, 200}, &j);
    // This handler is added to the one that notes the click, so the first click is both recorded
    // and switches the object off.
    claim->onClick.Connect([claim] { claim->gameObject()->SetActive(false); });
    const Vector2 c = CentreOf(claim->rectTransform());
    s.input().Tap(c, 0);
    s.input().Tap(c, 1);  // two fingers in the same frames: a double tap the game must not pay twice
    s.game.RunFrames(3);
    // Both fingers pressed Claim while it was active and both lift in the same frame. The target
    // must therefore be checked again when each click is delivered, not only at the press.
    EXPECT_THAT(j, ElementsAre("Claim.click"));
}

TEST(UiEvents, UiNeverBlocksRawPolling) {
    UiScene s;
    Journal j;
    Button* play = MakeButton(s.root(), "Play", {0, 0}, {400, 200}, &j);
    s.input().Tap(CentreOf(play->rectTransform()));
    // The first frame carries the press and the next one the release. The polling calls below are
    // tied to these frames, so running more at once would miss them.
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(s.events().pressedThisFrame());
    // Raw polling and the UI both see the same press; this flag tells the game that the press
    // landed on an element.
    EXPECT_TRUE(s.events().uiPressedThisFrame());
    EXPECT_TRUE(s.events().IsPointerOverUI());
    EXPECT_TRUE(s.events().IsPointerOverUI(0));
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_THAT(j, ElementsAre("Play.click"));

    // Play covers 170 to 370 by 430 to 530 pixels, so this tap hits no element. It still counts as
    // a press, but not as one on the UI.
    s.input().Tap({10, 10});
    s.game.RunFrames(1);
    EXPECT_TRUE(s.events().pressedThisFrame());
    EXPECT_FALSE(s.events().uiPressedThisFrame());
    EXPECT_FALSE(s.events().IsPointerOverUI());
    s.game.RunFrames(1);
    // The flag lasts for the frame of the press only and is already clear in the frame of the
    // release.
    EXPECT_FALSE(s.events().pressedThisFrame());
}

TEST(UiEvents, PressButtonByNameTapsItsCentreOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::function<void(UiScene&, Button& play)> setup;
        const char* reason;  // null: the press succeeds
    };
    const Case cases[] = {
        {"visible", [](UiScene&, Button&) {}, nullptr},
        {"covered", [](UiScene& s, Button&) { AddImage(FullScreen(s.root(), "Popup"), Color::Clear()); },
         "'Play' is covered by 'Popup'"},
        {"not interactable", [](UiScene&, Button& b) { b.interactable = false; },
         "'Play' is not interactable"},
        {"hidden", [](UiScene&, Button& b) { b.gameObject()->SetActive(false); },
         "no active object of that name is on a canvas"},
        {"off screen",
         [](UiScene&, Button& b) {
             // 5000 canvas units are 2500 pixels, far beyond the 540 pixel wide screen, while the
             // button stays active and interactable.
             b.rectTransform()->SetAnchoredPosition({5000, 0});
         },
         "'Play' is off screen"},
    };
    for (const Case& c : cases) {
        UiScene s;
        Journal j;
        // Placed 200 units above the middle, so its centre is at (270, 580). A press aimed at the
        // screen centre would miss it.
        Button* play = MakeButton(s.root(), "Play", {0, 200}, {400, 200}, &j);
        // A label on the button catching touches still counts as the button.
        RectTransform* label = FullScreen(play->transform(), "Label");
        AddImage(label);
        c.setup(s, *play);
        // The checks run inside this call and its result is known at once, but the click itself
        // arrives only in the frames that follow.
        const bool pressed = s.input().PressButton("Play");
        s.game.RunFrames(3);
        EXPECT_EQ(pressed, c.reason == nullptr) << c.name;
        if (c.reason) {
            // A refused press must not send a tap at all, otherwise it could click whatever covers
            // the button.
            EXPECT_THAT(j, IsEmpty()) << c.name;
            EXPECT_TRUE(s.game.log().Contains(LogLevel::Warning, c.reason)) << c.name;
        } else {
            EXPECT_THAT(j, ElementsAre("Play.click")) << c.name;
        }
    }
}

TEST(UiEvents, PressButtonWaitsBehindAHeldJoystickFinger) {
    UiScene s;
    Journal j;
    MakeButton(s.root(), "Play", {0, 0}, {400, 200}, &j);
    // This finger is never lifted in the test, so the button press has to work while another
    // pointer is down.
    s.input().PointerDown({5, 5});  // finger held elsewhere (steering)
    s.game.RunFrames(1);
    ASSERT_TRUE(s.input().PressButton("Play"));
    s.game.RunFrames(3);
    EXPECT_THAT(j, ElementsAre("Play.click"));
    // The first finger must still be held after the click: pressing a button by name may not
    // release or replace it.
    EXPECT_TRUE(Input::GetMouseButton(0));
}
