#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::Renderer;
using engine::SortingGroup;
using engine::SortingLayers;
using engine::SpriteRenderer;
using engine::TextRenderer;

// Layers are process-wide: each test starts from the same list and leaves only "Default" behind.
class SortingGroupTest : public testing_support::SceneFixture {
protected:
    void SetUp() override { SortingLayers::Define({"Background", "Default", "Cards"}); }
    void TearDown() override { SortingLayers::Define({}); }

    // One renderer: its name in the expected drawing, the group it lies under (none: -1), where it sorts.
    struct Piece {
        std::string name;
        int group = -1;
        std::string layer = "Cards";
        int order = 0;
        bool isText = false;
    };

    // A grouped object at z for each entry, then the pieces in the order given.
    void Build(const std::vector<float>& groupZ, const std::vector<Piece>& pieces) {
        groups.clear();
        names.clear();
        for (float z : groupZ) {
            GameObject& root = harness.MakeObject("group", {0.0f, 0.0f, z});
            groups.push_back(&root.AddComponent<SortingGroup>());
        }
        for (const Piece& piece : pieces) {
            Add(piece);
        }
    }

    Renderer& Add(const Piece& piece) {
        GameObject& object = harness.MakeObject(piece.name);
        if (piece.group >= 0) {
            object.GetTransform().SetParent(&groups[static_cast<size_t>(piece.group)]->GetTransform(), false);
        }
        Renderer& renderer = piece.isText ? static_cast<Renderer&>(object.AddComponent<TextRenderer>())
                                          : static_cast<Renderer&>(object.AddComponent<SpriteRenderer>());
        renderer.sortingLayerName = piece.layer;
        renderer.sortingOrder = piece.order;
        names[renderer.InstanceId()] = piece.name;
        return renderer;
    }

    // The names of what is drawn, in drawing order, separated by spaces.
    std::string Drawn() {
        std::string drawn;
        for (const DrawItem& item : drawList.Build(scene, {0.0f, 0.0f, -10.0f})) {
            drawn += (drawn.empty() ? "" : " ") + names[item.sequence];
        }
        return drawn;
    }

    std::vector<SortingGroup*> groups;
    std::map<std::int64_t, std::string> names;
    DrawList drawList;  // kept between builds, as the platform keeps it
};

TEST_F(SortingGroupTest, GroupsDrawWholeInTheirPlace) {
    struct Case {
        const char* rule;
        std::vector<float> groupZ;
        std::vector<Piece> pieces;  // in creation order
        const char* drawn;
    };
    const Case cases[] = {
        {"loose cards sharing orders draw whole, the later over the earlier",
         {0.0f, 0.0f},
         {{"a0", 0, "Cards", 0}, {"a2", 0, "Cards", 2}, {"a3", 0, "Cards", 3, true},
          {"b0", 1, "Cards", 0}, {"b2", 1, "Cards", 2}, {"b3", 1, "Cards", 3, true}},
         "a0 a2 a3 b0 b2 b3"},
        {"a card stacked above by order draws over the lower one created after it",
         {0.0f, 0.0f},
         {{"b4", 0, "Cards", 4}, {"b5", 0, "Cards", 5}, {"a0", 1, "Cards", 0}, {"a1", 1, "Cards", 1}},
         "a0 a1 b4 b5"},
        {"between groups of the same orders the nearer draws later",
         {0.0f, 1.0f},
         {{"near0", 0, "Cards", 0}, {"near1", 0, "Cards", 1}, {"far0", 1, "Cards", 0}, {"far1", 1, "Cards", 1}},
         "far0 far1 near0 near1"},
        {"members keep their own order inside the group, not their creation order",
         {0.0f},
         {{"a3", 0, "Cards", 3}, {"a0", 0, "Cards", 0}, {"a2", 0, "Cards", 2, true}},
         "a0 a2 a3"},
        {"an ungrouped item above the group's lowest member draws over the whole group",
         {0.0f},
         {{"x1", -1, "Cards", 1}, {"a0", 0, "Cards", 0}, {"a3", 0, "Cards", 3}},
         "a0 a3 x1"},
        {"an ungrouped item below the group's lowest member draws under the whole group",
         {0.0f},
         {{"a0", 0, "Cards", 0}, {"a3", 0, "Cards", 3}, {"x", -1, "Cards", -1}},
         "x a0 a3"},
        {"a group on a later layer draws over any order of an earlier one",
         {0.0f},
         {{"a", 0, "Cards", -50}, {"x", -1, "Background", 50}},
         "x a"},
        {"a group takes the layer of its lowest member",
         {0.0f},
         {{"aCards", 0, "Cards", 0}, {"aBack", 0, "Background", 5}, {"x", -1, "Default", 0}},
         "aBack aCards x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        scene.RequestReload();
        harness.Step();
        Build(c.groupZ, c.pieces);
        EXPECT_EQ(Drawn(), c.drawn);
    }
}

TEST_F(SortingGroupTest, ARendererBelongsToItsNearestEnabledGroup) {
    Build({0.0f, 0.0f}, {{"outer0", 0, "Cards", 0}, {"outer9", 0, "Cards", 9}, {"other5", 1, "Cards", 5}});
    // The inner group under the outer one sorts on its own: at order 1 it goes under the other group.
    GameObject& inner = harness.MakeObject("inner");
    inner.GetTransform().SetParent(&groups[0]->GetTransform(), false);
    SortingGroup& innerGroup = inner.AddComponent<SortingGroup>();
    GameObject& innerPiece = harness.MakeObject("inner1");
    innerPiece.GetTransform().SetParent(&inner.GetTransform(), false);
    Renderer& innerRenderer = innerPiece.AddComponent<SpriteRenderer>();
    innerRenderer.sortingLayerName = "Cards";
    innerRenderer.sortingOrder = 1;
    names[innerRenderer.InstanceId()] = "inner1";
    EXPECT_EQ(Drawn(), "outer0 outer9 inner1 other5");

    // Without its group the piece joins the outer group again.
    innerGroup.SetEnabled(false);
    EXPECT_EQ(Drawn(), "outer0 inner1 outer9 other5");

    // With no group at all every piece sorts on its own.
    groups[0]->SetEnabled(false);
    groups[1]->SetEnabled(false);
    EXPECT_EQ(Drawn(), "outer0 inner1 other5 outer9");

    // A group enabled again gathers its pieces again.
    groups[0]->SetEnabled(true);
    EXPECT_EQ(Drawn(), "outer0 inner1 outer9 other5");
}

}  // namespace
