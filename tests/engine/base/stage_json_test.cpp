// Authored values with safe fallbacks, and one field list serving reading, the defaults and the key check.
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks what settings come out of authored JSON when parts of it are wrong. StageJson getters
// take a default and, for numbers, a range; an unusable value gives the default and logs a warning
// with the document name and the key's path. The sample structs state their members in Fields,
// which ReadFields, DumpFields and UnknownKeys all work from. A LogCapture has to exist before the
// read whose warnings are counted. Parse unwraps its result unchecked, so its text must be
// well-formed JSON.
Json Parse(const char* text) {
    return JsonUtil::Parse(text).value();
}

TEST(StageJson, BadValuesWarnOnceAndKeepTheDefault) {
    LogCapture log;
    const StageJson j(
        Parse(R"({"speed": "fast", "count": 500, "range": [3, 1], "pos": [1, 2], "pair": [1, 99],
        "tint": "#12345G", "ok": 2.5, "huge": 18446744073709551615,
        "list": [[1, 2, 3], "x", [4, 5, 6]], "names": ["a", 3, "b"], "inner": {"deep": "no"}})"),
        "test.json");
    struct Case {
        const char* key;
        float got;
        float want;
    };
    // Each getter runs while this table is built, so the warnings are already logged when the loop
    // starts. An out-of-range number is replaced, not clamped: 500 against 0 to 200 gives the
    // default 10, not 200.
    const Case cases[] = {
        {"speed", j.Float("speed", 4, 0, 10), 4},                       // wrong type
        {"count", static_cast<float>(j.Int("count", 10, 0, 200)), 10},  // out of range
        {"huge", static_cast<float>(j.Int("huge", 10, 0, 200)), 10},    // beyond 64 bits signed
        {"range", j.Range("range", {1, 2}, 0, 9).y, 2},                 // min above max
        {"pos", j.Vec3("pos", {7, 7, 7}).x, 7},
        {"pair", j.Pair("pair", {5, 6}, 0, 10).y, 6},
        {"tint", j.Colour("tint", Color::Red()).r, 1},
        {"ok", j.Float("ok", 0, 0, 10), 2.5f},
        {"missing", j.Float("missing", 9, 0, 10), 9},
        {"inner.deep", j.Object("inner").Float("deep", 1, 0, 2), 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.want) << c.key;
    // Only the bad entry of a list is dropped: "x" goes and the two triples around it stay.
    EXPECT_EQ(j.Vec3List("list", {}).size(), 2u);
    EXPECT_EQ(j.Strings("names", {}), (std::vector<std::string>{"a", "b"}));
    for (const char* key : {"'speed'", "'count'", "'huge'", "'range'", "'pos'", "'pair'", "'tint'",
                            "'list[1]'", "'names[1]'", "'inner.deep'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("test.json: ") + key)) << key;
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "'ok'"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "'missing'"));

    log.Clear();
    // A file that cannot be read still gives a usable object; asking it for a missing key adds no
    // second warning.
    const StageJson unreadable = StageJson::Load("no/such/file.json");
    EXPECT_FLOAT_EQ(unreadable.Float("x", 3, 0, 5), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no/such/file.json"));
}

}  // namespace

// A definition of every kind of member a field list can name.
namespace sample {

struct Inner {
    float speed = 2;
    Vector2 zone{0.2f, 0.4f};
};

struct Item {
    std::string name = "item";
    int count = 1;
};

struct Def {
    int lives = 3;
    bool loop = false;
    Color tint{1, 0, 0, 1};
    Vector3 at{1, 2, 3};
    Vector2 spread{1, 1};
    std::vector<std::string> tags{"a"};
    std::vector<Vector3> spots{{0, 0, 0}};
    Inner inner;
    // Starts with one entry, so a read that appended instead of replacing would leave two and fail
    // the size check.
    std::vector<Item> items{Item{}};
    /// Read by hand: whole numbers, each at least 1.
    std::vector<int> lanes{2, 2};
};

void Fields(Inner& d, FieldVisitor& v) {
    v("speed", d.speed, 0, 10);
    v.Range("zone", d.zone, 0, 1);
}

// The numbers after a member are its allowed range. The value already in the member is the
// fallback, so a Def must hold its defaults when it is read into.
void Fields(Def& d, FieldVisitor& v) {
    v("lives", d.lives, 1, 9);
    v("loop", d.loop);
    v("tint", d.tint);
    v("at", d.at);
    v("spread", d.spread, 0, 5);
    v("tags", d.tags);
    v("spots", d.spots);
    v.Object("inner", d.inner);
    // The first function lists an item's fields; the second looks at the item's JSON and decides
    // whether it is kept. Note logs under the item's own path, as in "'items[0]' has no name".
    v.List(
        "items", d.items,
        [](Item& item, FieldVisitor& iv) {
            iv("name", item.name);
            iv("count", item.count, 0, 100);
        },
        [](const StageJson& item) {
            if (item.Has("name")) return true;
            item.Note("has no name; left out");
            return false;
        });
    // Custom takes a reader and a writer, so a member with its own rules still takes part in both
    // reading and dumping.
    v.Custom(
        "lanes",
        [&d](const StageJson& j, const Json& lanes) {
            // Returning before clear() keeps the default lanes.
            if (!lanes.is_array()) return j.Warn("lanes", "is not a list");
            d.lanes.clear();
            // Each entry keeps its place: [3, 0] becomes {3, 1}, and an entry that is not a whole
            // number also becomes 1.
            for (const Json& n : lanes)
                d.lanes.push_back(n.is_number_integer() ? std::max(1, n.get<int>()) : 1);
        },
        [&d] { return Json(d.lanes); });
}

}  // namespace sample

namespace {

TEST(FieldList, ReadsEveryKindOfMemberAndWarnsAboutWhatItCannotUse) {
    struct Case {
        const char* json;
        const char* warning;  // null: none at all
        std::function<void(const sample::Def&)> check;
    };
    const sample::Def d;
    const Case cases[] = {
        {R"({"lives": 5, "loop": true, "tint": "#00FF00", "at": [4, 5, 6], "spread": [2, 3], "tags": ["x", "y"],
             "spots": [], "inner": {"speed": 7, "zone": [0.1, 0.9]}, "items": [{"name": "b", "count": 4}],
             "lanes": [3, 0], "about": "notes for authors are not settings", "_comment": "nor is this"})",
         nullptr,
         [](const sample::Def& r) {
             EXPECT_EQ(r.lives, 5);
             EXPECT_TRUE(r.loop);
             EXPECT_EQ(r.tint, (Color{0, 1, 0, 1}));
             EXPECT_EQ(r.at, Vector3(4, 5, 6));
             EXPECT_EQ(r.spread, Vector2(2, 3));
             EXPECT_EQ(r.tags, (std::vector<std::string>{"x", "y"}));
             EXPECT_TRUE(r.spots.empty());
             EXPECT_FLOAT_EQ(r.inner.speed, 7);
             EXPECT_EQ(r.inner.zone, Vector2(0.1f, 0.9f));
             ASSERT_EQ(r.items.size(), 1u);
             EXPECT_EQ(r.items[0].name, "b");
             EXPECT_EQ(r.items[0].count, 4);
             EXPECT_EQ(r.lanes, (std::vector<int>{3, 1}));
         }},
        {R"({"lives": 12})", "'lives' 12 is outside 1..9; using 3",
         [&](const sample::Def& r) { EXPECT_EQ(r.lives, d.lives); }},
        {R"({"inner": {"zone": [0.9, 0.1]}})", "'inner.zone'",
         [&](const sample::Def& r) { EXPECT_EQ(r.inner.zone, d.inner.zone); }},
        {R"({"inner": 4})", "'inner' is not an object",
         [&](const sample::Def& r) { EXPECT_FLOAT_EQ(r.inner.speed, d.inner.speed); }},
        {R"({"items": [{"count": 2}, 5, {"name": "c", "count": -1}]})", "'items[0]' has no name",
         [](const sample::Def& r) {
             ASSERT_EQ(r.items.size(), 1u) << "the unnamed item and the number are left out";
             EXPECT_EQ(r.items[0].name, "c");
             // -1 is outside 0 to 100, so the count falls back to Item's own default while the
             // item stays.
             EXPECT_EQ(r.items[0].count, 1);
         }},
        {R"({"items": {"name": "c"}})", "'items' is not a list",
         [&](const sample::Def& r) { EXPECT_EQ(r.items.size(), d.items.size()); }},
        {R"({"lanes": "two"})", "'lanes' is not a list",
         [&](const sample::Def& r) { EXPECT_EQ(r.lanes, d.lanes); }},
        {R"({"livez": 4})", "test.json: unknown setting 'livez'; ignored",
         [&](const sample::Def& r) { EXPECT_EQ(r.lives, d.lives); }},
        {R"({"inner": {"sped": 4}, "items": [{"name": "a", "colour": 1}]})",
         "unknown setting 'sped' in 'inner'", [](const sample::Def&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        sample::Def read;
        ReadFields(StageJson(Parse(c.json), "test.json"), read);
        if (c.warning)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        else
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        c.check(read);
    }
}

TEST(StageJson, AListLeftEmptyKeepsOneDefaultEntryAndSaysSo) {
    const StageJson j(Parse(R"({"stages": {"inner": []}})"), "test.json");
    const StageJson inner = j.Object("stages");
    // The JSON list is empty in both rounds, so the outcome hangs on the vector passed in: when it
    // is empty, one entry is added and a warning logged; with two entries, nothing changes.
    for (int given : {0, 2}) {
        SCOPED_TRACE(given);
        LogCapture log;
        std::vector<int> list(static_cast<size_t>(given), 7);
        inner.KeepOne("inner", list, "holds nothing; one default is played");
        EXPECT_EQ(list.size(), given == 0 ? 1u : 2u);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "test.json: 'stages.inner' holds nothing"), given == 0);
    }
}

TEST(FieldList, NamesTheKeysItDoesNotKnowWithTheirPaths) {
    const StageJson j(Parse(R"({"lives": 1, "livez": 2, "notes": "x", "inner": {"sped": 1, "speed": 1},
        "items": [{"name": "a"}, {"name": "b", "cuont": 3}], "extra": {"deep": 1}})"),
                      "test.json");
    // The unknown object "extra" is reported once by its own key, not as extra.deep, and "notes"
    // is exempt. The comparison is ordered, so unknown keys inside known members must come before
    // those at the top.
    EXPECT_EQ(UnknownKeys(j, sample::Def{}),
              (std::vector<std::string>{"inner.sped", "items[1].cuont", "livez", "extra"}));
    EXPECT_TRUE(UnknownKeys(StageJson(DumpFields(sample::Def{}), "dump"), sample::Def{}).empty());
}

TEST(FieldList, TheDumpOfTheDefaultsReadsBackToTheSameValues) {
    sample::Def changed;
    changed.lives = 7;
    changed.tint = {0.2f, 0.4f, 0.6f, 0.5f};
    changed.items = {{"x", 3}, {"y", 0}};
    changed.lanes = {4};
    changed.inner.zone = {0.5f, 0.75f};
    const Json dump = DumpFields(changed);
    EXPECT_EQ(dump["inner"]["zone"], Json::array({0.5f, 0.75f}));
    // Each channel is scaled to 0..255 and written in hex: 0.2 * 255 = 51 = 0x33, and the alpha
    // 0.5 gives 127.5, rounded up to 128 = 0x80.
    EXPECT_EQ(dump["tint"], "#33669980");
    EXPECT_EQ(dump["items"].size(), 2u);

    LogCapture log;
    sample::Def read;
    ReadFields(StageJson(dump, "dump"), read);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Dumps are compared, not structs, since the hex colour loses precision: alpha 0.5 comes back
    // as 128/255, about 0.502, which dumps to the same text.
    EXPECT_EQ(DumpFields(read), dump);
}

}  // namespace
