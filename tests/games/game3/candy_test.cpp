// Cutting candy from outlines: which outlines can be cut, pieces that tile the disc exactly, slabs that
// face outward, and authored files with bad shapes or values.
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Mesh.h"
#include "games/game3/CandyMesh.h"
#include "games/game3/Game3Def.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Game3;

namespace {

// Checks candy cutting at three levels: whether an outline is accepted, what pieces a cut yields,
// and how one slab's triangles are laid out. The outline and slab tests call CandyMesh directly
// with hand-made polygons, while the tiling test cuts the shapes that Game3Def::Load returns. The
// file tests point the asset root at a temporary folder, write a bad JSON file there, then load
// while capturing the log. The asset root is global state, so it must be put back before another
// test loads anything.
constexpr float kPi = 3.14159265f;

// Keeps the sign, which tells the winding: callers either require it to be positive or drop it
// with std::abs.
float Area(const std::vector<Vector2>& polygon) {
    return CandyMesh::SignedArea2(polygon) / 2;
}

std::vector<Vector2> Ring(float radius, int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

/// A star polygon: `points` corners on a ring, each joined to the one `skip` further on.
std::vector<Vector2> Stroke(float radius, int points, int skip) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        // The angle is left to grow past a full turn. With 5 points and a skip of 2 the corners
        // fall at 0, 144, 288, 432 and 576 degrees, and closing the outline ends at 720, which is
        // two turns.
        const float a = 2 * kPi * static_cast<float>(i * skip) / static_cast<float>(points);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

/// The game's asset files with some of them replaced, for the length of a test.
class AssetsWith {
public:
    // The copies are made before SetRoot, while Assets::Path still leads to the real files.
    // Afterwards a load sees the real content of any file the test does not overwrite.
    AssetsWith() : previous_(Assets::Root()) {
        std::filesystem::create_directories(dir_.path() / "games/game3");
        for (const char* file : {"stage.json", "shapes.json"})
            std::filesystem::copy_file(Assets::Path(std::string("games/game3/") + file),
                                       dir_.path() / "games/game3" / file);
        Assets::SetRoot(dir_.path().string());
    }
    // This body runs before dir_ is destroyed, so the root has already left the temporary folder
    // when that goes.
    ~AssetsWith() { Assets::SetRoot(previous_); }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary, closed and flushed at the end of the statement, so a load on
        // the next line reads the full text. Opening it also truncates the copied file.
        std::ofstream(dir_.path() / "games/game3" / file) << text;
    }

private:
    TempDir dir_;
    std::string previous_;
};

}  // namespace

TEST(CandyCut, OutlinesThatCannotBeCutSayWhy) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        const char* why;  // empty: the outline can be cut
    };
    // Seen from the centre, the corners of "beside the centre" lie at about 27, 7 and 50 degrees:
    // the angle falls, then rises, which is the turning back. The 0.99 ring is inside the 1.0
    // radius passed below and is still refused, so an outline must keep some distance from the
    // rim.
    const Case cases[] = {
        {"two points", {{0.5f, 0}, {0, 0.5f}}, "fewer than 3"},
        {"a corner on the centre", {{0, 0}, {0.5f, 0}, {0, 0.5f}}, "centre"},
        {"wider than the disc", Ring(0.99f, 12), "rim"},
        {"a point repeated", {{0.5f, 0}, {0.5f, 0}, {-0.4f, 0.4f}, {-0.4f, -0.4f}}, "turns back"},
        // A hooked handle: a ray from the centre meets the outline three times.
        {"a hook",
         {{0.5f, 0},
          {0, 0.5f},
          {-0.5f, 0},
          {-0.05f, -0.1f},
          {-0.05f, -0.7f},
          {-0.4f, -0.7f},
          {-0.4f, -0.5f},
          {-0.5f, -0.5f},
          {-0.5f, -0.8f},
          {0.05f, -0.8f},
          {0.05f, -0.1f}},
         "turns back"},
        {"beside the centre", {{0.2f, 0.1f}, {0.8f, 0.1f}, {0.5f, 0.6f}}, "turns back"},
        // Drawn in one stroke, a five-pointed star goes twice round its middle.
        {"twice round", Stroke(0.6f, 5, 2), "once round the candy's centre"},
        {"a square", {{0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}, ""},
        {"the same square the other way round",
         {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = CandyMesh::Check(c.outline, 1.0f);
        // An empty text is found in every string, so a search would pass whatever Check said;
        // outlines that can be cut need an exact comparison.
        if (std::string(c.why).empty())
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << "said: " << why;
    }
}

TEST(CandyCut, EveryAuthoredShapeTilesTheDiscWithOnePieceOfEachKindPerStep) {
    const Game3Def def = Game3Def::Load();
    // Load drops bad shapes and falls back to a lone circle, so without this count the loop below
    // could pass having tested almost nothing.
    ASSERT_GE(def.shapes.size(), 4u) << "every authored shape can be played";
    const CandyDef& candy = def.candy;
    // In radians, for std::sin. A disc closed by chords is 2 * pi / arc triangles of area r * r *
    // sin(arc) / 2 each. With radius 1 and a 10 degree step that is 36 triangles and about 3.126,
    // against 3.142 for the round disc.
    const float arc = candy.arcStepDegrees * kPi / 180;
    // The rim is cut in chords no longer than the arc step: the disc those chords close.
    const float disc = candy.radius * candy.radius * kPi * std::sin(arc) / arc;
    for (const ShapeDef& shape : def.shapes) {
        SCOPED_TRACE(shape.name);
        const CandyCut cut = CandyMesh::Cut(shape.outline, candy);
        const size_t n = cut.path.size();
        ASSERT_GT(n, 3u);
        EXPECT_EQ(cut.outer.size(), n);
        EXPECT_EQ(cut.inner.size(), n);
        for (const Vector2& corner : shape.outline)
            EXPECT_TRUE(std::any_of(cut.path.begin(), cut.path.end(),
                                    [&](const Vector2& p) { return glm::length(p - corner) < 1e-5f; }))
                << "corner " << corner.x << ", " << corner.y << " kept";
        float inner = 0, outer = 0;
        for (size_t i = 0; i < n; ++i) {
            // The modulo brings in the closing step from the last point to the first.
            EXPECT_LE(glm::length(cut.path[(i + 1) % n] - cut.path[i]), candy.pieceLength + 1e-4f);
            // A piece wound the wrong way would subtract from the sums below and could hide an
            // overlap, so each sign is checked by itself.
            EXPECT_GT(Area(cut.inner[i].polygon), 0) << "inner " << i;
            EXPECT_GT(Area(cut.outer[i].polygon), 0) << "outer " << i;
            inner += Area(cut.inner[i].polygon);
            outer += Area(cut.outer[i].polygon);
            // Contact spheres sit on either side of the outline, in the candy's middle height.
            EXPECT_FLOAT_EQ(cut.inner[i].contactCentre.y, candy.thickness / 2);
            EXPECT_GT(glm::length(Vector2(cut.outer[i].contactCentre.x, cut.outer[i].contactCentre.z)),
                      glm::length(Vector2(cut.inner[i].contactCentre.x, cut.inner[i].contactCentre.z)));
        }
        // Outlines may be authored either way round, so only the size of the area counts here.
        const float shapeArea = std::abs(Area(shape.outline));
        EXPECT_NEAR(inner, shapeArea, 1e-3f) << "the shape's pieces cover it once";
        // Rim chords may be shorter than the arc step, which brings the real area closer to a
        // round disc than `disc` is; hence the looser, relative tolerance.
        EXPECT_NEAR(inner + outer, disc, 0.01f * disc) << "shape and outer pieces cover the disc once";
    }
}

TEST(CandyCut, SlabsFaceOutwardAndLieBetweenTheirHeights) {
    const std::vector<Vector2> wedge = {{0.5f, -0.1f}, {0.95f, -0.2f}, {0.95f, 0.2f}, {0.5f, 0.1f}};
    const auto mesh = CandyMesh::Slab(wedge, 0, 0.05f);
    // Triangles share no vertices: one flat face of n - 2 triangles, plus two triangles for each
    // side. The wedge's 4 corners give 6 + 24 = 30.
    ASSERT_EQ(mesh->vertices.size(), 3 * (wedge.size() - 2) + 6 * wedge.size());
    const Vector3 inside(0.75f, 0.025f, 0);
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const Vector3 a = mesh->vertices[mesh->indices[t]];
        const Vector3 b = mesh->vertices[mesh->indices[t + 1]];
        const Vector3 c = mesh->vertices[mesh->indices[t + 2]];
        // Its direction follows the index order, and a triangle with no area gives zero, which
        // fails both strict checks below.
        const Vector3 facing = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(facing, mesh->normals[mesh->indices[t]]), 0) << "triangle " << t / 3;
        // The normal and the winding could agree and still both point inward. The slab is convex,
        // so the way from an inner point to a triangle's middle must run along its outward side.
        EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - inside), 0) << "triangle " << t / 3 << " faces in";
        for (const Vector3& v : {a, b, c})
            EXPECT_TRUE(v.y >= -1e-6f && v.y <= 0.05f + 1e-6f);
    }
}

TEST(CandyFiles, BadShapesAreSkippedWithAWarningAndACircleStandsInWhenNoneIsLeft) {
    struct Case {
        const char* what;
        std::string shapes;
        std::vector<std::string> kept;
        const char* warning;
    };
    // A valid neighbour for the bad shapes, placed before one and after another, to show that only
    // the bad entry is dropped.
    const std::string good =
        R"({"name": "Square", "outline": [[0.5, 0.5], [-0.5, 0.5], [-0.5, -0.5], [0.5, -0.5]]})";
    const Case cases[] = {
        {"not JSON", "{\"shapes\": [", {"Circle"}, "cannot be read"},
        {"no shapes", R"({"shapes": []})", {"Circle"}, "no shape can be played"},
        {"a point that is not [x, z]",
         R"({"shapes": [)" + good + R"(, {"name": "Bent", "outline": [[0.5, 0], [0, "up"], [-0.5, 0]]}]})",
         {"Square"},
         "outline[1]"},
        {"an outline past the rim",
         R"({"shapes": [{"name": "Huge", "outline": [[2, 0], [0, 2], [-2, -2]]}, )" + good + "]}",
         {"Square"},
         "'Huge' reaches the candy's rim"},
        {"a time out of range",
         R"({"shapes": [{"name": "Slow", "totalTime": -4, "outline": [[0.5, 0.5], [-0.5, 0.5], [-0.5, -0.5], [0.5, -0.5]]}]})",
         {"Slow"},
         "totalTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetsWith files;
        files.Write("shapes.json", c.shapes);
        // Must exist before Load, which is where the warnings are raised.
        LogCapture log;
        const Game3Def def = Game3Def::Load();
        std::vector<std::string> names;
        for (const ShapeDef& s : def.shapes)
            names.push_back(s.name);
        EXPECT_EQ(names, c.kept);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        for (const ShapeDef& s : def.shapes) {
            EXPECT_TRUE(CandyMesh::Check(s.outline, def.candy.radius).empty());
            // "Slow" stays in the list although its file says -4, so the bad time has to be
            // replaced without losing the shape.
            EXPECT_GE(s.totalTime, 1);
        }
    }
}

TEST(CandyFiles, BadStageValuesKeepTheirDefaults) {
    AssetsWith files;
    // All five bad values sit in one file, so a single load must carry on past each of them: a
    // wrong type, a wrong length, an empty list, a path that is too short and a number out of
    // range.
    files.Write("stage.json", R"({"needle": {"speed": "fast", "offsetPosInit": [1, 2]},
                                 "cases": {"positions": []}, "camera": {"path": [[0, 1, 2]], "disLook": 900}})");
    LogCapture log;
    const Game3Def def = Game3Def::Load();
    // Compared with a freshly built NeedleDef instead of a literal, so changing a default does not
    // break the test.
    EXPECT_FLOAT_EQ(def.needle.speed, NeedleDef().speed);
    EXPECT_EQ(def.needle.offsetPosInit, NeedleDef().offsetPosInit);
    EXPECT_EQ(def.cases.positions.size(), CasesDef().positions.size())
        << "a stage with no case keeps the four";
    EXPECT_EQ(def.camera.path.size(), CameraDef().path.size()) << "a flight needs two points";
    EXPECT_FLOAT_EQ(def.camera.disLook, CameraDef().disLook) << "out of range keeps the default";
    for (const char* key : {"speed", "offsetPosInit", "positions", "path", "disLook"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
}
