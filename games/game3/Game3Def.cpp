// Reading the candy game's stage and shape files.
#include "games/game3/Game3Def.h"

#include "engine/base/Log.h"
#include "games/common/DefCache.h"
#include "games/common/StageJson.h"
#include "games/game3/CandyMesh.h"

#include <cmath>

namespace Game3 {

namespace {

PoseDef ReadPose(const StageJson& j, const PoseDef& def) {
    PoseDef p = def;
    p.position = j.Vec3("position", def.position);
    if (j.Has("lookAt")) {
        p.hasLookAt = true;
        p.lookAt = j.Vec3("lookAt", def.lookAt);
    } else if (j.Has("euler")) {
        p.hasLookAt = false;
        p.euler = j.Vec3("euler", def.euler);
    }
    return p;
}

/// [[x, z], ...]; a malformed point drops the whole outline (a shape with a point missing is another
/// shape).
bool ReadOutline(const StageJson& s, std::vector<Vector2>& out) {
    const Json& j = s.json();
    auto it = j.find("outline");
    if (it == j.end() || !it->is_array()) {
        Debug::LogWarning("{}: 'outline' is not a list of [x, z] points; shape skipped", s.where());
        return false;
    }
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& p = (*it)[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            Debug::LogWarning("{}: 'outline[{}]' is not [x, z]; shape skipped", s.where(), i);
            return false;
        }
        out.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    return true;
}

std::vector<Color> ReadColours(const StageJson& j, std::string_view key, const std::vector<Color>& def) {
    auto it = j.json().find(std::string(key));
    if (it == j.json().end()) return def;
    std::vector<Color> out;
    if (it->is_array())
        for (const Json& v : *it) {
            Color c;
            if (StageJson::ParseColour(v, c)) out.push_back(c);
        }
    if (out.empty()) {
        Debug::LogWarning("{}: '{}' holds no colour; using the defaults", j.where(), key);
        return def;
    }
    return out;
}

}  // namespace

Quaternion PoseDef::rotation() const {
    if (hasLookAt) {
        const Vector3 dir = lookAt - position;
        if (glm::length(dir) > 1e-4f) return Quat::LookRotation(glm::normalize(dir));
    }
    return Quat::Euler(euler);
}

ShapeDef Game3Def::FallbackCircle(float candyRadius) {
    ShapeDef s;
    s.name = "Circle";
    constexpr int kPoints = 32;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        s.outline.emplace_back(0.62f * candyRadius * std::cos(a), 0.62f * candyRadius * std::sin(a));
    }
    return s;
}

Game3Def Game3Def::Load() {
    Game3Def d;
    const StageJson j = StageJson::Load("games/game3/stage.json");

    const StageJson c = j.Object("candy");
    d.candy.radius = c.Float("radius", d.candy.radius, 0.2f, 10);
    d.candy.thickness = c.Float("thickness", d.candy.thickness, 0.005f, 1);
    d.candy.pieceLength = c.Float("pieceLength", d.candy.pieceLength, 0.02f, 5);
    d.candy.contactOffset = c.Float("contactOffset", d.candy.contactOffset, 0, 1);
    d.candy.contactRadius = c.Float("contactRadius", d.candy.contactRadius, 0.005f, 1);
    d.candy.lineWidth = c.Float("lineWidth", d.candy.lineWidth, 0, 0.5f);
    d.candy.arcStepDegrees = c.Float("arcStepDegrees", d.candy.arcStepDegrees, 1, 90);
    d.candy.candyColor = c.Colour("candyColor", d.candy.candyColor);
    d.candy.shapeColor = c.Colour("shapeColor", d.candy.shapeColor);
    d.candy.lineColor = c.Colour("lineColor", d.candy.lineColor);

    const StageJson k = j.Object("cases");
    d.cases.positions = k.Vec3List("positions", d.cases.positions);
    if (d.cases.positions.empty()) {
        Debug::LogWarning("games/game3/stage.json: 'cases/positions' holds no case; using the default four");
        d.cases.positions = CasesDef().positions;
    }
    d.cases.size = k.Float("size", d.cases.size, 0.5f, 20);
    d.cases.height = k.Float("height", d.cases.height, 0.05f, 5);
    d.cases.tinColor = k.Colour("tinColor", d.cases.tinColor);
    d.cases.floorColor = k.Colour("floorColor", d.cases.floorColor);
    d.cases.lidColors = ReadColours(k, "lidColors", d.cases.lidColors);

    const StageJson n = j.Object("needle");
    d.needle.offsetPosInit = n.Vec3("offsetPosInit", d.needle.offsetPosInit);
    d.needle.speed = n.Float("speed", d.needle.speed, 0.001f, 10);
    d.needle.tipRadius = n.Float("tipRadius", d.needle.tipRadius, 0.005f, 1);
    d.needle.length = n.Float("length", d.needle.length, 0.1f, 10);
    d.needle.lean = n.Float("lean", d.needle.lean, 0, 80);
    d.needle.color = n.Colour("color", d.needle.color);

    const StageJson f = j.Object("figures");
    d.figures.playerPosition = f.Vec3("playerPosition", d.figures.playerPosition);
    d.figures.playerYaw = f.Float("playerYaw", d.figures.playerYaw, -360, 360);
    d.figures.guardPosition = f.Vec3("guardPosition", d.figures.guardPosition);
    d.figures.guardYaw = f.Float("guardYaw", d.figures.guardYaw, -360, 360);

    const StageJson cam = j.Object("camera");
    d.camera.fieldOfView = cam.Float("fieldOfView", d.camera.fieldOfView, 10, 120);
    d.camera.path = cam.Vec3List("path", d.camera.path);
    if (d.camera.path.size() < 2) {
        Debug::LogWarning(
            "games/game3/stage.json: 'camera/path' needs two points or more; using the default");
        d.camera.path = CameraDef().path;
    }
    d.camera.afterPath = ReadPose(cam.Object("afterPath"), d.camera.afterPath);
    d.camera.chooseCase = ReadPose(cam.Object("chooseCase"), d.camera.chooseCase);
    d.camera.win = ReadPose(cam.Object("win"), d.camera.win);
    d.camera.lose = ReadPose(cam.Object("lose"), d.camera.lose);
    d.camera.disLook = cam.Float("disLook", d.camera.disLook, 0.5f, 50);

    const StageJson r = j.Object("room");
    d.room.floorColor = r.Colour("floorColor", d.room.floorColor);
    d.room.matColor = r.Colour("matColor", d.room.matColor);
    d.room.wallColor = r.Colour("wallColor", d.room.wallColor);
    d.room.sideWallColor = r.Colour("sideWallColor", d.room.sideWallColor);
    d.room.halfWidth = r.Float("halfWidth", d.room.halfWidth, 2, 100);
    d.room.depth = r.Float("depth", d.room.depth, 2, 100);
    d.room.wallHeight = r.Float("wallHeight", d.room.wallHeight, 1, 50);

    const StageJson shapes = StageJson::Load("games/game3/shapes.json");
    for (const StageJson& s : shapes.Objects("shapes")) {
        ShapeDef shape;
        shape.name = s.String("name", "Shape");
        shape.totalTime = s.Int("totalTime", shape.totalTime, 1, 600);
        shape.stableTime = s.Float("stableTime", shape.stableTime, 0.05f, 60);
        shape.unStableTime = s.Float("unStableTime", shape.unStableTime, 0, 60);
        if (!ReadOutline(s, shape.outline)) continue;
        const std::string why = CandyMesh::Check(shape.outline, d.candy.radius);
        if (!why.empty()) {
            Debug::LogWarning("{}: the outline of '{}' {}; shape skipped", s.where(), shape.name, why);
            continue;
        }
        d.shapes.push_back(std::move(shape));
    }
    if (d.shapes.empty()) {
        Debug::LogWarning("games/game3/shapes.json: no shape can be played; a plain circle stands in");
        d.shapes.push_back(FallbackCircle(d.candy.radius));
    }
    return d;
}

Game3Def& Game3Def::Current() {
    return CurrentDef<Game3Def>();
}

}  // namespace Game3
