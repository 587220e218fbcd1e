// Map scenes built from the map file: sky, ground, walls with colliders, and props.
#include "games/game1/Game1Maps.h"
#include "games/game1/Layers.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "games/common/SceneBuild.h"

namespace Game1 {

namespace {

const char* kMapsFile = "games/game1/maps.json";

// Both the name list and the builder start from this array, so a name that was registered can be
// found again when its scene is built.
std::vector<StageJson> MapEntries() {
    return StageJson::Load(kMapsFile).Objects("maps");
}

/// A map prop; unlike the course, props cast shadows.
GameObject* Shape(const std::string& name, Transform* parent, PrimitiveType type, const Vector3& pos,
                  const Vector3& scale, const std::shared_ptr<Material>& mat, bool shadows = true) {
    return SceneBuild::Primitive(name, parent, type, pos, scale, mat, shadows);
}

/// A solid box the view cone and the ragdolls meet.
GameObject* Solid(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                  const std::shared_ptr<Material>& mat) {
    // The box's size lives in the transform's scale, so the collider stays a unit cube and is
    // stretched with it. Giving the collider the real size as well would apply it twice.
    GameObject* g = Shape(name, parent, PrimitiveType::Box, centre, size, mat);
    // The view cone's obstacle mask holds this layer alone; a solid on another layer would not cut
    // the cone.
    g->layer = Layers::kObstacle;
    g->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    return g;
}

void Tree(Transform* root, const Vector3& foot, float size, const Color& leaves) {
    GameObject* tree = GameObject::Create("Tree", root);
    tree->transform()->SetLocalPosition(foot);
    // Scaling the root scales trunk, crown and collider together from the foot. The trunk is 2.4
    // tall and centred at 1.2, so it stands on the foot at any size: size 2 gives a trunk of 4.8.
    // The crowns have no collider, so the trunk alone blocks.
    tree->transform()->SetLocalScale(Vector3(size));
    auto bark = Material::Create({0.45f, 0.30f, 0.18f, 1});
    auto leaf = Material::Create(leaves);
    Solid("Trunk", tree->transform(), {0, 1.2f, 0}, {0.5f, 2.4f, 0.5f}, bark);
    Shape("Crown", tree->transform(), PrimitiveType::Sphere, {0, 3.2f, 0}, {2.6f, 2.2f, 2.6f}, leaf);
    Shape("Crown", tree->transform(), PrimitiveType::Sphere, {0.7f, 2.7f, 0.4f}, {1.6f, 1.4f, 1.6f}, leaf);
    Shape("Crown", tree->transform(), PrimitiveType::Sphere, {-0.6f, 2.8f, -0.5f}, {1.5f, 1.3f, 1.5f}, leaf);
}

void Prop(Transform* root, const StageJson& p) {
    const std::string type = p.String("type", "");
    const Vector3 pos = p.Vec3("position", Vec3::zero);
    // Which of size and box counts depends on the type: blocks, hedges, bars and bleachers use
    // box, the others size.
    const float size = p.Float("size", 1, 0.05f, 50);
    const Vector3 box = p.Vec3("box", Vec3::one);
    const Color color = p.Colour("color", Color::White());
    auto mat = Material::Create(color);
    if (type == "tree") {
        Tree(root, pos, size, color);
    } else if (type == "cloud") {
        // Painted on the side wall: flat puffs just off its face.
        auto paint = Material::Create(color, ShadingMode::Unlit);
        // Points from the wall toward the middle of the field: a cloud at negative x is pushed to
        // +x, or it would sink into the wall.
        const float side = pos.x < 0 ? 1.0f : -1.0f;
        for (int k = 0; k < 3; ++k) {
            // For k = 0, 1, 2 the puffs sit at -1.1, 0 and 1.1 times size along the wall; the
            // middle one is larger and higher.
            const float dz = (static_cast<float>(k) - 1) * 1.1f * size;
            const float r = (k == 1 ? 1.2f : 0.85f) * size;
            Shape("Cloud", root, PrimitiveType::Sphere,
                  pos + Vector3(side * 0.05f, k == 1 ? 0.3f * size : 0, dz), {0.1f, r, r * 1.3f}, paint,
                  false);
        }
    } else if (type == "block" || type == "hedge" || type == "bar") {
        // The position is the foot of the prop, so the centre is raised by half the height.
        Solid(type, root, pos + Vector3(0, box.y / 2, 0), box, mat);
    } else if (type == "bleacher") {
        // Three steps rising away from the field.
        const float side = pos.x < 0 ? -1.0f : 1.0f;
        for (int k = 0; k < 3; ++k) {
            // With box 6 x 3, each step is 2 wide, the heights are 1, 2 and 3, and the centres lie
            // at -2, 0 and 2 from the position, the tallest farthest out. Raising each by h / 2
            // keeps all three on the ground.
            const float h = box.y * static_cast<float>(k + 1) / 3;
            const float w = box.x / 3;
            Solid("Step", root, pos + Vector3(side * (static_cast<float>(k) - 1) * w, h / 2, 0),
                  {w, h, box.z}, k % 2 ? Material::Create(Color::Lerp(color, Color::White(), 0.25f)) : mat);
        }
    } else if (type == "post") {
        Solid("Post", root, pos + Vector3(0, size / 2, 0), {0.2f, size, 0.2f}, mat);
    } else if (type == "flag") {
        Solid("Pole", root, pos + Vector3(0, size / 2, 0), {0.12f, size, 0.12f},
              Material::Create(Color::White()));
        // The cloth runs from 0.05 to 1.45 beside the pole's centre, so it meets the pole, whose
        // half width is 0.06. Its size is fixed; a taller pole just lifts it.
        Shape("Flag", root, PrimitiveType::Box, pos + Vector3(0.75f, size - 0.5f, 0), {1.4f, 0.9f, 0.05f},
              mat);
    } else if (type == "lamp") {
        Solid("LampPost", root, pos + Vector3(0, size / 2, 0), {0.18f, size, 0.18f},
              Material::Create({0.15f, 0.15f, 0.2f, 1}));
        auto glow = Material::Create(color, ShadingMode::Unlit);
        glow->emission = color;
        Shape("Lamp", root, PrimitiveType::Sphere, pos + Vector3(0, size + 0.25f, 0), Vector3(0.7f), glow,
              false);
    } else if (type == "moon") {
        Shape("Moon", root, PrimitiveType::Sphere, pos, Vector3(size * 2),
              Material::Create(color, ShadingMode::Unlit), false);
    } else {
        Debug::LogWarning("{}: unknown prop type '{}' skipped", kMapsFile, type);
    }
}

}  // namespace

// Keeps the file's order and gives an unnamed map as an empty string, which RegisterMaps then
// skips.
std::vector<std::string> MapNames() {
    std::vector<std::string> names;
    for (const StageJson& m : MapEntries())
        names.push_back(m.String("name", ""));
    return names;
}

void BuildMap(Scene&, const std::string& name) {
    // Made before the search, so an unknown name still leaves a root. If two maps share a name,
    // the first in the file is built.
    GameObject* root = GameObject::Create("Map_" + name);
    StageJson map(Json::object(), kMapsFile);
    bool found = false;
    for (const StageJson& m : MapEntries()) {
        if (m.String("name", "") == name) {
            map = m;
            found = true;
            break;
        }
    }
    if (!found) {
        Debug::LogWarning("{}: no map named '{}'; an empty map is shown", kMapsFile, name);
        return;
    }
    Transform* t = root->transform();
    // The map brings no camera of its own: it recolours the main one if there is one, and keeps
    // the present colour when the file names no sky.
    if (Camera* cam = Camera::main()) cam->backgroundColor = map.Colour("sky", cam->backgroundColor);

    // The top face lies at -0.01, just under the course's painted field at 0, so the two do not
    // flicker. It has no collider here; the course scene lays its own under everything.
    Shape("Ground", t, PrimitiveType::Box, {0, -0.06f, 8}, {140, 0.1f, 170},
          Material::Create(map.Colour("ground", {0.5f, 0.7f, 0.4f, 1})), false);

    const StageJson w = map.Object("walls");
    const float h = w.Float("height", 8, 0.5f, 50);
    const float half = w.Float("halfWidth", 15, 2, 100);
    const float back = w.Float("backZ", 56, -500, 500);
    const float front = w.Float("frontZ", -40, -500, 500);
    auto wall = Material::Create(w.Colour("color", {0.5f, 0.7f, 0.9f, 1}));
    auto trim = Material::Create(w.Colour("trim", Color::White()));
    // backZ must be greater than frontZ, or the side walls get no length. The defaults give length
    // 96 around z = 8. No wall closes the front end.
    const float length = back - front;
    const float mid = (back + front) / 2;
    Solid("WallLeft", t, {-half, h / 2, mid}, {0.6f, h, length}, wall);
    Solid("WallRight", t, {half, h / 2, mid}, {0.6f, h, length}, wall);
    // The extra 0.6 is one wall thickness: with halfWidth 15 it reaches 15.3 on both sides, flush
    // with the outer faces of the side walls, so the corners close.
    Solid("WallBack", t, {0, h / 2, back}, {half * 2 + 0.6f, h, 0.6f}, wall);
    // Trims rest on the wall tops: 0.3 tall and centred 0.15 above h. They overhang by 0.1 on each
    // side and have no collider.
    Shape("TrimLeft", t, PrimitiveType::Box, {-half, h + 0.15f, mid}, {0.8f, 0.3f, length}, trim);
    Shape("TrimRight", t, PrimitiveType::Box, {half, h + 0.15f, mid}, {0.8f, 0.3f, length}, trim);
    Shape("TrimBack", t, PrimitiveType::Box, {0, h + 0.15f, back}, {half * 2 + 0.8f, 0.3f, 0.8f}, trim);

    for (const StageJson& p : map.Objects("props"))
        Prop(t, p);
}

void RegisterMaps(Engine& engine) {
    int index = kFirstMapBuildIndex;
    for (const std::string& name : MapNames()) {
        if (name.empty()) {
            Debug::LogWarning("{}: a map without a name was skipped", kMapsFile);
            continue;
        }
        // The index falls by one per registered map: -101, -102 and so on; a skipped map uses none
        // up. The name is captured by value, because the list it comes from is gone by the time
        // the scene is built.
        engine.RegisterScene(index--, name, [name](Scene& scene) { BuildMap(scene, name); });
    }
}

}  // namespace Game1
