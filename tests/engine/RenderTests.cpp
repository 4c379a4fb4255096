/*
 * Builds small scenes of sprite, text and quad-set renderers and checks what DrawList::Build
 * returns: which renderers are listed, in which order, and with which world placement and look.
 * Expected values come from tables, from arithmetic on the transforms, or from the live renderers
 * themselves. Items are matched to renderers through their sequence number, which must equal the
 * renderer's instance id. The tests share a fixture that sets the process-wide sorting layers
 * before each test and holds one draw list whose state lasts from build to build. The remaining
 * tests cover sprite bounds and the ranks that the layer list gives to names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/QuadSetRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Bounds;
using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::Quat;
using engine::Renderer;
using engine::SortingLayers;
using engine::SpriteRenderer;
using engine::TextRenderer;
using engine::Vec2;
using engine::Vec3;

// Expected depth is the distance along z from here: z = -9 lies at depth 1 and z = 5 at depth 15,
// so a larger z is farther away and is drawn earlier.
const Vec3 CameraPosition{0.0f, 0.0f, -10.0f};

// Layers are process-wide: each test starts from the same list and leaves only "Default" behind.
class RenderTest : public testing_support::SceneFixture {
protected:
    // This order gives the ranks Background 0, Default 1 and Cards 2, on which the expectations in
    // the tests below rest.
    void SetUp() override { SortingLayers::Define({"Background", "Default", "Cards"}); }
    void TearDown() override { SortingLayers::Define({}); }

    // The tables fill this by position as text flag, layer, order, z, so reordering the fields
    // would change the meaning of the cases, in places without a compile error.
    struct Placement {
        bool isText = false;
        std::string layer;
        int order = 0;
        float z = 0.0f;
    };

    // Objects stand at x = y = 0 and differ only in z, so nothing but layer, order, depth and
    // creation order can decide how two placed renderers sort.
    Renderer& Place(const Placement& p) {
        GameObject& object = harness.MakeObject(p.isText ? "text" : "sprite", {0.0f, 0.0f, p.z});
        if (p.isText) {
            return Configure(object.AddComponent<TextRenderer>(), p);
        }
        return Configure(object.AddComponent<SpriteRenderer>(), p);
    }

    // Each call builds the shared list again, so a test can change the scene and call this a
    // second time to see the effect. A quad set would show up as the same id once per rectangle.
    std::vector<std::int64_t> DrawnSequence() {
        std::vector<std::int64_t> sequence;
        for (const DrawItem& item : drawList.Build(scene, CameraPosition)) {
            sequence.push_back(item.sequence);
        }
        return sequence;
    }

    DrawList drawList;  // kept between builds, as the platform keeps it

private:
    // The fields are written after AddComponent has returned and without any notifying call, so a
    // build has to read them as they stand at that moment.
    static Renderer& Configure(Renderer& renderer, const Placement& p) {
        renderer.sortingLayerName = p.layer;
        renderer.sortingOrder = p.order;
        return renderer;
    }
};

TEST_F(RenderTest, DrawListSortsByLayerThenOrderThenFartherFirst) {
    struct Case {
        const char* rule;
        Placement below;  // must come first in the list
        Placement above;
    };
    // The lower-priority keys are set against the expected result, so that a case passes only if
    // the named rule wins. In "layer beats depth" the Default sprite is at depth 1 and the Cards
    // sprite at 15, so depth alone would draw Cards first. "NoSuchLayer" takes rank 1 from
    // Default, which puts it above Background in spite of its order of -5.
    const Case cases[] = {
        {"layer beats order", {false, "Background", 50, 0.0f}, {false, "Cards", -50, 0.0f}},
        {"layer beats depth", {false, "Default", 0, -9.0f}, {false, "Cards", 0, 5.0f}},
        {"order beats depth", {false, "Cards", 1, -9.0f}, {false, "Cards", 2, 5.0f}},
        {"nearer draws later", {false, "Cards", 0, 2.0f}, {false, "Cards", 0, 1.0f}},
        {"unknown layer sits at Default", {false, "Background", 0, 0.0f}, {false, "NoSuchLayer", -5, 0.0f}},
        {"unknown layer below a later one", {false, "NoSuchLayer", 5, 0.0f}, {false, "Cards", 0, 0.0f}},
        {"text above a sprite by order", {false, "Cards", 3, -9.0f}, {true, "Cards", 4, 0.0f}},
        {"sprite above a text by depth", {true, "Cards", 0, 0.5f}, {false, "Cards", 0, 0.25f}},
        {"text above a text by layer", {true, "Default", 9, 0.0f}, {true, "Cards", 0, 0.0f}},
    };
    for (const Case& c : cases) {
        // Both creation orders, so the result cannot come from registration order.
        for (bool belowFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.rule) + (belowFirst ? ", created in order" : ", created reversed"));
            // The pair from the previous round has to be gone before the next is placed, since the
            // check expects exactly two ids. The reload is only requested here; the step after it
            // lets it happen.
            scene.RequestReload();
            harness.Step();
            Renderer& first = Place(belowFirst ? c.below : c.above);
            Renderer& second = Place(belowFirst ? c.above : c.below);
            // Maps creation order back to expected draw order, so the expectation reads the same
            // in both rounds.
            const Renderer& below = belowFirst ? first : second;
            const Renderer& above = belowFirst ? second : first;
            EXPECT_EQ(DrawnSequence(), (std::vector<std::int64_t>{below.InstanceId(), above.InstanceId()}));
        }
    }
}

TEST_F(RenderTest, FullTiesDrawInCreationOrderEvenInLongLists) {
    // More items than a plain insertion sort handles, so an unstable sort would scramble real ties.
    std::vector<std::int64_t> created;
    // Every third item is a text, 14 of the 40, and the rest are sprites. The two kinds are
    // registered in separate lists, so walking one list after the other would not give this order;
    // ties must be settled across kinds by creation.
    for (int i = 0; i < 40; ++i) {
        created.push_back(Place({i % 3 == 0, "Cards", 7, 1.0f}).InstanceId());
    }
    EXPECT_EQ(DrawnSequence(), created);
}

// The list keeps its order between builds and starts each sort from it: after any change, what it
// lists must still be every shown renderer, each item carrying its renderer's current look, in the
// order the rule gives.
TEST_F(RenderTest, KeptListFollowsEveryChangeBetweenBuilds) {
    // A fixed seed and plain remainders, instead of library distributions, give the same run with
    // every standard library, so a failing build number can be reproduced.
    std::mt19937 random(12);
    std::vector<Renderer*> made;
    std::vector<GameObject*> groups;
    // The group roots stand at z 0, 1, 2 and 0. They are not themselves renderers in made, and the
    // changes below do not destroy them, so the pointers in groups stay usable throughout.
    for (int i = 0; i < 4; ++i) {
        GameObject& root = harness.MakeObject("group", {static_cast<float>(i), 0.0f, static_cast<float>(i % 3)});
        root.AddComponent<engine::SortingGroup>();
        groups.push_back(&root);
    }
    const char* layers[] = {"Background", "Default", "Cards"};
    auto make = [&]() {
        // One value settles both kind and parent: 0 makes a text, 1 and 2 a sprite without a
        // parent, 3 and 4 a sprite under a random group. Texts therefore never go under a group
        // here.
        const int pick = static_cast<int>(random() % 5);
        Renderer& r = Place({pick == 0, layers[random() % 3], static_cast<int>(random() % 5) - 2,
                             static_cast<float>(random() % 7)});
        if (pick >= 3) {
            r.GetTransform().SetParent(&groups[random() % groups.size()]->GetTransform());
        }
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(&r)) {
            // The name is too long for the usual in-place string buffers, so its characters live
            // on the heap and moving or reusing items has to carry them properly. The number is
            // the current size of made, so it can repeat after a removal; items are told apart by
            // instance id, not by name.
            sprite->sprite = "art/a_sprite_name_longer_than_a_short_string_" + std::to_string(made.size()) + ".svg";
        } else {
            static_cast<TextRenderer&>(r).text = "label " + std::to_string(made.size());
        }
        made.push_back(&r);
    };
    for (int i = 0; i < 60; ++i) {
        make();
    }
    for (int build = 0; build < 80; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        // Builds 9, 19 and so on up to 79 get 60 changes; the others get 0 to 3, so some builds
        // follow no change at all and others only a slight one.
        const int changes = build % 10 == 9 ? 60 : static_cast<int>(random() % 4);
        // The emptiness test must come before the random pick, which would otherwise take a
        // remainder by zero.
        for (int c = 0; c < changes && !made.empty(); ++c) {
            // Refers to the renderer, not to the vector's element, so it still names the same
            // object when make() reallocates made or the erase below shifts it.
            Renderer& r = *made[random() % made.size()];
            switch (random() % 6) {
                case 0: r.sortingOrder = static_cast<int>(random() % 5) - 2; break;
                case 1: r.GetTransform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(random() % 7)}); break;
                case 2: r.SetEnabled(!r.Enabled()); break;
                case 3: r.sortingLayerName = layers[random() % 3]; break;
                case 4:
                    scene.Destroy(r.Owner());
                    // Taken out at once, so that later changes and the expected set do not touch a
                    // renderer whose object has been given to Destroy.
                    made.erase(std::find(made.begin(), made.end(), &r));
                    break;
                default: make(); break;
            }
        }
        if (build % 10 == 9) {
            // Every order turned round at once: more moves than the walk from the last order allows.
            for (Renderer* r : made) {
                r->sortingOrder = -r->sortingOrder;
            }
        }
        // Runs after all the changes and before the build, so destroyed objects are dealt with by
        // the time the list is compared with made.
        harness.Step();
        const std::vector<DrawItem>& items = drawList.Build(scene, CameraPosition);
        // Sorting a copy with the list's own rule gives the reference order. std::sort may swap
        // equal elements, so this comparison depends on DrawsBefore telling any two items apart,
        // down to their sequence.
        std::vector<DrawItem> ruled = items;
        std::sort(ruled.begin(), ruled.end(), DrawList::DrawsBefore);
        // The expected set is worked out from the renderers' own state, independently of what the
        // list has kept. Its at() below throws if an item carries the id of a renderer that should
        // not be shown.
        std::map<std::int64_t, const Renderer*> shown;
        for (const Renderer* r : made) {
            if (r->IsActiveAndEnabled()) {
                shown[r->InstanceId()] = r;
            }
        }
        ASSERT_EQ(items.size(), shown.size());
        for (size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].sequence, ruled[i].sequence) << "at " << i;
            const Renderer& r = *shown.at(items[i].sequence);
            EXPECT_EQ(items[i].order, r.sortingOrder);
            EXPECT_EQ(items[i].layerRank, r.SortingLayerRank());
            EXPECT_NEAR(items[i].depth, std::abs(r.GetTransform().Position().z - CameraPosition.z), 1e-5f);
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&r)) {
                EXPECT_EQ(items[i].kind, DrawItem::Kind::Sprite);
                EXPECT_EQ(items[i].sprite, sprite->sprite);
                // The string belonging to the other kind must be empty, so a value left over from
                // what this place in the list held before would be noticed.
                EXPECT_EQ(items[i].text, "");
            } else {
                EXPECT_EQ(items[i].kind, DrawItem::Kind::Text);
                EXPECT_EQ(items[i].text, static_cast<const TextRenderer&>(r).text);
                EXPECT_EQ(items[i].sprite, "");
            }
        }
    }
}

// The orders 0 to 6 follow creation, so the expected sequences can be read straight from the
// declarations. Each hidden renderer is hidden in a different way: by itself, by its object, by
// its parent, or by destruction.
TEST_F(RenderTest, OnlyActiveAndEnabledRenderersAreListed) {
    Renderer& shown = Place({false, "Cards", 0, 0.0f});
    Renderer& shownText = Place({true, "Cards", 1, 0.0f});
    Renderer& disabled = Place({false, "Cards", 2, 0.0f});
    Renderer& disabledText = Place({true, "Cards", 3, 0.0f});
    Renderer& inactive = Place({false, "Cards", 4, 0.0f});
    GameObject& parent = harness.MakeObject("parent");
    Renderer& underInactiveParent = Place({true, "Cards", 5, 0.0f});
    underInactiveParent.GetTransform().SetParent(&parent.GetTransform());
    Renderer& destroyed = Place({false, "Cards", 6, 0.0f});

    disabled.SetEnabled(false);
    disabledText.SetEnabled(false);
    inactive.Owner().SetActive(false);
    parent.SetActive(false);
    scene.Destroy(destroyed.Owner());
    // Needed for the destroyed sprite, whose removal is expected to be complete before the list
    // and the counts are read.
    harness.Step();

    EXPECT_EQ(DrawnSequence(), (std::vector<std::int64_t>{shown.InstanceId(), shownText.InstanceId()}));
    const engine::RenderWorld& world = scene.Service<engine::RenderWorld>();
    // Four sprites and three texts were made, yet one of each is counted: the registries hold just
    // the shown renderers, so the list has no hidden ones to filter out of them.
    EXPECT_EQ(world.sprites.Count(), 1u);
    EXPECT_EQ(world.texts.Count(), 1u);

    // No step follows here, so enabling a component or activating a parent must register the
    // renderer immediately. The two that stay hidden, orders 3 and 4, must remain absent between
    // orders 2 and 5.
    disabled.SetEnabled(true);
    parent.SetActive(true);
    EXPECT_EQ(DrawnSequence(),
              (std::vector<std::int64_t>{shown.InstanceId(), shownText.InstanceId(), disabled.InstanceId(),
                                         underInactiveParent.InstanceId()}));
}

TEST_F(RenderTest, ItemsCarryWorldPlacementUnderAScaledRotatedParent) {
    GameObject& parent = harness.MakeObject("parent", {2.0f, 1.0f, -2.0f});
    parent.GetTransform().SetLocalRotation(Quat::FromZDegrees(90.0f));
    // Unequal factors, one of them negative, make it visible which axis feeds which value and
    // whether the sign is dropped.
    parent.GetTransform().SetLocalScale({2.0f, -3.0f, 1.0f});

    GameObject& spriteObject = scene.CreateObject("sprite", &parent.GetTransform());
    spriteObject.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    spriteObject.GetTransform().SetLocalRotation(Quat::FromZDegrees(30.0f));
    SpriteRenderer& sprite = spriteObject.AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = "rounded";
        s.size = {1.0f, 2.0f};
        s.color = {0.5f, 0.25f, 1.0f, 0.75f};
        s.flipX = true;
    });
    GameObject& textObject = scene.CreateObject("label", &parent.GetTransform());
    textObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    TextRenderer& text = textObject.AddComponent<TextRenderer>([](TextRenderer& t) {
        t.text = "Bun";
        t.fontSize = 0.5f;
        t.bold = true;
        t.alignment = engine::TextAlignment::Left;
        t.maxWidth = 4.0f;
        // Keeps the text second. At depth 9 it is farther than the sprite at depth 8, so with
        // equal orders it would be drawn first and the indices below would be swapped.
        t.sortingOrder = 1;
    });

    DrawList list;
    std::vector<DrawItem> items = list.Build(scene, CameraPosition);
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& s = items[0];
    EXPECT_EQ(s.kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(s.sequence, sprite.InstanceId());
    // The local offset (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by (2,
    // 1), which gives (2, 3). Depth is -2 + 10 = 8, and the rotation is 90 + 30 = 120.
    EXPECT_NEAR(s.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(s.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(s.depth, 8.0f, 1e-5f);
    EXPECT_NEAR(s.size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(s.size.y, 6.0f, 1e-5f);  // a mirrored scale still draws a positive size
    EXPECT_NEAR(s.rotationDegrees, 120.0f, 1e-3f);
    EXPECT_EQ(s.sprite, "rounded");
    EXPECT_EQ(s.color, (engine::Color{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_TRUE(s.flipX);
    // The parent's negative y scale must not appear as a flip; the flags repeat what the component
    // itself was given.
    EXPECT_FALSE(s.flipY);

    const DrawItem& t = items[1];
    EXPECT_EQ(t.kind, DrawItem::Kind::Text);
    EXPECT_EQ(t.sequence, text.InstanceId());
    EXPECT_NEAR(t.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(t.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(t.depth, 9.0f, 1e-5f);
    EXPECT_EQ(t.text, "Bun");
    // The font size follows the vertical scale without its sign, 0.5 * 3 = 1.5, while the wrapping
    // width follows the horizontal one, 4 * 2 = 8.
    EXPECT_NEAR(t.fontSize, 1.5f, 1e-5f);
    EXPECT_NEAR(t.maxWidth, 8.0f, 1e-5f);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.alignment, engine::TextAlignment::Left);
    EXPECT_EQ(t.color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(RenderTest, AQuadSetDrawsEachRectangleAsASpriteUnderItsObject) {
    GameObject& parent = harness.MakeObject("parent", {2.0f, 1.0f, -2.0f});
    parent.GetTransform().SetLocalRotation(Quat::FromZDegrees(90.0f));
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& marks = scene.CreateObject("marks", &parent.GetTransform());
    auto& set = marks.AddComponent<engine::QuadSetRenderer>([](engine::QuadSetRenderer& q) {
        q.color = {0.25f, 0.5f, 0.75f, 1.0f};
        q.sortingOrder = 3;
        q.quads = {{{1.0f, 0.0f}, {0.5f, 0.1f}, 0.0f}, {{0.0f, 1.0f}, {0.3f, 0.2f}, 90.0f}};
    });
    GameObject& empty = harness.MakeObject("no marks");
    empty.AddComponent<engine::QuadSetRenderer>();
    GameObject& hidden = harness.MakeObject("hidden marks");
    // Given two rectangles so that it would add items if its inactive object were not respected;
    // an empty set could not show that.
    hidden.AddComponent<engine::QuadSetRenderer>([](engine::QuadSetRenderer& q) { q.quads.resize(2); });
    hidden.SetActive(false);

    DrawList list;
    const std::vector<DrawItem>& items = list.Build(scene, CameraPosition);
    ASSERT_EQ(items.size(), 2u) << "one item a rectangle, none for an empty or inactive set";
    struct Expected {
        Vec2 center;
        Vec2 size;
        float degrees;
    };
    // Scaled by 2, then turned a quarter, then moved to (2, 1).
    const Expected expected[] = {{{2.0f, 3.0f}, {1.0f, 0.2f}, 90.0f}, {{0.0f, 1.0f}, {0.6f, 0.4f}, 180.0f}};
    // Both items share layer, order, depth and sequence, so this indexing also requires the
    // rectangles to keep their order within the set.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("rectangle " + std::to_string(i));
        const DrawItem& item = items[i];
        EXPECT_EQ(item.kind, DrawItem::Kind::Sprite);
        EXPECT_EQ(item.sprite, "");
        EXPECT_EQ(item.sequence, set.InstanceId());
        EXPECT_EQ(item.order, 3);
        EXPECT_EQ(item.color, (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_NEAR(item.depth, 8.0f, 1e-5f);
        EXPECT_NEAR(item.center.x, expected[i].center.x, 1e-5f);
        EXPECT_NEAR(item.center.y, expected[i].center.y, 1e-5f);
        EXPECT_NEAR(item.size.x, expected[i].size.x, 1e-5f);
        EXPECT_NEAR(item.size.y, expected[i].size.y, 1e-5f);
        // Comparing through the cosine ignores whole turns, so -180 is accepted for 180. The
        // tolerance of 1e-5 on the cosine allows about a quarter of a degree.
        const float turn = (item.rotationDegrees - expected[i].degrees) * 3.14159265f / 180.0f;
        EXPECT_NEAR(std::cos(turn), 1.0f, 1e-5f) << item.rotationDegrees;
    }
}

// Each item's placement is kept between builds and worked out again when its transform or one above it
// changes: after each change the item must lie where the transforms now put it.
TEST_F(RenderTest, KeptPlacementsFollowEveryTransformAboveTheRenderer) {
    GameObject& grandparent = harness.MakeObject("grandparent", {1.0f, 0.0f, 0.0f});
    GameObject& parent = scene.CreateObject("parent", &grandparent.GetTransform());
    GameObject& other = harness.MakeObject("other parent", {-3.0f, 2.0f, 1.0f});
    other.GetTransform().SetLocalRotation(Quat::FromZDegrees(45.0f));
    GameObject& object = scene.CreateObject("sprite", &parent.GetTransform());
    object.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The sides differ, so width and height cannot be exchanged unnoticed.
    object.AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.size = {1.0f, 2.0f}; });
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on one another: each change is applied to the scene as the previous ones
    // left it. Moving the new parent therefore works only after the object has been attached to
    // it, so the order must be kept.
    const Case cases[] = {
        {"the object moves", [&] { object.GetTransform().SetLocalPosition({2.0f, 1.0f, 0.5f}); }},
        {"the parent turns", [&] { parent.GetTransform().SetLocalRotation(Quat::FromZDegrees(30.0f)); }},
        {"the grandparent moves", [&] { grandparent.GetTransform().SetLocalPosition({0.0f, 4.0f, 2.0f}); }},
        {"the grandparent grows", [&] { grandparent.GetTransform().SetLocalScale({2.0f, -3.0f, 1.0f}); }},
        {"the object turns", [&] { object.GetTransform().SetLocalRotation(Quat::FromZDegrees(-60.0f)); }},
        {"the object moves to another parent", [&] { object.GetTransform().SetParent(&other.GetTransform(), false); }},
        {"the new parent moves", [&] { other.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f}); }},
        {"nothing changes", [] {}},
    };
    DrawList list;
    // Fills the kept placements before the first change. Without this build the first case would
    // be computed afresh and would not test whether an old placement is replaced.
    list.Build(scene, CameraPosition);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        const std::vector<DrawItem>& items = list.Build(scene, CameraPosition);
        ASSERT_EQ(items.size(), 1u);
        const engine::Transform& transform = object.GetTransform();
        // The expectation is read from the transform after the change, not written as numbers, so
        // a new case needs no arithmetic.
        const Vec3 position = transform.Position();
        const Vec3 scale = transform.LossyScale();
        EXPECT_NEAR(items[0].center.x, position.x, 1e-5f);
        EXPECT_NEAR(items[0].center.y, position.y, 1e-5f);
        EXPECT_NEAR(items[0].depth, std::abs(position.z - CameraPosition.z), 1e-5f);
        EXPECT_NEAR(items[0].size.x, std::abs(scale.x), 1e-5f);
        EXPECT_NEAR(items[0].size.y, 2.0f * std::abs(scale.y), 1e-5f);
        // Angles are compared directly, without allowing for whole turns, so the item must give
        // its angle in the same range as ZDegrees does.
        EXPECT_NEAR(items[0].rotationDegrees, transform.Rotation().ZDegrees(), 1e-4f);
    }
}

TEST_F(RenderTest, SpriteBoundsHoldTheRotatedScaledQuad) {
    struct Case {
        const char* label;
        float parentDegrees;
        Vec3 parentScale;
        float degrees;
        Vec3 scale;
        Vec2 size;
        Vec2 expectedExtents;
    };
    // Extents are half sizes. Size (1, 2) under scale (2, 3) has half sides 1 and 3; at 30 degrees
    // x reaches 1 * cos 30 + 3 * sin 30 = 2.366 and y reaches 1 * sin 30 + 3 * cos 30 = 3.098.
    // Mirroring or turning the other way leaves these unchanged. The last case expects the same
    // box from 20 + 10 degrees, so the parent's scale counts along the sprite's own sides, without
    // skewing it.
    const Case cases[] = {
        {"unrotated", 0.0f, {1.0f, 1.0f, 1.0f}, 0.0f, {2.0f, 3.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 3.0f}},
        {"quarter turn swaps the sides",
         0.0f,
         {1.0f, 1.0f, 1.0f},
         90.0f,
         {2.0f, 3.0f, 1.0f},
         {1.0f, 2.0f},
         {3.0f, 1.0f}},
        {"thirty degrees",
         0.0f,
         {1.0f, 1.0f, 1.0f},
         30.0f,
         {2.0f, 3.0f, 1.0f},
         {1.0f, 2.0f},
         {2.3660254f, 3.0980762f}},
        {"mirrored, minus thirty",
         0.0f,
         {1.0f, 1.0f, 1.0f},
         -30.0f,
         {-2.0f, 3.0f, 1.0f},
         {1.0f, 2.0f},
         {2.3660254f, 3.0980762f}},
        {"rotation and scale from the parent",
         20.0f,
         {2.0f, 3.0f, 1.0f},
         10.0f,
         {1.0f, 1.0f, 1.0f},
         {1.0f, 2.0f},
         {2.3660254f, 3.0980762f}},
    };
    // Objects from earlier cases stay in the scene, which does not matter here because the bounds
    // are asked of one sprite directly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& parent = harness.MakeObject("parent", {4.0f, -1.0f, 2.5f});
        parent.GetTransform().SetLocalRotation(Quat::FromZDegrees(c.parentDegrees));
        parent.GetTransform().SetLocalScale(c.parentScale);
        GameObject& object = scene.CreateObject("sprite", &parent.GetTransform());
        object.GetTransform().SetLocalRotation(Quat::FromZDegrees(c.degrees));
        object.GetTransform().SetLocalScale(c.scale);
        SpriteRenderer& sprite =
            object.AddComponent<SpriteRenderer>([&](SpriteRenderer& s) { s.size = c.size; });

        Bounds bounds = sprite.GetBounds();
        EXPECT_NEAR(bounds.center.x, 4.0f, 1e-5f);
        EXPECT_NEAR(bounds.center.y, -1.0f, 1e-5f);
        EXPECT_NEAR(bounds.center.z, 2.5f, 1e-5f);
        EXPECT_NEAR(bounds.extents.x, c.expectedExtents.x, 1e-5f);
        EXPECT_NEAR(bounds.extents.y, c.expectedExtents.y, 1e-5f);
        // Compared exactly, since the quad is flat and its depth extent should be a plain zero,
        // not a rounded result.
        EXPECT_EQ(bounds.extents.z, 0.0f);
    }
}

TEST_F(RenderTest, SortingLayerDefinitionKeepsDefault) {
    struct Case {
        const char* label;
        std::vector<std::string> defined;
        std::vector<std::string> expected;
    };
    // Default is put in front only when the list lacks it. Cards, Background, Cards thus becomes
    // Default 0, Cards 1, Background 2, the second Cards being dropped.
    const Case cases[] = {
        {"Default added first", {"Background", "Cards"}, {"Default", "Background", "Cards"}},
        {"Default keeps its place", {"Background", "Default", "Cards"}, {"Background", "Default", "Cards"}},
        {"Default last", {"Background", "Default"}, {"Background", "Default"}},
        {"repeats keep the first place",
         {"Cards", "Background", "Cards"},
         {"Default", "Cards", "Background"}},
        {"empty", {}, {"Default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SortingLayers::Define(c.defined);
        EXPECT_EQ(SortingLayers::Names(), c.expected);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(SortingLayers::Rank(c.expected[i]), static_cast<int>(i)) << c.expected[i];
        }
        // Compared with Default's rank and not with 0, because Default sits at rank 1 in the cases
        // that name it after Background.
        EXPECT_EQ(SortingLayers::Rank("NoSuchLayer"), SortingLayers::Rank("Default"));
        EXPECT_EQ(SortingLayers::Rank(""), SortingLayers::Rank("Default"));
    }
}

TEST_F(RenderTest, RendererRanksFollowTheirLayerName) {
    Renderer& sprite = Place({false, "Cards", 0, 0.0f});
    Renderer& text = Place({true, "Background", 0, 0.0f});
    EXPECT_EQ(sprite.SortingLayerRank(), 2);
    EXPECT_EQ(text.SortingLayerRank(), 0);

    // Only the field is assigned, so the rank has to follow the name by itself. The unknown name
    // falls back to Default, which has rank 1 in the fixture's list.
    text.sortingLayerName = "Forgotten";
    EXPECT_EQ(text.SortingLayerRank(), 1);

    // A new layer list takes effect for existing renderers; a dropped layer falls back to Default.
    SortingLayers::Define({"Cards", "Background"});
    // The list is now Default, Cards, Background, so Cards moves from 2 to 1. The text still
    // carries its unknown name and follows Default to 0.
    EXPECT_EQ(sprite.SortingLayerRank(), 1);
    EXPECT_EQ(text.SortingLayerRank(), 0);
    SortingLayers::Define({"Background"});
    // Cards is no longer defined, so the sprite takes Default's rank 0, although its layer name
    // has not changed.
    EXPECT_EQ(sprite.SortingLayerRank(), 0);
}

}  // namespace
