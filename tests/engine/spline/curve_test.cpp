// Spline curves: lengths, arc-length evaluation, projection, closing, and the object-space spline.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineCurve.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// The tests build curves from a point list, a spline type and a closed flag, then compare measured
// results with values that can be worked out by hand. Positions along a curve are given as a
// percent of its length, from 0 to 1, and the checks go back and forth between percent, distance
// and world position. The open curves clamp at their ends while the closed ones wrap. The last
// test puts a spline on a scene object and follows how cached world positions react to moves.
// Vectors are compared by distance, so one tolerance covers all three axes.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_LT(Vec3::Distance(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(SplineCurve, StraightSplinesOfEveryKindMeasureAndEvaluateByLength) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        SplineType type;
    };
    // The Bezier handles bunch near the ends, so its parameter runs unevenly along x: only an arc-length
    // evaluation puts percent 0.25 at x = 2.5.
    const Case cases[] = {
        {"linear", {{0, 0, 0}, {10, 0, 0}}, SplineType::Linear},
        {"linear, three points", {{0, 0, 0}, {7, 0, 0}, {10, 0, 0}}, SplineType::Linear},
        {"catmull-rom", {{0, 0, 0}, {10, 0, 0}}, SplineType::CatmullRom},
        {"bezier", {{0, 0, 0}, {1, 0, 0}, {9, 0, 0}, {10, 0, 0}}, SplineType::Bezier},
    };
    // Every case is the same 10 unit line along x, so one table of expected answers serves all the
    // spline types.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SplineCurve curve(c.points, c.type, false);
        EXPECT_NEAR(curve.Length(), 10.0f, 1e-3f);
        struct At {
            float percent;
            float x;
        };
        // Percents -1 and 2 lie outside the curve and must clamp to the ends, giving x = 0 and x =
        // 10.
        for (const At at : {At{0, 0}, At{0.25f, 2.5f}, At{0.5f, 5}, At{1, 10}, At{-1, 0}, At{2, 10}}) {
            const SplineSample s = curve.Evaluate(at.percent);
            ExpectNear(s.position, {at.x, 0, 0}, 0.01f);
            ExpectNear(s.tangent, {1, 0, 0}, 1e-3f);
        }
        // The nearest point to (4, 3, 0) on the line is (4, 0, 0), which is 4 / 10 = 0.4 of the
        // length.
        EXPECT_NEAR(curve.Project({4, 3, 0}), 0.4f, 1e-3f);
        EXPECT_NEAR(curve.Project({-5, 0, 0}), 0.0f, 1e-6f);
        // Travel takes a start percent and a distance in units: 0.5 + 2 / 10 = 0.7. The next call
        // would reach 2.5 and stops at 1.
        EXPECT_NEAR(curve.Travel(0.5f, 2.0f), 0.7f, 1e-4f);
        EXPECT_NEAR(curve.Travel(0.5f, 20.0f), 1.0f, 1e-6f);
    }
}

TEST(SplineCurve, CatmullRomPassesThroughItsPointsAtEvenSpeed) {
    const std::vector<Vector3> pts{{0, 0, 0}, {5, 0, 5}, {10, 0, 0}, {15, 0, 5}};
    const SplineCurve curve(pts, SplineType::CatmullRom, false);
    float chords = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        chords += Vec3::Distance(pts[i - 1], pts[i]);
    // The three chords are about 7.07 each, 21.2 in total. A curve through the same points must be
    // longer than that, and the upper bound of about 25.5 catches large overshoots.
    EXPECT_GT(curve.Length(), chords);
    EXPECT_LT(curve.Length(), chords * 1.2f);
    // Projecting a point and evaluating the result only leads back to the point if the curve
    // passes through it.
    for (const Vector3& p : pts)
        ExpectNear(curve.EvaluatePosition(curve.Project(p)), p, 0.02f);
    // Equal steps of percent cover equal distances.
    const float step = curve.Length() / 100;
    for (int i = 0; i < 100; ++i) {
        const float d =
            Vec3::Distance(curve.EvaluatePosition(i / 100.0f), curve.EvaluatePosition((i + 1) / 100.0f));
        EXPECT_NEAR(d, step, step * 0.02f) << i;
    }
}

TEST(SplineCurve, ClosedCurvesJoinUpAndWrap) {
    const std::vector<Vector3> square{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    const SplineCurve loop(square, SplineType::Linear, true);
    // The closing side from the last point to the first counts too: 4 sides of 4 units.
    EXPECT_NEAR(loop.Length(), 16.0f, 1e-4f);
    ExpectNear(loop.EvaluatePosition(0), loop.EvaluatePosition(1), 1e-4f);
    // 0.875 * 16 = 14 units, which is 2 units into the closing side that starts at (0, 0, 4).
    ExpectNear(loop.EvaluatePosition(0.875f), {0, 0, 2}, 1e-3f);
    // 1.125 wraps to 0.125, 2 units along the first side.
    ExpectNear(loop.EvaluatePosition(1.125f), {2, 0, 0}, 1e-3f);
    // 3.2 units are 0.2 of the loop, so 0.9 goes to 1.1 and wraps to 0.1. Going backward, 0.1 goes
    // to -0.1 and wraps to 0.9.
    EXPECT_NEAR(loop.Travel(0.9f, 3.2f), 0.1f, 1e-4f);
    EXPECT_NEAR(loop.Travel(0.1f, -3.2f), 0.9f, 1e-4f);

    const SplineCurve round(square, SplineType::CatmullRom, true);
    // Equal tangents at the seam show that the rounded loop has no corner where it closes.
    ExpectNear(round.EvaluateTangent(0), round.EvaluateTangent(1), 1e-3f);
    for (const Vector3& p : square)
        ExpectNear(round.EvaluatePosition(round.Project(p)), p, 0.02f);
}

TEST(SplineCurve, DegenerateInputsGiveSafeAnswers) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        SplineType type;
        bool closed;
        int segments;
        int dropped;
        Vector3 start;
    };
    // A Bezier uses 1 + 3n points. Of three points only the first is kept and two are dropped; of
    // five, four make one piece and one is dropped.
    const Case cases[] = {
        {"no points", {}, SplineType::CatmullRom, false, 0, 0, {0, 0, 0}},
        {"one point", {{1, 2, 3}}, SplineType::CatmullRom, false, 0, 0, {1, 2, 3}},
        {"bezier short of a piece",
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
         SplineType::Bezier,
         false,
         0,
         2,
         {1, 0, 0}},
        {"bezier with a spare point",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}},
         SplineType::Bezier,
         false,
         1,
         1,
         {0, 0, 0}},
        {"all points the same",
         {{2, 0, 2}, {2, 0, 2}, {2, 0, 2}},
         SplineType::CatmullRom,
         false,
         2,
         0,
         {2, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SplineCurve curve(c.points, c.type, c.closed);
        EXPECT_EQ(curve.segmentCount(), c.segments);
        EXPECT_EQ(curve.droppedPoints(), c.dropped);
        const SplineSample s = curve.Evaluate(0.5f);
        EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.tangent.x));
        // Even a curve without length must return a unit tangent, so callers can build a direction
        // from it.
        EXPECT_NEAR(Vec3::Magnitude(s.tangent), 1.0f, 1e-4f);
        ExpectNear(curve.EvaluatePosition(0), c.start, 1e-4f);
        EXPECT_TRUE(std::isfinite(curve.Project({5, 5, 5})));
        // NaN counts as the start of the curve.
        ExpectNear(curve.EvaluatePosition(NAN), c.start, 1e-4f);
    }
}

TEST(Spline, FollowsItsObjectAndRebuildsAfterAParentMoves) {
    HeadlessEngine game;
    GameObject* parent = GameObject::Create("shape");
    GameObject* g = GameObject::Create("outline", parent->transform());
    auto* spline = g->AddComponent<Spline>();
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    ExpectNear(spline->EvaluatePosition(0.5f), {5, 0, 0}, 1e-4f);

    g->transform()->SetLocalPosition({0, 0, 3});  // its own transform: seen at once
    ExpectNear(spline->EvaluatePosition(0.5f), {5, 0, 3}, 1e-4f);

    parent->transform()->SetRotation(Quat::Euler(0, 90, 0));  // a parent: seen after Rebuild
    ExpectNear(spline->EvaluatePosition(0.5f), {5, 0, 3}, 1e-4f);
    spline->Rebuild();
    // The yaw of 90 degrees turns +x into -z and +z into +x, so (5, 0, 3) becomes (3, 0, -5).
    ExpectNear(spline->EvaluatePosition(0.5f), {3, 0, -5}, 1e-4f);
    ExpectNear(spline->EvaluateTangent(0.5f), {0, 0, -1}, 1e-4f);
    EXPECT_NEAR(spline->Length(), 10.0f, 1e-4f);

    LogCapture log;
    // Two points are too few for one Bezier piece, which has to be reported in the log.
    spline->SetPoints({{0, 0, 0}, {1, 0, 0}}, SplineType::Bezier);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bezier"));
}

}  // namespace
