// Skins on figures: equip, random and sequence, grey on the dead, the player's figure, hats and icons.
#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/SceneKit.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "tests/support/HeadlessEngine.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/EnemySkin.h"
#include "ui/skins/Hats.h"
#include "ui/skins/SkinIcon.h"
#include "ui/skins/SkinKit.h"
#include "ui/skins/SkinLook.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds a figure with an empty controller name and returns its Humanoid. The tests dress it
// through SkinKit and read the result back from slot colours, active parts and renderer materials.
// The component belongs to the built object, so the pointer is good only while that object lives.
Humanoid* Figure(const char* name = "Figure") {
    HumanoidOptions o;
    o.name = name;
    o.controller = "";
    return HumanoidBuilder::Build(o)->GetComponent<Humanoid>();
}

// Lists the parts whose own active flag is set, in AllParts order, skipping null entries. It reads
// activeSelf, so a switched-off parent would not hide a part from the list.
std::vector<std::string> ActiveParts(const CharacterSkin& skin) {
    std::vector<std::string> out;
    for (const auto& p : skin.AllParts())
        if (p && p->activeSelf()) out.push_back(p->name);
    return out;
}

/// Every live renderer of the figure (body and hats), shown or not.
std::vector<MeshRenderer*> Renderers(Humanoid* h) {
    // The true argument brings in inactive children too, which lets the grey tests check hats that
    // are switched off.
    return h->gameObject()->GetComponentsInChildren<MeshRenderer>(true);
}

// Gives the group and its look the same id; colours and number keep the SkinLook defaults.
CharacterSkinGroup Group(int32_t id, HatKind hat) {
    CharacterSkinGroup g;
    g.id = id;
    g.look.id = id;
    g.look.hat = hat;
    return g;
}

}  // namespace

// One figure wears the whole catalogue in turn, so each pass also checks that the hat of the pass
// before was switched off: at most one part may be active.
TEST(CharacterSkins, EachCatalogueSkinDressesTheFigureInItsColoursNumberAndHat) {
    HeadlessEngine game;
    Humanoid* h = Figure();
    CharacterSkin* skin = SkinKit::SkinOf(h);
    // Stops the test early if the groups and the catalogue differ in number, since the loop and
    // the final hat count assume one group per look.
    ASSERT_EQ(skin->CharacterSkinGroups().size(), SkinLooks::All().size());
    std::set<std::string> hats;
    for (const SkinLook& look : SkinLooks::All()) {
        SCOPED_TRACE(look.id);
        skin->Equip(look.id);
        EXPECT_EQ(skin->activeSkinId(), look.id);
        EXPECT_EQ(h->GetColor(HumanoidSlot::Top), look.top);
        EXPECT_EQ(h->GetColor(HumanoidSlot::Trousers), look.trousers);
        EXPECT_EQ(h->GetColor(HumanoidSlot::Shoes), look.trim);
        EXPECT_EQ(h->number(), look.PlateNumber());
        const auto shown = ActiveParts(*skin);
        if (look.hat == HatKind::None) {
            EXPECT_TRUE(shown.empty());
        } else {
            // Must be an ASSERT, because shown[0] is read next and the list could be empty.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], "Hat_" + std::string(SkinLooks::HatName(look.hat)));
            hats.insert(shown[0]);
        }
    }
    // The set holds distinct names, so a hat worn by two skins counts once here.
    EXPECT_GE(hats.size(), 8u) << "the skins are told apart by their hats";
    size_t withHat = 0;
    for (const SkinLook& look : SkinLooks::All())
        withHat += look.hat != HatKind::None ? 1 : 0;
    // By now every look has been equipped, so a hat rebuilt on each Equip, or built for a skin
    // without one, would make this list longer than the count.
    EXPECT_EQ(skin->AllParts().size(), withHat) << "one hat built per skin that has one, once";
}

TEST(CharacterSkins, AnIdWithoutAGroupShowsNoPartAndRandomSkinsNeedIdsFrom1000) {
    HeadlessEngine game;
    CharacterSkin* skin = SkinKit::SkinOf(Figure());
    skin->Equip(1008);
    ASSERT_EQ(ActiveParts(*skin).size(), 1u);
    // An id with no group still takes the current hat off; it does not leave the old look
    // standing.
    skin->Equip(4242);
    EXPECT_TRUE(ActiveParts(*skin).empty());
    EXPECT_EQ(skin->indexActiveSkin(), -1);

    // Both ids are above 1000, yet EquipRandom is expected to match neither of them and to leave
    // the active id at -1.
    skin->SetCharacterSkinGroups({Group(2000, HatKind::Cap), Group(2001, HatKind::Crown)});
    // Repeated because the pick is random: a single miss would prove little.
    for (int i = 0; i < 5; ++i) {
        skin->EquipRandom();
        EXPECT_TRUE(ActiveParts(*skin).empty());
        EXPECT_EQ(skin->activeSkinId(), -1);
    }
    skin->EquipSequence();  // the sequence walks the list whatever the ids
    // With two groups the walk lands on index 1 (2001) first, then wraps round to index 0 (2000).
    EXPECT_EQ(skin->activeSkinId(), 2001);
    skin->EquipSequence();
    EXPECT_EQ(skin->activeSkinId(), 2000);
    // Comparing the whole list also shows that the crown of 2001 went off when the cap came on.
    EXPECT_EQ(ActiveParts(*skin), std::vector<std::string>{"Hat_cap"});
}

// Sets up four kinds of figure before any frame runs, then lets a single frame apply their
// starting skins, so that deferred and immediate dressing can be told apart.
TEST(CharacterSkins, WhenItFirstRunsAFigureTakesItsDefaultRandomOrChosenSkin) {
    HeadlessEngine game;
    CharacterSkin* plain = SkinKit::SkinOf(Figure("Plain"));
    CharacterSkin* chosen = SkinKit::Dress(Figure("Chosen"), 1006);
    CharacterSkin* grey = SkinKit::SkinOf(Figure("Grey"));
    // Has to be set before the first frame, which is when the figure turns grey.
    grey->SetGrayOnStart(true);
    std::vector<CharacterSkin*> crowd;
    // Forty draws make it very unlikely that fewer than six different skins turn up, so the check
    // at the end needs no scripted random numbers.
    for (int i = 0; i < 40; ++i)
        crowd.push_back(SkinKit::DressRandom(Figure("Crowd")));
    EXPECT_EQ(plain->activeSkinId(), -1) << "nothing before the first frame";
    game.RunFrames(1);

    EXPECT_EQ(plain->activeSkinId(), 1004);
    EXPECT_EQ(chosen->activeSkinId(), 1006) << "a skin put on before the first frame is kept";
    EXPECT_TRUE(grey->isGray());
    std::set<int32_t> used;
    for (CharacterSkin* c : crowd) {
        const SkinLook* look = SkinLooks::Find(c->activeSkinId());
        // The ASSERT ends the test before look->top is read through a null pointer when an id is
        // not in the catalogue.
        ASSERT_NE(look, nullptr) << "a crowd wears catalogue skins only";
        EXPECT_EQ(c->GetComponent<Humanoid>()->GetColor(HumanoidSlot::Top), look->top);
        used.insert(look->id);
    }
    EXPECT_GE(used.size(), 6u);
}

// Materials are compared by pointer, so going back must restore the very same Material objects; a
// copy with equal colours would fail.
TEST(CharacterSkins, TheDeadGoGreyAndTheRevivedTakeTheirOwnMaterialsBack) {
    HeadlessEngine game;
    Humanoid* h = Figure();
    CharacterSkin* skin = SkinKit::SkinOf(h);
    skin->ToGrayMaterial();  // before any skin is shown: nothing
    for (MeshRenderer* r : Renderers(h))
        EXPECT_NE(r->materials.front(), skin->_grayMat);

    skin->Equip(1008);  // a crown
    // Recorded after Equip, so the skin is already on. The shared pointers keep the old materials
    // alive, so a new one cannot turn up at the same address and pass by chance.
    std::map<MeshRenderer*, std::shared_ptr<Material>> own;
    for (MeshRenderer* r : Renderers(h))
        own[r] = r->materials.front();
    skin->ToGrayMaterial();
    for (MeshRenderer* r : Renderers(h)) {
        if (!r->gameObject()->activeInHierarchy()) continue;  // hats of other skins
        EXPECT_EQ(r->materials.front(), skin->_grayMat) << r->gameObject()->name;
    }
    skin->ToDefaultMaterial();
    for (MeshRenderer* r : Renderers(h))
        EXPECT_EQ(r->materials.front(), own[r]) << r->gameObject()->name;
    // The slot colour has survived the trip through grey, so the swap did not write over it.
    EXPECT_EQ(h->GetColor(HumanoidSlot::Top), SkinLooks::Find(1008)->top);

    // A new skin on a grey figure shows in its own colours; the old hat is not left grey.
    skin->ToGrayMaterial();
    // ToDefaultMaterial is not called in between: Equip alone has to clear the grey, also on the
    // crown of 1008 that it switches off.
    skin->Equip(1002);
    EXPECT_FALSE(skin->isGray());
    for (MeshRenderer* r : Renderers(h))
        EXPECT_NE(r->materials.front(), skin->_grayMat) << r->gameObject()->name;
}

TEST(CharacterSkins, ThePlayersFigureFollowsTheEquippedSkinWhileEnabled) {
    HeadlessEngine game;
    // Comes first because the lines below use DataManager::I() without a null check.
    SceneKit::EnsurePersistentManagers();
    // The selection is stored before DressPlayer, which reads it while dressing the figure.
    DataManager::I()->GameData.IDSkinPlayerSelected = 1003;
    CharacterSkin* player = SkinKit::DressPlayer(Figure("Player"));
    EXPECT_EQ(player->activeSkinId(), 1003) << "dressed at once";
    game.RunFrames(1);
    EXPECT_EQ(player->activeSkinId(), 1003) << "the first frame does not put a default on the player";
    // No frame runs between the event and the check, so the change must happen inside the event
    // call.
    EventManager::PlayerSaveSkin(1005);
    EXPECT_EQ(player->activeSkinId(), 1005);
    // While disabled the skin ignores the event, so 1005 stays on.
    player->SetEnabled(false);
    EventManager::PlayerSaveSkin(1001);
    EXPECT_EQ(player->activeSkinId(), 1005);
    // Written straight into the saved data with no event raised, so only the enabling below can
    // pick up 1007.
    DataManager::I()->GameData.IDSkinPlayerSelected = 1007;
    player->SetEnabled(true);
    EXPECT_EQ(player->activeSkinId(), 1007) << "enabling puts the equipped skin on";
}

TEST(PlayerHat, PreviewsTheSelectedSkinsHatAndGoesBackWhenTheShopCloses) {
    HeadlessEngine game;
    SceneKit::EnsurePersistentManagers();
    DataManager::I()->GameData.IDSkinPlayerSelected = 1001;
    Humanoid* h = Figure("Player");
    CharacterSkin* skin = SkinKit::DressPlayer(h);
    // DressPlayer is expected to attach the PlayerHat as well; the test does not add one itself.
    PlayerHat* hat = h->GetComponent<PlayerHat>();
    ASSERT_NE(hat, nullptr);
    game.RunFrames(1);
    EXPECT_EQ(ActiveParts(*skin), std::vector<std::string>{"Hat_cap"});
    // Ids 1000, 999 and 1500 must clear the preview rather than keep the hat before them, and 1011
    // at the end shows that previews still work afterwards.
    const struct {
        int32_t id;
        std::vector<std::string> shown;
    } previews[] = {{1009, {"Hat_tophat"}}, {1000, {}}, {999, {}}, {1500, {}}, {1011, {"Hat_halo"}}};
    for (const auto& p : previews) {
        EventManager::PlayerChangeHat(p.id);
        // An exact match of the list means the equipped cap is hidden while another hat is
        // previewed.
        EXPECT_EQ(ActiveParts(*skin), p.shown) << p.id;
    }
    EventManager::CloseShop();
    EXPECT_EQ(ActiveParts(*skin), std::vector<std::string>{"Hat_cap"});
    // The previews changed hats only: the active skin is still the equipped one.
    EXPECT_EQ(skin->activeSkinId(), 1001);
}

TEST(RandomHats, NineFiguresInTenGetAHatAndRandomObjectsShowExactlyOne) {
    HeadlessEngine game;
    // The first draw decides whether there is a hat and the second which one. A draw of 0.05 gives
    // none and needs no second number; 0.0 picks index 0, and 0.99 of nine hats is 8.91, so index
    // 8.
    const struct {
        std::vector<double> draws;
        int hatShown;  // -1: none
    } cases[] = {{{0.05}, -1}, {{0.5, 0.0}, 0}, {{0.95, 0.99}, 8}};
    for (const auto& c : cases) {
        Humanoid* h = Figure();
        RandomHat* hats = SkinKit::AddRandomHats(h, Color::Red(), Color::White());
        ASSERT_EQ(hats->_allHats.size(), 9u);
        // Scripted before the frame, because the figure draws its hat when it first runs.
        Random::Script(c.draws);
        game.RunFrames(1);
        for (size_t i = 0; i < hats->_allHats.size(); ++i)
            EXPECT_EQ(hats->_allHats[i]->activeSelf(), static_cast<int>(i) == c.hatShown) << i;
    }
    // Ends the scripted draws so that the RandomObject below uses ordinary ones.
    Random::ClearScript();

    GameObject* holder = GameObject::Create("Decor");
    RandomObject* decor = holder->AddComponent<RandomObject>();
    // The items can be added after the component, since the choice is made in the frame that
    // follows.
    for (int i = 0; i < 4; ++i)
        decor->_allObjects.emplace_back(GameObject::Create("Item", holder->transform()));
    game.RunFrames(1);
    // Which item wins is left to chance, so only the number shown is checked.
    int shown = 0;
    for (const auto& o : decor->_allObjects)
        shown += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST(EnemySkins, GreyOnStartAndBackToTheMaterialsCapturedAtCreation) {
    HeadlessEngine game;
    GameObject* enemy = GameObject::Create("Doll");
    std::vector<std::shared_ptr<Material>> own;
    for (const char* part : {"Body", "Head"}) {
        GameObject* g = GameObject::Create(part, enemy->transform());
        g->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Sphere);
        // Both parts are red but have separate materials, so the pointer checks at the end would
        // notice a swap between them.
        own.push_back(Material::Create(Color::Red()));
        g->AddComponent<MeshRenderer>()->SetMaterial(own.back());
    }
    // Added after the parts: the list of meshes is already filled right here, before any frame, so
    // a part made later would be missing from it.
    EnemySkin* skin = enemy->AddComponent<EnemySkin>();
    skin->grayOnStart = true;
    ASSERT_EQ(skin->skinMeshs.size(), 2u);
    game.RunFrames(1);
    for (const auto& r : skin->skinMeshs)
        EXPECT_EQ(r->materials.front(), skin->grayMat);
    skin->ToDefaultMaterial();
    // Relies on skinMeshs keeping the order in which the parts were created.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(skin->skinMeshs[i]->materials.front(), own[i]);
}

TEST(SkinLooks, MalformedEntriesKeepTheirDefaultsWithAWarning) {
    HeadlessEngine game;
    // Each bad value fails in its own way: a colour with five digits, a component of 2, an unknown
    // hat name and a bool for the number. Only id and trim are well formed.
    const SkinLook l = SkinLooks::FromJson(Json::parse(
        R"({"id": 1100, "top": "#12345", "trousers": [0.5, 0.5, 2], "trim": "#FF0000", "hat": "sombrero", "number": true})"));
    const SkinLook defaults;
    EXPECT_EQ(l.id, 1100);
    EXPECT_EQ(l.top, defaults.top);
    // The top itself fell back to its default, so that is the colour the trousers follow.
    EXPECT_EQ(l.trousers, defaults.top) << "trousers follow the top when they cannot be read";
    EXPECT_EQ(l.trim, Color::Red());
    EXPECT_EQ(l.hat, HatKind::None);
    EXPECT_EQ(l.number, defaults.number);
    // A warning has to name the bad key or, for the hat, the rejected value.
    for (const char* key : {"\"top\"", "\"trousers\"", "sombrero", "\"number\""})
        EXPECT_TRUE(game.log().Contains(LogLevel::Warning, key)) << key;

    // Leading zeros drop out (067 gives 67), other characters are skipped (No.7 gives 7), an empty
    // text gives -1, and of six digits the last four are kept (123456 gives 3456).
    const struct {
        const char* number;
        int plate;
    } plates[] = {{"067", 67}, {"456", 456}, {"", -1}, {"No.7", 7}, {"123456", 3456}};
    SkinLook look;
    for (const auto& p : plates) {
        look.number = p.number;
        EXPECT_EQ(look.PlateNumber(), p.plate) << p.number;
    }
}

TEST(SkinIcons, TheIconShowsTheTracksuitColourAroundAWhitePlateOnAClearGround) {
    HeadlessEngine game;
    const SkinLook* look = SkinLooks::Find(1004);
    ASSERT_NE(look, nullptr);
    auto icon = SkinIcon::Draw(*look, 100);  // one pixel per design unit
    const Texture2D& tex = *icon->texture;
    // A tolerance of 0.02 is about five steps of an 8-bit channel. Alpha is not compared.
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    EXPECT_TRUE(near(tex.GetPixel(34, 60), look->top)) << "the top beside the plate";
    EXPECT_TRUE(near(tex.GetPixel(58, 45), Color{0.97f, 0.97f, 0.97f, 1})) << "the plate";
    // The leg is sampled at y 20 and the top at y 60, so y grows upwards from the bottom edge.
    EXPECT_TRUE(near(tex.GetPixel(45, 20), look->trousers)) << "a trouser leg";
    // Alpha is compared exactly: the ground has to be fully clear, not just faint.
    EXPECT_EQ(tex.GetPixel(2, 2).a, 0.0f);
    EXPECT_EQ(tex.GetPixel(97, 60).a, 0.0f);
    EXPECT_EQ(SkinIcon::For(1004), SkinIcon::For(1004)) << "drawn once";
}
