// Building the climbing maps from the tuning file.
#include "games/game11/Game11Maps.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "games/common/SceneBuild.h"
#include "games/game11/Game11Def.h"
#include "games/game11/Level.h"

#include <algorithm>

namespace Game11 {

namespace {

/// Height of the ledge on top and of the checkpoint volume above it.
constexpr float kLedgeHeight = 0.25f;
constexpr float kCheckPointHeight = 4;
/// The checkpoint starts this far below the top: the character's body meets it as its hands reach the top.
constexpr float kCheckPointBelowTop = 1.2f;

void Band(Transform* root, const char* tag, float from, float to, const SceneDef& s, const Color& color) {
    // Drops the empty pieces that clamping leaves, such as the wall between two touching stone
    // bands.
    if (to - from <= 1e-4f) return;
    // Centred half its depth behind z = 0, which puts the front face at z = 0 whatever the depth.
    GameObject* g = SceneBuild::Box(tag, root, {0, (from + to) / 2, s.wallDepth / 2},
                                    {s.wallWidth, to - from, s.wallDepth}, color);
    g->SetTag(tag);
    g->layer = kWallLayer;
    g->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
}

}  // namespace

float TopHeight(const Game11Def& d, const MapDef& map) {
    // With the defaults, 300 metres give 1 + 300 / 100 x 3 = 10. The cast comes before the
    // division so that 250 metres count as 2.5 steps, not 2.
    return d.player.startHeight + static_cast<float>(map.startDis) / 100 * d.player.disPer100m;
}

void BuildMap(Scene&, const std::string& name) {
    const Game11Def& d = Game11Def::Current();
    const MapDef* map = d.Map(name);
    if (!map) {
        Debug::LogWarning("{}: no map named '{}'", Game11Def::kFile, name);
        return;
    }
    const SceneDef& s = d.scene;
    GameObject* root = GameObject::Create("Map_" + name);
    const float top = TopHeight(d, *map);

    // Bottom to top: wall up to each stone band, the band, and wall again to the top.
    std::vector<BandDef> stone = map->stone;
    // The sweep below only moves upward, so it needs the bands ordered by their bottoms; sorting a
    // copy leaves the shared definition as authored.
    std::sort(stone.begin(), stone.end(), [](const BandDef& a, const BandDef& b) { return a.y.x < b.y.x; });
    float y = 0;
    for (const BandDef& b : stone) {
        // Clamping to y cuts overlaps and clamping to top cuts what sticks out. With a top of 10,
        // bands 2-4 and 3-5 become wall 0-2, stone 2-4, stone 4-5 and wall 5-10. A band whose top
        // is below its bottom becomes empty.
        const float from = std::clamp(b.y.x, y, top);
        const float to = std::clamp(b.y.y, from, top);
        Band(root->transform(), "Wall", y, from, s, s.wallColor);
        Band(root->transform(), "Stone", from, to, s, s.stoneColor);
        y = to;
    }
    Band(root->transform(), "Wall", y, top, s, s.wallColor);

    SceneBuild::Box("Ledge", root->transform(), {0, top + kLedgeHeight / 2, s.wallDepth / 2},
                    {s.wallWidth + 0.2f, kLedgeHeight, s.wallDepth + 0.2f}, s.ledgeColor);
    // One unit thick and centred at -0.5, so its surface lies at height 0, where the wall begins.
    SceneBuild::Box("Ground", root->transform(), {0, -0.5f, -4}, {60, 1, 40}, s.groundColor);

    GameObject* check = GameObject::Create("CheckPoint", root->transform());
    check->SetTag("Check_Point");
    // For a top of 10 the centre is 10 - 1.2 + 2 = 10.8, so the volume spans 8.8 to 12.8. In depth
    // it runs from -3 to 0, in front of the wall, where the climber hangs and leaps.
    check->transform()->SetPosition({0, top - kCheckPointBelowTop + kCheckPointHeight / 2, -1.5f});
    auto* volume = check->AddComponent<BoxCollider>();
    volume->SetSize({s.wallWidth, kCheckPointHeight, 3});
    volume->SetTrigger(true);
    check->isStatic = true;

    GameObject* level = GameObject::Create("Level", root->transform());
    GameObject* roll = GameObject::Create("PosRoll", level->transform());
    roll->transform()->SetPosition({0, top + kLedgeHeight, s.wallDepth / 2});
    // Game11Control searches the loaded map's roots for this component, so it has to sit somewhere
    // below them.
    level->AddComponent<Level>()->_posRoll = roll->transform();
}

void RegisterMaps(Engine& engine) {
    int index = kFirstMapBuildIndex;
    for (const MapDef& m : Game11Def::Current().maps) {
        if (m.name.empty()) {
            Debug::LogWarning("{}: a map without a name was skipped", Game11Def::kFile);
            continue;
        }
        const std::string name = m.name;
        // The name is captured by value because the builder can run after this loop has ended.
        // BuildMap looks the map up again by that name. Indices count down, and a skipped map uses
        // none.
        engine.RegisterScene(index--, name, [name](Scene& scene) { BuildMap(scene, name); });
    }
}

}  // namespace Game11
