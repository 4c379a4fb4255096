/*
 * Feeds JSON held in strings to the content loader and checks what comes out: assets in a
 * registry, object trees built from prefabs, whole scenes, and the error text for malformed input.
 * The test types declare their JSON keys and rules through FieldList, and the fixture registers
 * them under the names that the "type" values in the JSON use. Data goes from ContentFile text
 * through LoadAssets into the registry; Instantiate and LoadScene then build objects in the scene
 * from it, so the assets have to be loaded first. A refused load must leave the registry, and a
 * refused scene the object list, as it was before the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/EngineTypes.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Asset;
using engine::AssetRegistry;
using engine::Color;
using engine::Component;
using engine::ContentError;
using engine::ContentFile;
using engine::ContentLoader;
using engine::FieldList;
using engine::GameObject;
using engine::Prefab;
using engine::Quat;
using engine::Ref;
using engine::SceneRequirement;
using engine::Vec2;
using engine::Vec3;

// The name list passed to AddEnum in Item carries no values, so its strings pair with these
// enumerators by position. Keep both in the same order: "High" in the JSON has to arrive as
// Grade::High.
enum class Grade { Low, Mid, High };

// Carries a field of each value kind the tests read from JSON: numbers, text, vectors, a colour,
// an enum and lists. The defaults are part of the test data, because an asset that leaves a key
// out is expected to keep them.
class Item : public Asset {
public:
    int price = 3;
    float weight = 0.5f;
    bool stackable = true;
    std::string label = "item";
    Vec2 size{1.0f, 1.0f};
    Vec3 offset{0.0f, 0.0f, 1.0f};
    Color tint;
    Grade grade = Grade::Mid;
    std::vector<std::string> tags{"default"};
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<bool> flags;
    // The two scale defaults take part in the cross-field check even when the JSON gives just one
    // of them. With maxScale 0.25 alone the load fails against the 0.5 here, and with minScale 3
    // alone against the 2.0 below, and the expected messages quote these numbers.
    float minScale = 0.5f;
    float maxScale = 2.0f;
    // Has to differ between assets across the files of one load when it is filled in. Items that
    // leave it out do not clash, which is why the three entries of ItemsJson load together.
    std::string saveId;

    static void DeclareFields(FieldList<Item>& fields) {
        // A rule applies to the field added just before it, so moving an Add call can hand a rule
        // to another field. On lists and vectors the rule is checked per element: counts [0, 9,
        // 10, -1] is refused at counts[2] and counts[3], while 0 and 9 pass because Between
        // includes both ends. Above(0) refuses a weight of 0, whereas AtLeast(0) lets a size
        // component of 0 through. NotBelow names the other field by its JSON key, not by its
        // member.
        fields.Add("price", &Item::price)
            .Add("weight", &Item::weight)
            .Above(0)
            .Add("stackable", &Item::stackable)
            .Add("label", &Item::label)
            .Add("size", &Item::size)
            .AtLeast(0)
            .Add("offset", &Item::offset)
            .NotZero()
            .Add("saveId", &Item::saveId)
            .UniqueAcrossAssets()
            .Add("tint", &Item::tint)
            .AddEnum("grade", &Item::grade, {"Low", "Mid", "High"})
            .Add("tags", &Item::tags)
            .Unique()
            .Add("counts", &Item::counts)
            .Between(0, 9)
            .Add("minScale", &Item::minScale)
            .AtLeast(0.01)
            .Add("maxScale", &Item::maxScale)
            .NotBelow("minScale")
            .Add("weights", &Item::weights)
            .Add("flags", &Item::flags);
    }
};

// A plain record rather than an asset: it has no id and exists just inside a list of its owner.
// Slot and Gauge both hold lists of it, so it is reached at different depths.
struct Part {
    std::string label;
    int count = 1;
    // Points at the registry's own object, not at a copy; the tests compare it with the result of
    // Find. It stays null when the JSON gives no item.
    const Item* item = nullptr;

    static void DeclareFields(FieldList<Part>& fields) {
        // The default count of 1 meets its own minimum, so a part that leaves the key out still
        // loads; a given 0 is refused.
        fields.Add("label", &Part::label).Add("count", &Part::count).AtLeast(1).Add("item", &Part::item);
    }
};

// Adds a second level of nesting, so an error inside it has to report the full route, as in
// "slots[0].parts[1].item".
struct Slot {
    std::string label;
    std::vector<Part> parts;

    static void DeclareFields(FieldList<Slot>& fields) {
        fields.Add("label", &Slot::label).Add("parts", &Slot::parts);
    }
};

class Kit : public Asset {
public:
    const Item* main = nullptr;
    std::vector<const Item*> extras;
    // One default entry shows whether an authored list replaces or extends it: KitsJson gives two
    // slots, and the result must have 2, not 3. It also lets a kit without a "slots" key pass
    // NotEmpty.
    std::vector<Slot> slots{Slot{"placeholder", {}}};
    const Prefab* look = nullptr;

    static void DeclareFields(FieldList<Kit>& fields) {
        // Unique with a key list compares records by the named keys, so two slots labelled "s"
        // clash whatever else they hold. The plain Unique on Item's tags compares whole values
        // instead.
        fields.Add("main", &Kit::main)
            .Add("extras", &Kit::extras)
            .Add("slots", &Kit::slots)
            .NotEmpty()
            .Unique({"label"})
            .Add("look", &Kit::look);
    }

    // Checks a rule that spans two fields and so cannot be tied to either one. Its text is
    // reported at the asset's own path, "assets[0]", without a field name. A kit whose main names
    // an unknown item is expected to yield just the unknown-asset error, so this check must not
    // add a second one after a failed reference.
    bool FinishLoading(std::string& error) override {
        if (!main && extras.empty()) {
            error = "a kit needs at least one item";
            return false;
        }
        return true;
    }
};

// A minimal component that serves as the target of references and as something a scene can be
// required to contain. The authored values differ from the default 0, so a value that was not read
// shows up.
class Marker : public Component {
public:
    int value = 0;

    static void DeclareFields(FieldList<Marker>& fields) { fields.Add("value", &Marker::value); }
};

// Points at parts of its own object tree and remembers what its Awake saw.
class Gauge : public Component {
public:
    float level = 0.25f;
    std::string label = "gauge";
    const Item* item = nullptr;
    Ref<Marker> marker;
    // Typed as the base class while the prefab holds a SpriteRenderer, so resolving it has to
    // accept a derived component on the named object.
    Ref<engine::Renderer> visual;
    // Refers to an object rather than a component. The path "." in PrefabsJson stands for the
    // object that owns this gauge.
    Ref<GameObject> anchor;
    std::vector<Part> parts;

    // Stays at -1 until Awake runs. No authored level is negative, so -1 tells "not awake yet"
    // apart from "woke with the wrong value".
    float levelAtAwake = -1.0f;
    Marker* markerAtAwake = nullptr;

    static void DeclareFields(FieldList<Gauge>& fields) {
        // The two members filled in by Awake are left out of this list, so the JSON cannot set
        // them and what they hold comes from Awake alone.
        fields.Add("level", &Gauge::level)
            .Add("label", &Gauge::label)
            .Add("item", &Gauge::item)
            .Add("marker", &Gauge::marker)
            .Add("visual", &Gauge::visual)
            .Add("anchor", &Gauge::anchor)
            .Add("parts", &Gauge::parts);
    }

protected:
    void Awake() override {
        // Copies the values at the moment of the call instead of reading them later. Were Awake to
        // run before the fields and references were filled in, the copies would keep the default
        // 0.25 and a null marker, and the tests would see it.
        levelAtAwake = level;
        markerAtAwake = marker.Get();
    }
};

// The three items cover different things: "plain" gives nothing beyond its id, "bolt" sets a
// non-default value for most fields, and "nut" uses the array form of a colour with the alpha left
// out.
const char* ItemsJson = R"({"assets": [
    {"type": "Item", "id": "plain"},
    {"type": "Item", "id": "bolt", "name": "Steel bolt", "price": -7, "weight": 2, "stackable": false,
     "label": "Bolt", "size": [0.5, 0.25], "offset": [1, 2, 3], "tint": "#FF800040", "grade": "High",
     "tags": ["metal", "small"], "counts": [1, 2], "weights": [0.5], "flags": [true, false]},
    {"type": "Item", "id": "nut", "tint": [0, 0.5, 1]}
]})";

// The kit refers to items and to a prefab that live in other files. Its second part gives just a
// count and its second slot just a label, so defaults are also tested inside nested records.
const char* KitsJson = R"({"assets": [
    {"type": "Kit", "id": "bolt", "main": "bolt", "extras": ["nut", "plain"], "look": "gauge",
     "slots": [{"label": "top", "parts": [{"label": "a", "item": "nut"}, {"count": 4}]}, {"label": "empty"}]}
]})";

// The template: a Gauge on the root pointing into its children, a sprite and a marker below.
const char* PrefabsJson = R"({"assets": [
    {"type": "Prefab", "id": "gauge", "root": {
        "name": "Gauge", "position": [9, 9, 0], "rotation": 45, "scale": [2, 2, 1],
        "components": [{"type": "Gauge", "level": 0.75, "marker": "Visual/Tip", "visual": "Visual",
                        "anchor": ".", "item": "bolt", "parts": [{"label": "p", "item": "nut"}]}],
        "children": [{"name": "Visual", "position": [0, 1, 0],
                      "components": [{"type": "SpriteRenderer", "color": "#FF000080", "size": [2, 1]}],
                      "children": [{"name": "Tip", "tag": "tip", "active": false,
                                    "components": [{"type": "Marker", "value": 7}]}]}]}}
]})";

// Puts one error on a line, with a newline after the last one too, and gives an empty text for no
// errors. Some tests compare this text whole, so a change to the format breaks their expected
// strings.
std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& e : errors) {
        text += e.ToString() + "\n";
    }
    return text;
}

// The test framework builds a fresh fixture for each test, so the registry and error list start
// out empty in each one. The scene and the harness come from SceneFixture.
class ContentTest : public testing_support::SceneFixture {
protected:
    // Runs once per suite, and the three aliases of this class below make three suites. In a run
    // of the whole program the same names are therefore registered again, and registration has to
    // accept that.
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        engine::AssetTypes::Register<Item>("Item");
        engine::AssetTypes::Register<Kit>("Kit");
        engine::ComponentTypes::Register<Marker>("Marker");
        engine::ComponentTypes::Register<Gauge>("Gauge");
    }

    // Loads into the fixture's registry and adds problems to its error list. Tests that expect a
    // failure clear the list first, so that the errors they count belong to that one call.
    bool Load(const std::vector<ContentFile>& files) {
        return ContentLoader::LoadAssets(files, assets, errors);
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. That return ends
    // this helper, not the test that called it; the failure is still recorded, with the collected
    // errors in its message.
    void LoadAll() {
        ASSERT_TRUE(Load({{"items.json", ItemsJson}, {"kits.json", KitsJson}, {"prefabs.json", PrefabsJson}}))
            << Describe(errors);
    }

    AssetRegistry assets;
    std::vector<ContentError> errors;
};

using ContentAssetsTest = ContentTest;

TEST_F(ContentAssetsTest, MissingKeysKeepDefaultsAndEveryValueFormReads) {
    ASSERT_TRUE(Load({{"items.json", ItemsJson}})) << Describe(errors);
    // Find gives a pointer, which is dereferenced without a check here; the ASSERT on the load
    // above is what keeps a failed load from reaching this line.
    const Item& plain = *assets.Find<Item>("plain");
    EXPECT_EQ(plain.price, 3);
    EXPECT_EQ(plain.label, "item");
    EXPECT_EQ(plain.offset, (Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(plain.grade, Grade::Mid);
    EXPECT_EQ(plain.tags, std::vector<std::string>{"default"});
    // An asset without a "name" key goes by its id.
    EXPECT_EQ(plain.Name(), "plain");

    const Item& bolt = *assets.Find<Item>("bolt");
    EXPECT_EQ(bolt.Id(), "bolt");
    EXPECT_EQ(bolt.Name(), "Steel bolt");
    EXPECT_EQ(bolt.price, -7);
    EXPECT_FLOAT_EQ(bolt.weight, 2.0f);
    EXPECT_FALSE(bolt.stackable);
    EXPECT_EQ(bolt.label, "Bolt");
    EXPECT_EQ(bolt.size, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(bolt.offset, (Vec3{1.0f, 2.0f, 3.0f}));
    // The hex pairs of "#FF800040" are red, green, blue and alpha: FF is 255/255, 80 is 128/255,
    // 00 is 0 and 40 is 64/255. The expected value is written as the same divisions so that the
    // floats can match exactly.
    EXPECT_EQ(bolt.tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f}));
    EXPECT_EQ(bolt.grade, Grade::High);
    EXPECT_EQ(bolt.tags, (std::vector<std::string>{"metal", "small"}));
    EXPECT_EQ(bolt.counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(bolt.weights, std::vector<float>{0.5f});
    EXPECT_EQ(bolt.flags, (std::vector<bool>{true, false}));
    // Three components are enough in the array form; alpha then becomes 1.
    EXPECT_EQ(assets.Find<Item>("nut")->tint, (Color{0.0f, 0.5f, 1.0f, 1.0f}));

    // The order is that of the file, not of the ids: sorted by id, "bolt" would come first and
    // "plain" last.
    std::vector<const Item*> all = assets.All<Item>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Id(), "plain");
    EXPECT_EQ(all[2]->Id(), "nut");
    EXPECT_EQ(assets.SourceOf(bolt)->file, "items.json");
    // Indices in source paths count from zero, so the second entry of the file is assets[1].
    EXPECT_EQ(assets.SourceOf(bolt)->path, "assets[1]");
}

TEST_F(ContentAssetsTest, ReferencesAndNestedRecordsResolveInEitherFileOrder) {
    // In the second order the prefab and the kit come before the items they refer to. That works
    // only if references are resolved after the assets of all files have been read.
    std::vector<std::vector<ContentFile>> orders{
        {{"items.json", ItemsJson}, {"kits.json", KitsJson}, {"prefabs.json", PrefabsJson}},
        {{"prefabs.json", PrefabsJson}, {"kits.json", KitsJson}, {"items.json", ItemsJson}}};
    for (const auto& files : orders) {
        SCOPED_TRACE(files[0].name);
        // A new registry per order keeps the second pass from finding assets left by the first.
        AssetRegistry loaded;
        ASSERT_TRUE(ContentLoader::LoadAssets(files, loaded, errors)) << Describe(errors);
        // The kit and the item share an id: ids are unique per type only.
        const Kit& kit = *loaded.Find<Kit>("bolt");
        const Item* nut = loaded.Find<Item>("nut");
        // Compares addresses, not contents: the reference must be the very object the registry
        // hands out, and "bolt" must find the item although the kit has the same id.
        EXPECT_EQ(kit.main, loaded.Find<Item>("bolt"));
        EXPECT_EQ(kit.extras, (std::vector<const Item*>{nut, loaded.Find<Item>("plain")}));
        EXPECT_EQ(kit.look, loaded.Find<Prefab>("gauge"));
        // The authored list replaces the default slot.
        ASSERT_EQ(kit.slots.size(), 2u);
        EXPECT_EQ(kit.slots[0].label, "top");
        ASSERT_EQ(kit.slots[0].parts.size(), 2u);
        EXPECT_EQ(kit.slots[0].parts[0].item, nut);
        EXPECT_EQ(kit.slots[0].parts[1].count, 4);
        EXPECT_EQ(kit.slots[0].parts[1].item, nullptr);
        EXPECT_TRUE(kit.slots[1].parts.empty());
    }
}

// Each case is loaded over a registry that already holds one good load, which must survive.
struct BadAssets {
    // Printed with a failure by SCOPED_TRACE, to tell which row of the table it belongs to.
    const char* what;
    std::vector<ContentFile> files;
    // Compared by position as well as by count, so the order matters. Within one object the errors
    // follow the alphabetical order of the keys, not the order written in the JSON or in
    // DeclareFields: "size" is reported before "weight" though the weight is given first.
    std::vector<std::string> expected;  // each error's "file: path: message", or its start
};

// Runs a table of broken inputs. The files of a row are loaded as one set, and a fault in one of
// them must keep out the valid assets of the others too. References are looked up within that set:
// a kit naming "kept", which exists just in the earlier registry, is refused.
TEST_F(ContentAssetsTest, MalformedContentIsRefusedWithItsPlaceAndTheRegistryIsKept) {
    // MARKER stands without quotes, so a row can put in null or a quoted path; SPRITE already has
    // its quotes and takes a bare type name.
    const char* Template = R"({"type": "Prefab", "id": "p", "root": {"name": "Root",
        "components": [{"type": "Gauge", "marker": MARKER}],
        "children": [{"name": "Visual", "components": [{"type": "SPRITE"}]}]}})";
    auto prefab = [&](const std::string& marker, const std::string& sprite) {
        std::string text = Template;
        // The 6 is the length of the placeholder, the same for both words. A renamed placeholder
        // of another length would leave letters behind or eat into the JSON next to it.
        text.replace(text.find("MARKER"), 6, marker);
        text.replace(text.find("SPRITE"), 6, sprite);
        return ContentFile{"prefabs.json", "{\"assets\": [" + text + "]}"};
    };
    // Takes the entries without the brackets around them, so a row can list several separated by
    // commas, and their positions become the assets[n] in the expected errors.
    auto items = [](const std::string& entries) {
        return ContentFile{"items.json", "{\"assets\": [" + entries + "]}"};
    };
    auto kits = [](const std::string& entries) {
        return ContentFile{"kits.json", "{\"assets\": [" + entries + "]}"};
    };
    const std::string Bolt = R"({"type": "Item", "id": "bolt"})";
    // Spells out the path of the nesting error. The document object is level 1, the assets array
    // 2, the item 3 and its tags list 4, so tags followed by n times "[0]" is level 4 + n. With n
    // = 97 that is 101, the first level past the limit of 100.
    auto Repeat = [](const std::string& text, int times) {
        std::string repeated;
        for (int i = 0; i < times; ++i) {
            repeated += text;
        }
        return repeated;
    };
    const std::vector<BadAssets> cases{
        {"bad JSON",
         {{"items.json", "{\"assets\": [\n  {\"type\": \"Item\",\n   \"id\": \"a\" \"price\": 2}\n]}"}},
         {"items.json: line 3, column 20: syntax error"}},
        {"no assets array",
         {{"items.json", R"({"asset": []})"}},
         {"items.json: asset: unknown key \"asset\"", "items.json: missing \"assets\""}},
        {"wrong value types",
         {items(
             R"({"type": "Item", "id": "a", "price": "3", "size": [1], "stackable": 1, "tags": ["x", 2]})")},
         {"items.json: assets[0].price: expected an integer", "items.json: assets[0].size: expected [x, y]",
          "items.json: assets[0].stackable: expected true or false",
          "items.json: assets[0].tags[1]: expected a string"}},
        {"integers that do not fit",
         {items(
             R"({"type": "Item", "id": "a", "price": 2.5}, {"type": "Item", "id": "b", "counts": [1, 3000000000]})")},
         {"items.json: assets[0].price: expected an integer",
          "items.json: assets[1].counts[1]: integer out of range"}},
        {"bad colour and enum name",
         {items(R"({"type": "Item", "id": "a", "grade": "Top", "tint": [1, 0.5, 2]}, )"
                R"({"type": "Item", "id": "b", "tint": "#12345"})")},
         {"items.json: assets[0].grade: expected one of Low, Mid, High",
          "items.json: assets[0].tint: colour components run from 0 to 1",
          "items.json: assets[1].tint: expected \"#RRGGBB\" or \"#RRGGBBAA\""}},
        {"unknown field",
         {items(R"({"type": "Item", "id": "a", "prise": 2})")},
         {"items.json: assets[0].prise: unknown field \"prise\""}},
        {"unknown asset type",
         {items(R"({"type": "Itme", "id": "a"})")},
         {"items.json: assets[0].type: unknown asset type \"Itme\""}},
        {"unknown asset id in a nested record",
         {items(Bolt), kits(R"({"type": "Kit", "id": "k", "main": "bolt",
                                "slots": [{"parts": [{"item": "bolt"}, {"item": "bread"}]}]})")},
         {"kits.json: assets[0].slots[0].parts[1].item: unknown asset \"bread\" of type Item"}},
        {"an asset of another type",
         {kits(R"({"type": "Kit", "id": "k", "extras": ["k"]})")},
         {"kits.json: assets[0].extras[0]: unknown asset \"k\" of type Item"}},
        {"an id from the registry being replaced",
         {kits(R"({"type": "Kit", "id": "k", "main": "kept"})")},
         {"kits.json: assets[0].main: unknown asset \"kept\" of type Item"}},
        {"duplicate id across files",
         {items(Bolt), {"more.json", "{\"assets\": [" + Bolt + "]}"}},
         {"more.json: assets[0].id: duplicate id \"bolt\" (first defined in items.json: assets[0])"}},
        {"a number too large for a double",
         {items(R"({"type": "Item", "id": "a", "price": 1e999})")},
         {"items.json: assets[0].price: number out of range"}},
        {"numbers too large for a float",
         {items(R"({"type": "Item", "id": "a", "weight": 1e39, "size": [1, -1e39], "weights": [3.5e38]})")},
         {"items.json: assets[0].size[1]: number out of range for a float",
          "items.json: assets[0].weight: number out of range for a float",
          "items.json: assets[0].weights[0]: number out of range for a float"}},
        {"nesting deeper than the limit",
         {items(R"({"type": "Item", "id": "a", "tags": )" + std::string(20000, '[') + std::string(20000, ']') +
                "}")},
         {"items.json: assets[0].tags" + Repeat("[0]", 97) + ": nested deeper than 100 levels"}},
        {"numbers outside their declared range",
         {items(R"({"type": "Item", "id": "a", "weight": 0, "size": [0, -0.5], "counts": [0, 9, 10, -1]}, )"
                R"({"type": "Item", "id": "b", "weight": -2.5, "minScale": 0.005})"),
          kits(R"({"type": "Kit", "id": "k", "main": "a", "slots": [{"parts": [{"count": 0}]}]})")},
         {"items.json: assets[0].counts[2]: 10 is out of range (from 0 to 9)",
          "items.json: assets[0].counts[3]: -1 is out of range (from 0 to 9)",
          "items.json: assets[0].size[1]: -0.5 is out of range (at least 0)",
          "items.json: assets[0].weight: 0 is out of range (above 0)",
          "items.json: assets[1].minScale: 0.005 is out of range (at least 0.01)",
          "items.json: assets[1].weight: -2.5 is out of range (above 0)",
          "kits.json: assets[0].slots[0].parts[0].count: 0 is out of range (at least 1)"}},
        {"a maximum below its minimum, given or constructed",
         {items(R"({"type": "Item", "id": "a", "minScale": 1.5, "maxScale": 1}, )"
                R"({"type": "Item", "id": "b", "maxScale": 0.25}, {"type": "Item", "id": "c", "minScale": 3})")},
         {"items.json: assets[0].maxScale: 1.0 is below minScale (1.5)",
          "items.json: assets[1].maxScale: 0.25 is below minScale (0.5)",
          "items.json: assets[2].maxScale: 2.0 is below minScale (3.0)"}},
        {"a vector that must not be all zeros",
         {items(R"({"type": "Item", "id": "a", "offset": [0, 0, 0]}, {"type": "Item", "id": "b", "offset": [0, 0, 1e-9]})")},
         {"items.json: assets[0].offset: must not be all zeros"}},
        {"a save identifier shared by two assets, blank ones aside",
         {items(R"({"type": "Item", "id": "a", "saveId": "x"}, {"type": "Item", "id": "b", "saveId": ""}, )"
                R"({"type": "Item", "id": "c", "saveId": ""})"),
          {"more.json", R"({"assets": [{"type": "Item", "id": "d", "saveId": "x"}]})"}},
         {"more.json: assets[0].saveId: duplicate saveId \"x\" (first in items.json: assets[0].saveId)"}},
        {"an empty list that must hold an entry",
         {items(Bolt), kits(R"({"type": "Kit", "id": "k", "main": "bolt", "slots": []})")},
         {"kits.json: assets[0].slots: must not be empty"}},
        {"repeated entries of a list that must not repeat",
         {items(R"({"type": "Item", "id": "a", "tags": ["x", "y", "x"]})"),
          kits(R"({"type": "Kit", "id": "k", "main": "a", "slots": [{"label": "s"}, {"label": "t"},
                                                                      {"label": "s", "parts": []}]})")},
         {"items.json: assets[0].tags[2]: repeats tags[0]", "kits.json: assets[0].slots[2]: same label as slots[0]"}},
        {"template bases in a cycle, and a template built on the cycle",
         {{"prefabs.json", R"({"assets": [{"type": "Prefab", "id": "a", "base": "b"},
                                           {"type": "Prefab", "id": "b", "base": "a"},
                                           {"type": "Prefab", "id": "c", "base": "a"},
                                           {"type": "Prefab", "id": "d", "base": "d"},
                                           {"type": "Prefab", "id": "e", "base": "none"}]})"}},
         {"prefabs.json: assets[0].base: prefab bases form a cycle: \"a\" -> \"b\" -> \"a\"",
          "prefabs.json: assets[1].base: prefab bases form a cycle: \"b\" -> \"a\" -> \"b\"",
          "prefabs.json: assets[2].base: builds on \"a\", which cannot be built",
          "prefabs.json: assets[3].base: prefab bases form a cycle: \"d\" -> \"d\"",
          "prefabs.json: assets[4].base: no prefab \"none\" to build on"}},
        {"refused by the asset itself",
         {kits(R"({"type": "Kit", "id": "k"})")},
         {"kits.json: assets[0]: a kit needs at least one item"}},
        {"unknown component type",
         {prefab("null", "Sprite")},
         {"prefabs.json: assets[0].root.children[0].components[0].type: unknown component type \"Sprite\""}},
        {"dangling object path",
         {prefab("\"Visual/Tip\"", "SpriteRenderer")},
         {"prefabs.json: assets[0].root.components[0].marker: no object at path \"Visual/Tip\""}},
        {"object without the referenced component",
         {prefab("\"Visual\"", "SpriteRenderer")},
         {"prefabs.json: assets[0].root.components[0].marker: object \"Visual\" has no Marker"}},
    };
    for (const BadAssets& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Drops whatever the previous row left, so that "kept" is the sole asset before the broken
        // load.
        assets = AssetRegistry();
        ASSERT_TRUE(Load({items(R"({"type": "Item", "id": "kept"})")}));
        errors.clear();
        EXPECT_FALSE(Load(bad.files));
        // Stops here on a different count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(errors.size(), bad.expected.size()) << Describe(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // Tests the start of the text, not the whole, because a syntax error goes on with
            // wording that comes from the parser.
            EXPECT_TRUE(errors[i].ToString().starts_with(bad.expected[i])) << errors[i].ToString();
        }
        EXPECT_NE(assets.Find<Item>("kept"), nullptr);
        // Beyond "kept" surviving, nothing from the refused files may have slipped in, not even
        // items that were valid by themselves.
        EXPECT_EQ(assets.All<Item>().size(), 1u);
        EXPECT_EQ(assets.All<Kit>().size(), 0u);
    }
}

TEST_F(ContentAssetsTest, ReadFolderTakesTheJsonFilesInNameOrder) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillmoor-content-tests";
    // Clears what an interrupted earlier run may have left; remove_all does not fail on a missing
    // folder.
    std::filesystem::remove_all(folder);
    // Creates the folder and, inside it, a directory whose name ends in ".json", which must not be
    // taken for a file.
    std::filesystem::create_directories(folder / "nested.json");
    // "b.json" is written before "a.json", so the expected order cannot come from the order of
    // creation.
    for (const char* name : {"b.json", "a.json", "notes.txt"}) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the folder is read. Each file holds its own name, which ties the text to the
        // right file further down.
        std::ofstream(folder / name) << name;
    }
    std::vector<ContentFile> files;
    EXPECT_TRUE(ContentLoader::ReadFolder(folder.string(), files, errors)) << Describe(errors);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "a.json");
    EXPECT_EQ(files[0].text, "a.json");
    EXPECT_EQ(files[1].name, "b.json");

    std::filesystem::remove_all(folder);
    // Empties the list from the successful read, so that the final check speaks for the failed
    // call alone.
    files.clear();
    EXPECT_FALSE(ContentLoader::ReadFolder(folder.string(), files, errors));
    ASSERT_EQ(errors.size(), 1u);
    // With no file to blame, the error names the folder itself.
    EXPECT_EQ(errors[0].file, folder.string());
    EXPECT_TRUE(files.empty());
}

using PrefabTest = ContentTest;

TEST_F(PrefabTest, InstanceIsPlacedAndItsReferencesPointIntoItsOwnCopy) {
    LoadAll();
    const Prefab& prefab = *assets.Find<Prefab>("gauge");
    // The two copies get different places and rotations, so a value shared between them or taken
    // from the template would show.
    GameObject& first = prefab.Instantiate(scene, {5.0f, 2.0f, 0.0f}, Quat::FromZDegrees(90.0f));
    GameObject& second = prefab.Instantiate(scene, {-3.0f, 0.0f, 0.0f}, Quat::Identity());

    for (GameObject* copy : {&first, &second}) {
        // Checks the count before indexing, since Children()[0] on a childless object would read
        // past the end.
        ASSERT_EQ(copy->GetTransform().Children().size(), 1u);
        GameObject& visual = copy->GetTransform().Children()[0]->Owner();
        ASSERT_EQ(visual.GetTransform().Children().size(), 1u);
        GameObject& tip = visual.GetTransform().Children()[0]->Owner();
        EXPECT_EQ(copy->Name(), "Gauge");
        EXPECT_EQ(tip.Tag(), "tip");
        EXPECT_FALSE(tip.ActiveSelf());
        EXPECT_TRUE(copy->ActiveSelf());

        const Gauge& gauge = *copy->GetComponent<Gauge>();
        // Compares with the component found by walking this copy's own tree, so a reference still
        // aimed at the template or at the other copy fails.
        EXPECT_EQ(gauge.marker.Get(), tip.GetComponent<Marker>());
        EXPECT_EQ(gauge.visual.Get(), visual.GetComponent<engine::SpriteRenderer>());
        EXPECT_EQ(gauge.anchor.Get(), copy);
        EXPECT_EQ(gauge.item, assets.Find<Item>("bolt"));
        ASSERT_EQ(gauge.parts.size(), 1u);
        EXPECT_EQ(gauge.parts[0].item, assets.Find<Item>("nut"));
        // The prefab gives no label for the gauge, so the default from the class has to survive
        // the copying.
        EXPECT_EQ(gauge.label, "gauge");
        EXPECT_EQ(tip.GetComponent<Marker>()->value, 7);
        // Awake ran once the whole copy was filled in.
        EXPECT_FLOAT_EQ(gauge.levelAtAwake, 0.75f);
        EXPECT_EQ(gauge.markerAtAwake, tip.GetComponent<Marker>());

        const engine::SpriteRenderer& sprite = *visual.GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sprite.color, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
        EXPECT_EQ(sprite.size, (Vec2{2.0f, 1.0f}));
        EXPECT_EQ(sprite.sortingLayerName, "Default");
    }
    EXPECT_NE(first.GetComponent<Gauge>()->marker.Get(), second.GetComponent<Gauge>()->marker.Get());

    // The template's own position and rotation give way; its scale and the child's local offset stay.
    Vec3 visual = first.GetTransform().Children()[0]->Position();
    EXPECT_NEAR(first.GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(first.GetTransform().Rotation().ZDegrees(), 90.0f, 1e-4f);
    EXPECT_EQ(first.GetTransform().LocalScale(), (Vec3{2.0f, 2.0f, 1.0f}));
    // The child's local (0, 1, 0) is doubled by the root's scale to (0, 2, 0), turned by 90
    // degrees to (-2, 0, 0) and moved by (5, 2, 0), which gives (3, 2, 0). The second copy is not
    // turned, so its child sits 2 above y = 0.
    EXPECT_NEAR(visual.x, 3.0f, 1e-5f);
    EXPECT_NEAR(visual.y, 2.0f, 1e-5f);
    EXPECT_NEAR(second.GetTransform().Children()[0]->Position().y, 2.0f, 1e-5f);
}

TEST_F(PrefabTest, InstanceUnderAParentTakesTheWorldPlacement) {
    LoadAll();
    GameObject& holder = harness.MakeObject("holder", {10.0f, 0.0f, 0.0f});
    // The parent is moved and turned so that world and local placement give different results:
    // read as local, (1, 1, 0) would end up near (10.37, 1.37) with a rotation of 30 degrees.
    holder.GetTransform().SetRotation(Quat::FromZDegrees(30.0f));
    GameObject& copy = assets.Find<Prefab>("gauge")->Instantiate(scene, {1.0f, 1.0f, 0.0f}, Quat::Identity(),
                                                                 &holder.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_NEAR(copy.GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().Rotation().ZDegrees(), 0.0f, 1e-4f);
}

// Override keys are an object path followed by a component type: "Visual/Tip/Marker" is the Marker
// on the object Visual/Tip. Added components may use paths into the tree that comes from the base.
TEST_F(PrefabTest, VariantOverridesSettingsAndAddsComponentsToItsRoot) {
    const char* variants = R"({"assets": [
        {"type": "Prefab", "id": "big", "base": "gauge", "overrides": {"Visual/Tip/Marker": {"value": 9}},
         "components": [{"type": "Marker", "value": 4}, {"type": "Gauge", "marker": "Visual/Tip", "level": 1}]}
    ]})";
    ASSERT_TRUE(Load({{"items.json", ItemsJson}, {"prefabs.json", PrefabsJson}, {"variants.json", variants}}))
        << Describe(errors);
    GameObject& copy = assets.Find<Prefab>("big")->Instantiate(scene, {}, Quat::Identity());
    GameObject& tip = copy.GetTransform().Children()[0]->Children()[0]->Owner();
    // 9 is the overriding value; the base has 7.
    EXPECT_EQ(tip.GetComponent<Marker>()->value, 9);
    ASSERT_NE(copy.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Marker>()->value, 4);
    std::vector<Gauge*> gauges = copy.GetComponentsInChildren<Gauge>();  // both on the root
    // The variant's Gauge is added next to the inherited one rather than replacing it, and it
    // comes second in the list.
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_FLOAT_EQ(gauges[1]->level, 1.0f);
    EXPECT_EQ(gauges[1]->marker.Get(), tip.GetComponent<Marker>());
    // The base keeps its own components only.
    GameObject& base = assets.Find<Prefab>("gauge")->Instantiate(scene, {}, Quat::Identity());
    EXPECT_EQ(base.GetComponent<Marker>(), nullptr);

    // Holds two independent faults, to show that reading goes on after the first one and reports
    // both in the same call.
    const char* broken = R"({"assets": [
        {"type": "Prefab", "id": "bad", "base": "gauge", "components": [{"type": "Nope"}, {"type": "Gauge", "marker": "Nowhere"}]}
    ]})";
    // A separate registry, so the base and variant already loaded in the fixture are not touched
    // by this attempt.
    AssetRegistry kept;
    errors.clear();
    EXPECT_FALSE(ContentLoader::LoadAssets(
        {{"items.json", ItemsJson}, {"prefabs.json", PrefabsJson}, {"broken.json", broken}}, kept, errors));
    EXPECT_EQ(Describe(errors),
              "broken.json: assets[0].components[0].type: unknown component type \"Nope\"\n"
              "broken.json: assets[0].components[1].marker: no object at path \"Nowhere\"\n");
}

// Covers the form of "children" that maps object paths to lists of new children. The additions
// come after the inherited ones, so they are found at index 1 below, and the variant's own
// components can refer to them.
TEST_F(PrefabTest, VariantAddsChildrenUnderObjectsOfItsCopy) {
    const char* variants = R"({"assets": [
        {"type": "Prefab", "id": "labelled", "base": "gauge",
         "children": {"Visual": [{"name": "Label", "position": [0, 2, 0], "components": [{"type": "Marker", "value": 5}]}],
                      "": [{"name": "Side"}]},
         "components": [{"type": "Gauge", "marker": "Visual/Label"}]}
    ]})";
    ASSERT_TRUE(Load({{"items.json", ItemsJson}, {"prefabs.json", PrefabsJson}, {"variants.json", variants}}))
        << Describe(errors);
    GameObject& copy = assets.Find<Prefab>("labelled")->Instantiate(scene, {}, Quat::Identity());
    ASSERT_EQ(copy.GetTransform().Children().size(), 2u);
    EXPECT_EQ(copy.GetTransform().Children()[1]->Owner().Name(), "Side");
    engine::Transform& visual = *copy.GetTransform().Children()[0];
    ASSERT_EQ(visual.Children().size(), 2u);
    GameObject& label = visual.Children()[1]->Owner();
    EXPECT_EQ(label.Name(), "Label");
    EXPECT_EQ(label.GetComponent<Marker>()->value, 5);
    EXPECT_NEAR(label.GetTransform().Position().y, 6.0f, 1e-5f);  // under Visual (1 up), 2 more, twice the size
    // back() picks the variant's own Gauge, which follows the one from the base.
    EXPECT_EQ(copy.GetComponentsInChildren<Gauge>().back()->marker.Get(), label.GetComponent<Marker>());
    // The base keeps its own tree.
    GameObject& base = assets.Find<Prefab>("gauge")->Instantiate(scene, {}, Quat::Identity());
    EXPECT_EQ(base.GetTransform().Children()[0]->Children().size(), 1u);

    // Holds the raw JSON for the value of "children" and the one error expected for it, without
    // the file name, which the comparison puts in front.
    struct Broken {
        const char* children;
        const char* fault;
    };
    // The "Tip" row is refused because paths pick children by name, and a second child of that
    // name under Visual would make "Visual/Tip" ambiguous.
    for (const Broken& b : {
             Broken{R"({"Nowhere": [{"name": "X"}]})", "assets[0].children.Nowhere: no object at path \"Nowhere\""},
             Broken{R"({"Visual": [{"name": "Tip"}]})",
                    "assets[0].children.Visual[0].name: another child there is named \"Tip\""},
             Broken{R"({"Visual": {"name": "X"}})", "assets[0].children.Visual: expected an array"},
             Broken{"3", "assets[0].children: expected an array of objects or an object of object paths"},
         }) {
        SCOPED_TRACE(b.children);
        // The fragment goes in without quotes, so it can be an object, an array or a bare number
        // such as 3.
        std::string broken = std::string(R"({"assets": [{"type": "Prefab", "id": "bad", "base": "gauge", "children": )") +
                             b.children + "}]}";
        AssetRegistry kept;
        errors.clear();
        EXPECT_FALSE(ContentLoader::LoadAssets(
            {{"items.json", ItemsJson}, {"prefabs.json", PrefabsJson}, {"broken.json", broken}}, kept, errors));
        EXPECT_EQ(Describe(errors), std::string("broken.json: ") + b.fault + "\n");
    }
}

// Covers the other form of "children", a plain array, whose entries go directly under the root.
// "Needle" exists just in the variant, so its components' paths must be resolved after the new
// children are in place.
TEST_F(PrefabTest, VariantAddsChildrenToItsRootThatItsComponentsName) {
    const char* variants = R"({"assets": [
        {"type": "Prefab", "id": "pointed", "base": "gauge",
         "children": [{"name": "Needle", "position": [0, 1, 0], "components": [{"type": "Marker", "value": 5}]}],
         "components": [{"type": "Gauge", "marker": "Needle", "anchor": "Needle"}]}
    ]})";
    ASSERT_TRUE(Load({{"items.json", ItemsJson}, {"prefabs.json", PrefabsJson}, {"variants.json", variants}}))
        << Describe(errors);
    GameObject& copy = assets.Find<Prefab>("pointed")->Instantiate(scene, {}, Quat::Identity());
    ASSERT_EQ(copy.GetTransform().Children().size(), 2u) << "the base's child, then the variant's";
    GameObject& needle = copy.GetTransform().Children()[1]->Owner();
    EXPECT_EQ(needle.Name(), "Needle");
    EXPECT_EQ(needle.GetComponent<Marker>()->value, 5);
    std::vector<Gauge*> gauges = copy.GetComponentsInChildren<Gauge>();
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[1]->marker.Get(), needle.GetComponent<Marker>());
    // The same path serves both kinds of reference: marker takes the component on Needle, anchor
    // the object itself.
    EXPECT_EQ(gauges[1]->anchor.Get(), &needle);
    EXPECT_EQ(assets.Find<Prefab>("gauge")->Instantiate(scene, {}, Quat::Identity()).GetTransform().Children().size(),
              1u)
        << "the base keeps its own children";
}

using ContentSceneTest = ContentTest;

// The first placement overrides name and position, and the second gives nothing beyond the prefab.
// Watcher starts inactive, and its anchor path runs through the placed "Left" down to an object
// that is itself inactive.
const char* SceneJson = R"({"objects": [
    {"name": "Board", "children": [{"name": "Slot", "components": [{"type": "Marker", "value": 3}]}]},
    {"prefab": "gauge", "name": "Left", "position": [1, 0, 0]},
    {"prefab": "gauge"},
    {"name": "Watcher", "active": false,
     "components": [{"type": "Gauge", "marker": "Board/Slot", "anchor": "Left/Visual/Tip", "level": 2}]}
]})";

TEST_F(ContentSceneTest, SceneBuildsObjectsAndPlacesTemplates) {
    LoadAll();
    // Both are met: the marker on an active child, the sprite inside a placed template.
    ASSERT_TRUE(ContentLoader::LoadScene({"scene.json", SceneJson}, assets, scene, errors,
                                         {SceneRequirement::Of<Marker>(),
                                          SceneRequirement::Of<engine::SpriteRenderer>()}))
        << Describe(errors);
    // The object list also contains children, so the roots are those without a transform parent.
    // They are expected in the order of the JSON, which the indices below rely on.
    std::vector<GameObject*> roots;
    for (GameObject* object : scene.Objects()) {
        if (!object->GetTransform().Parent()) {
            roots.push_back(object);
        }
    }
    ASSERT_EQ(roots.size(), 4u);
    GameObject& left = *roots[1];
    GameObject& placed = *roots[2];
    GameObject& watcher = *roots[3];
    // A placement takes the given values, and the template root's where none is given.
    EXPECT_EQ(left.Name(), "Left");
    EXPECT_EQ(left.GetTransform().Position(), (Vec3{1.0f, 0.0f, 0.0f}));
    // The placement gives no rotation, so the 45 degrees come from the prefab's root, unlike
    // Instantiate, where the passed rotation replaces it.
    EXPECT_NEAR(left.GetTransform().Rotation().ZDegrees(), 45.0f, 1e-4f);
    EXPECT_EQ(placed.Name(), "Gauge");
    EXPECT_EQ(placed.GetTransform().Position(), (Vec3{9.0f, 9.0f, 0.0f}));

    // Each placed copy points into itself; scene paths reach into placed copies.
    Marker* leftTip = left.GetComponentInChildren<Marker>(true);
    EXPECT_EQ(left.GetComponent<Gauge>()->marker.Get(), leftTip);
    EXPECT_EQ(placed.GetComponent<Gauge>()->marker.Get(), placed.GetComponentInChildren<Marker>(true));
    const Gauge& watching = *watcher.GetComponent<Gauge>();
    EXPECT_EQ(watching.marker.Get(), roots[0]->GetComponentInChildren<Marker>());
    EXPECT_EQ(watching.anchor.Get(), &leftTip->Owner());
    EXPECT_FALSE(watcher.ActiveSelf());
    // The gauge has been filled in, but its object is inactive, so Awake has not run. Activating
    // it runs Awake within the SetActive call, and the level is recorded as 2.
    EXPECT_FLOAT_EQ(watching.levelAtAwake, -1.0f);
    watcher.SetActive(true);
    EXPECT_FLOAT_EQ(watching.levelAtAwake, 2.0f);
}

TEST_F(ContentSceneTest, MalformedSceneCreatesNothing) {
    LoadAll();
    struct BadScene {
        // The contents of the "objects" array without its brackets, also printed as the trace of a
        // failing row.
        const char* objects;
        std::vector<std::string> expected;
    };
    // The last rows show what meets a requirement. The Marker in the placed gauge does not count
    // because Tip is inactive, nor does one on Slot when its parent Board is inactive. Tag and
    // component must be on the same object: a tagged object with a Marker and an untagged one with
    // a Camera do not add up to a main camera.
    const std::vector<BadScene> cases{
        {R"({"name": "A"}, {"name": "B", "components": [{"type": "Gaug"}]})",
         {"scene.json: objects[1].components[0].type: unknown component type \"Gaug\""}},
        {R"({"prefab": "gauges", "position": [1, 2, 3]})",
         {"scene.json: objects[0].prefab: unknown asset \"gauges\" of type Prefab"}},
        {R"({"prefab": "gauge", "scale": [1, 1, 1]})",
         {"scene.json: objects[0].scale: unknown key \"scale\""}},
        {R"({"name": "A", "components": [{"type": "Gauge", "marker": "Gauge/Visual/Tip", "anchor": "B"}]})",
         {"scene.json: objects[0].components[0].anchor: no object at path \"B\"",
          "scene.json: objects[0].components[0].marker: no object at path \"Gauge/Visual/Tip\""}},
        {R"({"components": [], "position": [1, 2]})",
         {"scene.json: objects[0]: missing \"name\"", "scene.json: objects[0].position: expected [x, y, z]"}},
        {R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})",
         {"scene.json: objects: no active object with component Marker"}},
        {R"({"name": "Eye", "components": [{"type": "Camera"}]}, {"prefab": "gauge"})",
         {"scene.json: objects: no active object with component Marker",
          "scene.json: objects: no active object tagged \"MainCamera\" with component Camera"}},
        {R"({"name": "Eye", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
            {"name": "Board", "active": false, "children": [{"name": "Slot", "components": [{"type": "Marker"}]}]})",
         {"scene.json: objects: no active object with component Marker",
          "scene.json: objects: no active object tagged \"MainCamera\" with component Camera"}},
        {R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Marker"}]},
            {"name": "Lens", "components": [{"type": "Camera"}]})",
         {"scene.json: objects: no active object tagged \"MainCamera\" with component Camera"}},
    };
    // Every case is checked against the same needs; a scene that does not read is not told what it lacks.
    const std::vector<SceneRequirement> required{SceneRequirement::Of<Marker>(),
                                                 SceneRequirement::Of<engine::Camera>("MainCamera")};
    for (const BadScene& bad : cases) {
        SCOPED_TRACE(bad.objects);
        errors.clear();
        std::string text = std::string("{\"objects\": [") + bad.objects + "]}";
        // The rows share one scene and one registry. That works because a refused scene adds no
        // objects, so the next row starts from an empty scene again.
        EXPECT_FALSE(ContentLoader::LoadScene({"scene.json", text}, assets, scene, errors, required));
        ASSERT_EQ(errors.size(), bad.expected.size()) << Describe(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // Compares the whole text, unlike the asset table, since the messages in this table
            // carry no parser wording.
            EXPECT_EQ(errors[i].ToString(), bad.expected[i]);
        }
        // Also holds for rows with a valid first object, such as "A" before the misspelled
        // component on "B": nothing of the scene may be built once any part is refused.
        EXPECT_TRUE(scene.Objects().empty());
    }
}

}  // namespace
