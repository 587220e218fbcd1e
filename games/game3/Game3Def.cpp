// Reading the candy game's stage and shape files.
#include "games/game3/Game3Def.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"
#include "games/game3/CandyMesh.h"

#include <cmath>

namespace Game3 {

namespace {

/// [[x, z], ...]; a malformed point drops the whole outline (a shape with a point missing is another
/// shape), which then drops the shape.
void ReadOutline(const StageJson& s, const Json& outline, std::vector<Vector2>& out) {
    // Emptied first, so each early return leaves no points; CandyMesh::Check refuses fewer than 3,
    // and that is how Load comes to drop the shape.
    out.clear();
    if (!outline.is_array()) {
        s.Warn("outline", "is not a list of [x, z] points");
        return;
    }
    std::vector<Vector2> points;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Json& p = outline[i];
        // The order matters: the size is checked before the items are touched, and both must be
        // numbers before get<float> below. A point with a third value, such as [1, 2, 3], is
        // refused as well.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            s.Warn(fmt::format("outline[{}]", i), "is not [x, z]");
            return;
        }
        points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    out = std::move(points);
}

/// Items that are not colours are skipped; a list with none keeps the defaults.
void ReadColours(const StageJson& j, std::string_view key, const Json& list, std::vector<Color>& out) {
    std::vector<Color> read;
    // A value that is not a list leaves `read` empty and so ends in the same warning as a list
    // without a colour.
    if (list.is_array())
        for (const Json& v : list) {
            Color c;
            if (StageJson::ParseColour(v, c)) read.push_back(c);
        }
    if (read.empty())
        j.Warn(key, "holds no colour; using the defaults");
    else
        out = std::move(read);
}

}  // namespace

/// A camera pose looks at a point when it names one, else it turns by its Euler angles.
void Fields(PoseDef& p, FieldVisitor& v) {
    v("position", p.position);
    // `lookAt` and `euler` share `hasLookAt`. When the pose is written out, only the one in use
    // gives its numbers and the other gives a null value.
    v.Custom(
        "lookAt",
        [&p](const StageJson& j, const Json&) {
            p.hasLookAt = true;
            p.lookAt = j.Vec3("lookAt", p.lookAt);
        },
        [&p] {
            return p.hasLookAt ? Json::array({p.lookAt.x, p.lookAt.y, p.lookAt.z}) : Json();
        });
    v.Custom(
        "euler",
        [&p](const StageJson& j, const Json&) {
            // With both keys in one pose, `lookAt` wins whichever is read first. With `euler`
            // alone, the flag is cleared below, so a default look-at point does not override the
            // angles from the file.
            if (j.Has("lookAt")) return;
            p.hasLookAt = false;
            p.euler = j.Vec3("euler", p.euler);
        },
        [&p] {
            return p.hasLookAt ? Json() : Json::array({p.euler.x, p.euler.y, p.euler.z});
        });
}

void Fields(ShapeDef& d, FieldVisitor& v) {
    v("name", d.name);
    v("totalTime", d.totalTime, 1, 600);
    v("stableTime", d.stableTime, 0.05f, 60);
    // Unlike the steady time, this may be 0: a shape can do without a margin for shaking.
    v("unStableTime", d.unStableTime, 0, 60);
    v.Custom(
        "outline", [&d](const StageJson& s, const Json& outline) { ReadOutline(s, outline, d.outline); },
        [&d] {
            Json points = Json::array();
            for (const Vector2& p : d.outline)
                points.push_back(Json::array({p.x, p.y}));
            return points;
        });
}

void Fields(CandyDef& d, FieldVisitor& v) {
    // Outlines are checked against this radius, so shrinking the candy can make authored shapes
    // drop out. A point 1.5 from the centre passes with radius 1.6 (limit 0.97 x 1.6 = 1.552) but
    // fails with radius 1.5 (limit 1.455).
    v("radius", d.radius, 0.2f, 10);
    v("thickness", d.thickness, 0.005f, 1);
    v("pieceLength", d.pieceLength, 0.02f, 5);
    v("contactOffset", d.contactOffset, 0, 1);
    v("contactRadius", d.contactRadius, 0.005f, 1);
    v("lineWidth", d.lineWidth, 0, 0.5f);
    v("arcStepDegrees", d.arcStepDegrees, 1, 90);
    v("candyColor", d.candyColor);
    v("shapeColor", d.shapeColor);
    v("lineColor", d.lineColor);
}

void Fields(CasesDef& d, FieldVisitor& v) {
    v("positions", d.positions);
    v("size", d.size, 0.5f, 20);
    v("height", d.height, 0.05f, 5);
    v("tinColor", d.tinColor);
    v("floorColor", d.floorColor);
    v.Custom(
        "lidColors",
        [&d](const StageJson& j, const Json& list) { ReadColours(j, "lidColors", list, d.lidColors); },
        [&d] {
            Json list = Json::array();
            for (const Color& c : d.lidColors)
                list.push_back(StageJson::HexOf(c));
            return list;
        });
}

void Fields(NeedleDef& d, FieldVisitor& v) {
    v("offsetPosInit", d.offsetPosInit);
    v("speed", d.speed, 0.001f, 10);
    v("tipRadius", d.tipRadius, 0.005f, 1);
    v("length", d.length, 0.1f, 10);
    v("lean", d.lean, 0, 80);
    v("color", d.color);
}

void Fields(FiguresDef& d, FieldVisitor& v) {
    v("playerPosition", d.playerPosition);
    v("playerYaw", d.playerYaw, -360, 360);
    v("guardPosition", d.guardPosition);
    v("guardYaw", d.guardYaw, -360, 360);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v.Object("home", d.home);
    v("path", d.path);
    v.Object("afterPath", d.afterPath);
    v.Object("chooseCase", d.chooseCase);
    v.Object("win", d.win);
    v.Object("lose", d.lose);
    v("disLook", d.disLook, 0.5f, 50);
}

void Fields(RoomDef& d, FieldVisitor& v) {
    v("floorColor", d.floorColor);
    v("matColor", d.matColor);
    v("wallColor", d.wallColor);
    v("sideWallColor", d.sideWallColor);
    v("halfWidth", d.halfWidth, 2, 100);
    v("depth", d.depth, 2, 100);
    v("wallHeight", d.wallHeight, 1, 50);
}

void Fields(Game3Def& d, FieldVisitor& v) {
    v.Object("candy", d.candy);
    v.Object("cases", d.cases);
    v.Object("needle", d.needle);
    v.Object("figures", d.figures);
    v.Object("camera", d.camera);
    v.Object("room", d.room);
}

void ShapeFields(std::vector<ShapeDef>& shapes, FieldVisitor& v) {
    // Kept apart from the Fields of Game3Def because the shapes live in their own file. The lambda
    // picks the ShapeDef overload of Fields.
    v.List("shapes", shapes, [](ShapeDef& s, FieldVisitor& sv) { Fields(s, sv); });
}

Quaternion PoseDef::rotation() const {
    if (hasLookAt) {
        const Vector3 dir = lookAt - position;
        // A point practically at the camera gives no direction, and normalizing a zero vector
        // would give NaN; such a pose falls through to its Euler angles.
        if (glm::length(dir) > 1e-4f) return Quat::LookRotation(glm::normalize(dir));
    }
    return Quat::Euler(euler);
}

ShapeDef Game3Def::FallbackCircle(float candyRadius) {
    ShapeDef s;
    s.name = "Circle";
    constexpr int kPoints = 32;
    for (int i = 0; i < kPoints; ++i) {
        // Steps of 1/32 turn, counter-clockwise from +x: with radius 2, i = 0 gives (1.24, 0) and
        // i = 8 gives about (0, 1.24). The last step is i = 31, so the first point is not repeated
        // at the end.
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        // 0.62 of the radius stays well inside the 0.97 limit of CandyMesh::Check, and a circle
        // around the centre meets each ray once. Load relies on this, as it adds the circle
        // without checking it.
        s.outline.emplace_back(0.62f * candyRadius * std::cos(a), 0.62f * candyRadius * std::sin(a));
    }
    return s;
}

Game3Def Game3Def::Load() {
    Game3Def d;
    const StageJson j = StageJson::Load(kStageFile);
    // `d` already holds the structs' defaults, and the file is read over them.
    ReadFields(j, d);
    if (d.cases.positions.empty()) {
        j.Warn("cases.positions", "holds no case; using the default four");
        d.cases.positions = CasesDef().positions;
    }
    // StartCamPath jumps to the first point and flies through the rest, so a single point would
    // leave nothing to fly along.
    if (d.camera.path.size() < 2) {
        j.Warn("camera.path", "needs two points or more; using the default");
        d.camera.path = CameraDef().path;
    }

    // Read after the stage file, because the check below needs the final candy radius.
    const StageJson shapes = StageJson::Load(kShapesFile);
    ReadWith(shapes, [&d](FieldVisitor& v) { ShapeFields(d.shapes, v); });
    // `why` is both the verdict and the end of the warning's sentence; an empty one keeps the
    // shape.
    std::erase_if(d.shapes, [&](const ShapeDef& shape) {
        const std::string why = CandyMesh::Check(shape.outline, d.candy.radius);
        if (!why.empty())
            Debug::LogWarning("{}: the outline of '{}' {}; shape skipped", kShapesFile, shape.name, why);
        return !why.empty();
    });
    // Tested after the filter, so it covers a file without shapes as well as one whose shapes were
    // all refused. Load therefore returns at least one shape.
    if (d.shapes.empty()) {
        Debug::LogWarning("{}: no shape can be played; a plain circle stands in", kShapesFile);
        d.shapes.push_back(FallbackCircle(d.candy.radius));
    }
    return d;
}

Game3Def& Game3Def::Current() {
    return CurrentDef<Game3Def>();
}

}  // namespace Game3
