// The joystick's axes for scripted drags, its dead zone and floating variant, and exactly zero at rest.
#include "engine/ui/Joystick.h"
#include "engine/core/Transform.h"
#include "tests/engine/ui/UiScene.h"

#include <gtest/gtest.h>

namespace {

// Drives a joystick with scripted touches and checks the axes it reports. Each test builds a
// StickScene, which adds one stick to the shared UI scene, queues a hold, drag or release through
// input(), and runs frames so that the stick can take it in before the asserts. Held axes are
// compared within a tolerance, while rest is compared with exact equality, so that even a tiny
// leftover value fails.
struct StickScene : UiScene {
    Joystick* stick;
    explicit StickScene(bool floating = false) {
        // 300 canvas units across: a 75 px radius on this screen.
        stick = Joystick::Create(root(), {0, -500}, {800, 800}, 300, floating);
    }
};

}  // namespace

TEST(UiJoystick, HeldAxesFollowTheFingerWithinTheRadius) {
    struct Case {
        Vector2 axes;
        Vector2 expected;
    };
    // {0.3, 0.4} has length 0.5 and must pass through unchanged, while {2, 0} is cut to length 1.
    // Keep that case last: the handle check after the loop relies on the stick being held fully to
    // the right.
    const Case cases[] = {
        {{0.5f, 0}, {0.5f, 0}}, {{0, -1}, {0, -1}}, {{0.3f, 0.4f}, {0.3f, 0.4f}}, {{2, 0}, {1, 0}}};
    StickScene s;
    // Half of 300 is 150 canvas units, and at half a pixel per unit that is 75 px.
    EXPECT_NEAR(s.stick->StickRadiusPixels(), 75, 1e-3f);
    for (const Case& c : cases) {
        s.input().HoldJoystick(*s.stick, c.axes);
        s.game.RunFrames(2);
        EXPECT_NEAR(s.stick->Horizontal(), c.expected.x, 1e-4f) << c.axes.x << "," << c.axes.y;
        EXPECT_NEAR(s.stick->Vertical(), c.expected.y, 1e-4f) << c.axes.x << "," << c.axes.y;
    }
    // The handle travels with the axes, up to the background's radius.
    EXPECT_NEAR(s.stick->handle->anchoredPosition().x, 150, 1e-2f);

    // A finger dragged far outside still reads unit length.
    s.input().Release();
    s.game.RunFrames(2);
    const Vector2 centre = s.stick->StickPressPoint();
    // The offset is about 424 px long, far beyond the 75 px radius.
    s.input().Drag(centre, centre + Vector2(300, 300), 0.1f);
    // These six frames must end with the stick still held, and the three after the length check
    // must carry it past the release.
    s.game.RunFrames(6);
    EXPECT_NEAR(glm::length(s.stick->Direction()), 1, 1e-4f);
    s.game.RunFrames(3);
    EXPECT_EQ(s.stick->Horizontal(), 0.0f);
    EXPECT_EQ(s.stick->Vertical(), 0.0f);
    EXPECT_EQ(s.stick->handle->anchoredPosition(), Vector2(0, 0));
}

TEST(UiJoystick, ReadsExactlyZeroWhenReleasedOrHidden) {
    StickScene s;
    s.input().HoldJoystick(*s.stick, {0.7f, 0.7f});
    s.game.RunFrames(2);
    // Without this check the zeros below would also pass for a stick that was never taken.
    ASSERT_TRUE(s.stick->isTouched());
    s.input().Release();
    s.game.RunFrames(1);
    EXPECT_EQ(s.stick->Horizontal(), 0.0f);
    EXPECT_EQ(s.stick->Vertical(), 0.0f);

    s.input().HoldJoystick(*s.stick, {-0.6f, 0.2f});
    s.game.RunFrames(2);
    ASSERT_NE(s.stick->Horizontal(), 0.0f);
    s.stick->gameObject()->SetActive(false);
    // No frame runs between hiding and reading, so the axes must drop to zero at once.
    EXPECT_EQ(s.stick->Horizontal(), 0.0f);
    EXPECT_EQ(s.stick->Vertical(), 0.0f);
    // Shown again under a finger that never lifted: still 0 until the stick is taken again.
    s.stick->gameObject()->SetActive(true);
    s.input().HoldJoystick(*s.stick, {0.5f, 0});
    s.game.RunFrames(2);
    EXPECT_EQ(s.stick->Horizontal(), 0.0f);
    // Lifting the finger first makes the next hold a new press, which the stick accepts again.
    s.input().Release();
    s.game.RunFrames(1);
    s.input().HoldJoystick(*s.stick, {0.5f, 0});
    s.game.RunFrames(2);
    EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-4f);
}

TEST(UiJoystick, DeadZoneReadsZeroAndAxisOptionsDropTheOtherAxis) {
    StickScene s;
    s.stick->deadZone = 0.2f;
    s.stick->axisOptions = Joystick::AxisOptions::Horizontal;
    // The length is about 0.14, under the dead zone of 0.2.
    s.input().HoldJoystick(*s.stick, {0.1f, 0.1f});
    s.game.RunFrames(2);
    EXPECT_EQ(s.stick->Direction(), Vector2(0, 0));
    s.input().HoldJoystick(*s.stick, {0.6f, 0.6f});
    s.game.RunFrames(1);
    // The axis reads 0.6 as held: the dead zone does not rescale values beyond it.
    EXPECT_NEAR(s.stick->Horizontal(), 0.6f, 1e-4f);
    EXPECT_EQ(s.stick->Vertical(), 0.0f);
}

TEST(UiJoystick, FloatingStickAppearsUnderTheFingerAndHidesOnRelease) {
    StickScene s(true);
    RectTransform* bg = s.stick->background.get();
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    const Rect area = s.stick->rectTransform()->screenRect();
    const Vector2 press{area.x + 60, area.y + 80};
    s.input().PointerDown(press);
    // 37.5 px is half the 75 px radius, hence the vertical 0.5 expected below.
    s.input().PointerMove(press + Vector2(0, 37.5f));
    s.game.RunFrames(1);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_NEAR(bg->position().x, press.x, 1e-3f);
    EXPECT_NEAR(bg->position().y, press.y, 1e-3f);
    // The first frame takes only the press, which places the background; the move already queued
    // shows in the axes one frame later.
    EXPECT_EQ(s.stick->Direction(), Vector2(0, 0));
    s.game.RunFrames(1);
    EXPECT_NEAR(s.stick->Vertical(), 0.5f, 1e-4f);
    s.input().PointerUp(press);
    s.game.RunFrames(1);
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    EXPECT_EQ(s.stick->Direction(), Vector2(0, 0));
}

TEST(UiJoystick, HandleCanShowOnlyWhileTouched) {
    StickScene s;
    s.stick->handleOnlyWhileTouched = true;
    GameObject* handle = s.stick->handle->gameObject();
    s.input().HoldJoystick(*s.stick, {0, 1});
    s.game.RunFrames(2);
    EXPECT_TRUE(handle->activeSelf());
    s.input().Release();
    s.game.RunFrames(1);
    EXPECT_FALSE(handle->activeSelf());
}
