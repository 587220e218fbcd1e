// UI motion components, checked on the timings players see: loops, pauses, sweeps, real-time tweens.
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessEngine.h"
#include "ui/motion/AutoMoveUI.h"
#include "ui/motion/FrameByFrameSprite.h"
#include "ui/motion/SetToFirstSibling.h"
#include "ui/motion/TextAnim.h"
#include "ui/motion/TweenScale.h"
#include "ui/motion/TweenUIFade.h"
#include "ui/motion/UIButtonMotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Member order matters: the engine is declared first, so it is running when the canvas initializer
// creates its object, and it is destroyed last. The canvas is a plain pointer that this struct
// does not delete.
struct MotionScene {
    HeadlessEngine game;
    Canvas* canvas = Canvas::Create("Canvas");

    RectTransform* Element(const char* name, Transform* parent = nullptr) {
        // With no parent given, the element goes directly under the canvas.
        RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas->transform());
        rt->sizeDelta = {200, 100};
        return rt;
    }
    /// Runs until `n` more physics steps have been taken.
    void Steps(int64_t n) {
        // Counts physics steps and not frames, because a frame need not take exactly one step. The
        // condition is "at least", so a frame that takes several steps may go past the target.
        const int64_t until = Time::fixedStepCount + n;
        game.RunUntil([&] { return Time::fixedStepCount >= until; }, 10, "physics steps");
    }
};

/// Degrees the transform is turned from its unrotated pose.
float Turn(const Transform* t) {
    // Measures against the identity rotation, written with w first. The result is an angle without
    // a sign, so a swing to either side counts as a positive turn.
    return Quat::Angle(t->localRotation(), Quaternion(1, 0, 0, 0));
}

}  // namespace

// One breath is two legs of _time: 0.5 s out to 1.2, then 0.5 s back to 1.
TEST(UIScaleButton, BreathesOutAndInUntilDisabled) {
    MotionScene s;
    RectTransform* rt = s.Element("Play");
    UIScaleButton* b = rt->gameObject()->AddComponent<UIScaleButton>();
    b->_valueScale = {1.2f, 1.2f, 1.2f};
    b->_time = 0.5f;
    s.game.RunFrames(1);
    s.game.RunFor(0.5);
    EXPECT_NEAR(rt->transform()->localScale().x, 1.2f, 0.01f);
    s.game.RunFor(0.5);
    EXPECT_NEAR(rt->transform()->localScale().x, 1.0f, 0.01f);
    s.game.RunFor(0.25);
    // Disabled a quarter of a second into the next outward leg. The scale must hold where it is,
    // neither running on nor snapping back to 1.
    b->SetEnabled(false);
    const Vector3 frozen = rt->transform()->localScale();
    s.game.RunFor(1);
    EXPECT_EQ(rt->transform()->localScale(), frozen);
}

TEST(UIShakeButton, ShakesInBurstsWithAPauseBetweenAndStopsWhenDisabled) {
    MotionScene s;
    RectTransform* rt = s.Element("Shop");
    UIShakeButton* b = rt->gameObject()->AddComponent<UIShakeButton>();
    b->_shakingRotation = {0, 0, 20};
    b->_duration = 0.1f;
    b->_numLoopPerShake = 3;
    // Both ends of the range are equal, so the pause has a fixed length and the windows below can
    // be timed.
    b->_interval = {0.5f, 0.5f};
    Transform* t = rt->transform();
    // Steps frame by frame through the given time and returns the largest turn seen, since one
    // sample could fall where a shake crosses its rest pose. The tiny slack in the loop keeps
    // rounding in the clock from adding a frame.
    auto largestTurn = [&](double seconds) {
        float most = 0;
        const double end = Time::realtimeSinceStartup + seconds;
        while (Time::realtimeSinceStartup < end - 1e-9) {
            s.game.RunFrames(1);
            most = std::max(most, Turn(t));
        }
        return most;
    };
    // A burst of three 0.1 s plays, a 0.5 s pause, the next burst at 0.8 s.
    EXPECT_GT(largestTurn(0.25), 2.0f) << "the first burst";
    // Moves from 0.25 s to 0.35 s, past the end of the burst at 0.3 s. The next window then covers
    // 0.35 s to 0.7 s, wholly inside the pause.
    s.game.RunFor(0.1);
    EXPECT_LT(largestTurn(0.35), 0.01f) << "at rest during the pause, back where it started";
    // Moves from 0.7 s to 0.8 s, when the second burst begins; the window after it ends at 1.0 s,
    // before that burst is over at 1.1 s.
    s.game.RunFor(0.1);
    EXPECT_GT(largestTurn(0.2), 2.0f) << "the next burst";
    b->SetEnabled(false);
    const Quaternion frozen = t->localRotation();
    // Longer than a full pause and burst together, so a shake that was still scheduled would show.
    s.game.RunFor(1.5);
    EXPECT_EQ(t->localRotation(), frozen);
}

// A sweep carries the shine from the left to _posMoveX while its alpha falls from 1 to 0.5, and
// the next one starts over with both values reset.
TEST(UILightningButton, SweepsAgainWhileActiveAndStopsAfterTheSweepOnceSwitchedOff) {
    MotionScene s;
    RectTransform* button = s.Element("Start");
    RectTransform* shine = s.Element("Shine", button->transform());
    Image* img = shine->gameObject()->AddComponent<Image>();
    UILightningButton* l = button->gameObject()->AddComponent<UILightningButton>();
    l->_imgMove = img;
    l->_posMoveX = 250;
    l->_timeMove = 1;
    s.game.RunFrames(1);
    EXPECT_LT(shine->transform()->localPosition().x, -200);
    EXPECT_GT(img->color.a, 0.95f);
    // Together with the first frame this stops just short of the 1 s sweep, so the shine is near
    // its right end and has not yet restarted.
    s.game.RunFor(0.98);
    EXPECT_GT(shine->transform()->localPosition().x, 245);
    EXPECT_NEAR(img->color.a, 0.5f, 0.01f);
    s.game.RunFor(0.05);
    EXPECT_LT(shine->transform()->localPosition().x, -200) << "the next sweep started from the left";
    EXPECT_GT(img->color.a, 0.95f);

    s.game.RunFor(0.4);
    // Switched off about 0.4 s into a sweep. The shine is a child of the button and inactive too,
    // yet its sweep runs to the end: position 250 and alpha 0.5.
    button->gameObject()->SetActive(false);
    s.game.RunFor(2);
    EXPECT_FLOAT_EQ(shine->transform()->localPosition().x, 250) << "the sweep under way finished";
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    button->gameObject()->SetActive(true);
    // Half a sweep after switching back on, a new sweep would have moved the shine away from 250.
    s.game.RunFor(0.5);
    EXPECT_FLOAT_EQ(shine->transform()->localPosition().x, 250) << "and no other began";
}

TEST(AutoMoveUI, DriftsBackAndForthFromTheStartOnEveryEnable) {
    MotionScene s;
    RectTransform* rt = s.Element("Hand");
    // Inactive while it is set up, so the first enable happens with the fields already filled in.
    rt->gameObject()->SetActive(false);
    AutoMoveUI* m = rt->gameObject()->AddComponent<AutoMoveUI>();
    m->_posFrom = {0, 0, 0};
    m->_posTo = {0, 100, 0};
    m->_timeMove = 1;
    rt->gameObject()->SetActive(true);
    // Checked before any frame has run: enabling itself puts the element at its start position.
    EXPECT_EQ(rt->anchoredPosition3D(), m->_posFrom);
    s.game.RunFor(0.5);
    // At 100 units a second and 60 frames a second, one frame moves about 1.7 units; the tolerance
    // allows for a frame of difference.
    EXPECT_NEAR(rt->anchoredPosition().y, 50, 2.5f) << "linear";
    s.game.RunFor(0.5);
    EXPECT_NEAR(rt->anchoredPosition().y, 100, 2.5f);
    s.game.RunFor(1);
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 2.5f);
    s.game.RunFor(0.3);
    rt->gameObject()->SetActive(false);
    const float frozen = rt->anchoredPosition().y;
    s.game.RunFor(0.5);
    EXPECT_EQ(rt->anchoredPosition().y, frozen);
    rt->gameObject()->SetActive(true);
    // Enabling again starts the drift over from _posFrom and does not resume from where it froze,
    // some 30 units along.
    EXPECT_EQ(rt->anchoredPosition3D(), m->_posFrom);
}

TEST(TextAnim, CyclesThroughItsTextsAndReshowsASingleOne) {
    struct Case {
        std::vector<std::string> contents;
        std::vector<std::string> expected;  // shown over 1.8 s, repeats collapsed
    };
    // The text changes at 0.5, 1.0 and 1.5 s, so 1.8 s show four entries and the list wraps back
    // to "Tap".
    const Case cases[] = {
        {{"Tap", "to", "play"}, {"Tap", "to", "play", "Tap"}},
        {{"Go"}, {"Go", "", "Go"}},
    };
    for (const Case& k : cases) {
        MotionScene s;
        RectTransform* rt = s.Element("Hint");
        Text* text = rt->gameObject()->AddComponent<Text>();
        TextAnim* anim = rt->gameObject()->AddComponent<TextAnim>();
        anim->_contents = k.contents;
        anim->_timeInterval = 0.5f;
        std::vector<std::string> seen;
        // 108 frames at 60 a second are the 1.8 s that the expected lists describe.
        for (int frame = 0; frame < 108; ++frame) {
            s.game.RunFrames(1);
            if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
            // Something else writes over a single text: the next interval shows it again.
            if (k.contents.size() == 1 && frame == 40) text->text = "";
            // Records the blank by hand in the same frame, about 0.68 s in. Later frames then
            // match the last entry and add nothing until the interval at 1.0 s brings "Go" back.
            if (k.contents.size() == 1 && frame == 40) seen.push_back("");
        }
        EXPECT_EQ(seen, k.expected);
    }
}

TEST(TextAlignIcon, PutsTheIconAfterTheLastCharacter) {
    struct Case {
        const char* text;
        float x;
    };
    // The position is the start offset plus one space per character. "héllo" has five characters
    // but six bytes in UTF-8, so it gives 40 + 5 * 28 = 180; counting bytes would give 208.
    const Case cases[] = {{"", 40}, {"120", 40 + 3 * 28}, {"héllo", 40 + 5 * 28}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        MotionScene s;
        RectTransform* rt = s.Element("Price");
        Text* text = rt->gameObject()->AddComponent<Text>();
        RectTransform* icon = s.Element("Coin", rt->transform());
        // Only x may be changed by the alignment; the 7 and the 3 are there to show that y and z
        // are kept.
        icon->transform()->SetLocalPosition({0, 7, 3});
        TextAlignIcon* align = rt->gameObject()->AddComponent<TextAlignIcon>();
        align->_tmp = text;
        align->_icon = icon->transform();
        align->_offsetStart = 40;
        align->_spaceOneText = 28;
        align->SetText(k.text);
        EXPECT_EQ(text->text, k.text);
        EXPECT_EQ(icon->transform()->localPosition(), Vector3(k.x, 7, 3));
    }
}

TEST(OneShotTweens, RunAfterTheirDelayAndInRealTimeOnlyWhenTold) {
    struct Case {
        bool fade;
        bool ignoreTimeScale;
        float timeScale;
        bool reachesEnd;
    };
    // With the time scale at 0, a tween ends only if it ignores that scale; at 1 it ends without
    // ignoring it. Scale and fade must both obey this.
    const Case cases[] = {
        {false, true, 0, true}, {false, false, 0, false}, {false, false, 1, true},
        {true, true, 0, true},  {true, false, 0, false},  {true, false, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << (k.fade ? "fade" : "scale") << (k.ignoreTimeScale ? ", real time" : "")
                     << ", time scale " << k.timeScale);
        MotionScene s;
        RectTransform* rt = s.Element("Popup");
        Image* img = rt->gameObject()->AddComponent<Image>();
        img->color = Color{0.2f, 0.4f, 0.6f, 1};
        // Kept inactive until the fields and the time scale are set, because enabling is what
        // starts the tween.
        rt->gameObject()->SetActive(false);
        // Progress from start (0) to end (1) of whichever value the case animates.
        std::function<float()> progress;
        if (k.fade) {
            TweenUIFade* f = rt->gameObject()->AddComponent<TweenUIFade>();
            f->start = 0;
            f->end = 0.8f;
            f->duration = 0.4f;
            f->delay = 0.3f;
            f->ignoreTimeScale = k.ignoreTimeScale;
            // Dividing by the end value maps alpha 0 to 0.8 onto 0 to 1.
            progress = [img] { return img->color.a / 0.8f; };
        } else {
            TweenScale* t = rt->gameObject()->AddComponent<TweenScale>();
            t->startScale = {0.5f, 0.5f, 0.5f};
            t->targetScale = {2, 2, 2};
            t->duration = 0.4f;
            t->delay = 0.3f;
            t->ease = Ease::OutQuad;
            t->ignoreTimeScale = k.ignoreTimeScale;
            // The scale covers 0.5 to 2, a span of 1.5, so at the target this gives (2 - 0.5) /
            // 1.5 = 1.
            progress = [rt] { return (rt->transform()->localScale().x - 0.5f) / 1.5f; };
        }
        Time::timeScale = k.timeScale;
        rt->gameObject()->SetActive(true);
        EXPECT_NEAR(progress(), 0, 1e-5f) << "starts from its start value at once";
        // Still short of the 0.3 s delay, so the value may not have moved from its start.
        s.game.RunFor(0.25);
        EXPECT_NEAR(progress(), 0, 1e-5f) << "still in its delay";
        // Now 0.75 s in, past the 0.7 s that delay and duration take together.
        s.game.RunFor(0.5);
        EXPECT_NEAR(progress(), k.reachesEnd ? 1.0f : 0.0f, 1e-4f);
        EXPECT_NEAR(img->color.r, 0.2f, 1e-6f) << "a fade keeps the colour";
        // The time scale is global and outlives the scene, so it is put back before the next case
        // or test runs.
        Time::timeScale = 1;
    }
}

TEST(OneShotTweens, ACallToAnotherTargetReplacesWhateverRanOnTheSameValue) {
    MotionScene s;
    RectTransform* rt = s.Element("Badge");
    Image* img = rt->gameObject()->AddComponent<Image>();
    TweenScale* scale = rt->gameObject()->AddComponent<TweenScale>();
    // Neither component may start by itself here; only the explicit calls below should set them
    // going.
    scale->onEnable = false;
    scale->duration = 0.2f;
    TweenUIFade* fade = rt->gameObject()->AddComponent<TweenUIFade>();
    fade->onEnable = false;
    fade->duration = 0.2f;
    // Two rival tweens of 2 s, towards scale 5 and alpha 0. At the check after 0.5 s they would
    // still be writing their values if the new calls had not replaced them.
    Tw::Scale(rt->transform(), 5.0f, 2.0f);
    // This tween only calls a lambda, so it is tied to the image by SetTarget; that link is what
    // the fade has to go by when it replaces it.
    Tw::Value<float>(1.0f, 0.0f, 2.0f, [img](float a) {
        img->color = img->color.WithAlpha(a);
    }).SetTarget(img);
    scale->Scale({3, 3, 3});
    fade->Fade(0.25f);
    s.game.RunFor(0.5);
    EXPECT_NEAR(rt->transform()->localScale().x, 3, 1e-4f);
    EXPECT_NEAR(img->color.a, 0.25f, 1e-4f);
}

TEST(SetToFirstSibling, MovesItsObjectBehindItsSiblings) {
    MotionScene s;
    RectTransform* parent = s.Element("Card");
    s.Element("Title", parent->transform());
    s.Element("Icon", parent->transform());
    RectTransform* back = s.Element("Backdrop", parent->transform());
    back->gameObject()->AddComponent<SetToFirstSibling>();
    // Adding the component moves nothing yet; the move comes with the first frame. Siblings are
    // drawn in order, so index 0 lies behind the others.
    EXPECT_EQ(back->transform()->GetSiblingIndex(), 2);
    s.game.RunFrames(1);
    EXPECT_EQ(back->transform()->GetSiblingIndex(), 0);
}

TEST(FrameByFrameSprite, ShowsEachSpriteForItsTimeInPhysicsStepsAndWraps) {
    MotionScene s;
    RectTransform* rt = s.Element("Flag");
    Image* img = rt->gameObject()->AddComponent<Image>();
    FrameByFrameSprite* book = rt->gameObject()->AddComponent<FrameByFrameSprite>();
    for (int i = 0; i < 3; ++i)
        book->m_sprites.push_back(std::make_shared<Sprite>());
    book->m_timeWait = 0.1f;  // five steps of 0.02 s
    // No image was assigned, so the component has to find the one on its own object.
    EXPECT_EQ(book->SpriteRenderer(), img);
    EXPECT_TRUE(book->IsVisible());

    std::vector<int> indices;
    for (int step = 0; step < 12; ++step) {
        s.Steps(1);
        indices.push_back(book->m_index);
        // The index and the picture must agree after every step, not only when the sprite changes.
        ASSERT_EQ(img->sprite, book->m_sprites[static_cast<size_t>(book->m_index)]);
    }
    // The first step already moves on to sprite 1. Each sprite then stays for five steps, and
    // after sprite 2 the index wraps to 0.
    EXPECT_THAT(indices, ElementsAre(1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0));

    rt->gameObject()->SetActive(false);
    EXPECT_FALSE(book->IsVisible());
    // A running book would flip four times in 20 steps and end on index 1, so staying at 0 cannot
    // come from wrapping round.
    s.Steps(20);
    EXPECT_EQ(book->m_index, 0) << "a hidden flip-book stands still";
}
