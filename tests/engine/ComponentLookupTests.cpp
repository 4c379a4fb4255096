/*
 * Checks that component lookups stay right while components come and go, and that the scene's
 * structure version moves when the hierarchy changes. The lookup tests ask before and after a
 * change, so an outdated remembered answer shows up as a wrong label. Destroying takes effect at
 * the next step, so those cases ask once more in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

class Marker : public Component {
public:
    std::string label;
};
class OtherMarker : public Component {};
// A second kind of Marker: lookups for Marker find it too.
class SpecialMarker : public Marker {};

class ComponentLookupTest : public testing_support::SceneFixture {
protected:
    Marker& Add(GameObject& object, const std::string& label) {
        return object.AddComponent<Marker>([&](Marker& m) { m.label = label; });
    }
    // Turns a missing marker into "none", so that finding nothing can be compared like any other
    // label.
    static std::string FoundLabel(const GameObject& object) {
        const Marker* found = object.GetComponent<Marker>();
        return found ? found->label : "none";
    }
};

// Each case asks once (so the answer is remembered), changes the object, then asks again.
struct LookupCase {
    const char* name;
    std::function<void(engine::Scene&, GameObject&)> change;
    std::string expected;
};

TEST_F(ComponentLookupTest, AnAnswerFollowsComponentsAttachedAndDestroyed) {
    const std::vector<LookupCase> cases = {
        {"a marker attached after none was found",
         [](engine::Scene&, GameObject& o) { o.AddComponent<Marker>([](Marker& m) { m.label = "late"; }); },
         "late"},
        {"a derived marker attached after none was found",
         [](engine::Scene&, GameObject& o) {
             // Attached as a SpecialMarker but asked for as a Marker: forgetting only the answer
             // for the exact type attached would leave the old "none" standing.
             o.AddComponent<SpecialMarker>([](SpecialMarker& m) { m.label = "special"; });
         },
         "special"},
        {"another kind attached", [](engine::Scene&, GameObject& o) { o.AddComponent<OtherMarker>(); }, "none"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh object, so no marker or remembered answer carries over from the
        // one before.
        GameObject& object = scene.CreateObject(c.name);
        ASSERT_EQ("none", FoundLabel(object));
        c.change(scene, object);
        EXPECT_EQ(c.expected, FoundLabel(object));
    }
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsNoLongerFoundAndTheNextOneIs) {
    const std::vector<LookupCase> cases = {
        {"the first of two destroyed",
         [](engine::Scene& s, GameObject& o) { s.Destroy(*o.GetComponent<Marker>()); }, "second"},
        {"both destroyed",
         [](engine::Scene& s, GameObject& o) {
             // The components can be walked while they are destroyed because none leaves the
             // object before the step.
             for (const auto& c : o.Components()) {
                 s.Destroy(*c);
             }
         },
         "none"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = scene.CreateObject(c.name);
        // The order matters: the lookup answers with the marker attached first.
        Add(object, "first");
        Add(object, "second");
        ASSERT_EQ("first", FoundLabel(object));
        c.change(scene, object);
        // Asking here also gives the lookup a chance to remember "first" again after the destroy
        // was requested, so the step itself has to drop that answer.
        EXPECT_EQ("first", FoundLabel(object)) << "a destroy waits for the end of the frame";
        harness.Step();
        EXPECT_EQ(c.expected, FoundLabel(object));
    }
}

TEST_F(ComponentLookupTest, TheStructureVersionMovesWithEveryChangeToTheHierarchy) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.GetTransform());
    GameObject& sibling = scene.CreateObject("Sibling", &parent.GetTransform());
    Marker& marker = Add(child, "marker");
    // Settles the newly made objects, so that the versions compared below move because of the
    // change under test.
    harness.Step();
    // The changes run in this order on the same objects and build on each other. Sibling starts
    // behind Child, so moving it first is a real change; once Child has moved out, it would be
    // first already. Its destruction comes last because earlier entries still use it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an object made", [&] { scene.CreateObject("New"); }},
        {"a component attached", [&] { child.AddComponent<OtherMarker>(); }},
        {"a component disabled", [&] { marker.SetEnabled(false); }},
        {"an object deactivated", [&] { sibling.SetActive(false); }},
        {"a sibling moved first", [&] { sibling.GetTransform().SetSiblingIndex(0); }},
        {"a child moved out", [&] { child.GetTransform().SetParent(nullptr); }},
        {"an object destroyed", [&] {
             scene.Destroy(sibling);
             harness.Step();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Read afresh for each change, and compared only for being different, so a change may move
        // the version by more than one.
        std::uint64_t before = scene.StructureVersion();
        change();
        EXPECT_NE(before, scene.StructureVersion());
    }
    // Read after the destroy has been carried out, so no waiting removal can move the version
    // during the three steps.
    std::uint64_t still = scene.StructureVersion();
    child.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    harness.Step(3);
    EXPECT_EQ(still, scene.StructureVersion()) << "moving and stepping change no structure";
}

}  // namespace
