/*
 * Runs scenes frame by frame and checks which component callbacks come, and in what order. The
 * test components append "label:step" entries to one shared list, so the list shows how the
 * callbacks of different components interleave; tests clear it after their set-up so that a
 * comparison holds just the calls of interest. Adding, enabling and activating call back at once,
 * while starts and updates wait for harness.Step, and destroying and reloading are finished at the
 * end of that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string> calls;

// Records every callback as "name:step".
class Recorder : public Component {
public:
    std::string label;
    int priority = 0;
    std::function<void(Recorder&)> onUpdate;

    int ExecutionPriority() const override { return priority; }

protected:
    void Awake() override { calls.push_back(label + ":awake"); }
    void OnEnable() override { calls.push_back(label + ":enable"); }
    void Start() override { calls.push_back(label + ":start"); }
    void Update() override {
        calls.push_back(label + ":update");
        // An empty std::function throws when called, and recorders without a hook leave it empty.
        // The entry is written first, so whatever the hook sets off comes later in the list.
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { calls.push_back(label + ":late"); }
    void OnDisable() override { calls.push_back(label + ":disable"); }
    void OnDestroy() override { calls.push_back(label + ":destroy"); }
};

// Components with one of the per-frame steps of their own, or none.
class UpdateOnly : public Component {
protected:
    void Update() override { calls.push_back("updateOnly:update"); }
};
class LateOnly : public Component {
protected:
    void LateUpdate() override { calls.push_back("lateOnly:late"); }
};
class Quiet : public Component {};

class LifecycleTest : public testing_support::SceneFixture {
protected:
    void SetUp() override { calls.clear(); }

    // Label and priority are set in the callback of AddComponent because Awake runs inside that
    // call on an active object and already writes the label.
    Recorder& Add(GameObject& object, const std::string& label, int priority) {
        return object.AddComponent<Recorder>([&](Recorder& r) {
            r.label = label;
            r.priority = priority;
        });
    }

    std::vector<std::string> CallsOf(const std::string& step) {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // The label is what stands before the first colon, so labels must not hold one:
            // "first:update" asked for "update" gives "first".
            if (c.ends_with(":" + step)) {
                out.push_back(c.substr(0, c.find(':')));
            }
        }
        return out;
    }
};

TEST_F(LifecycleTest, StepsRunInPriorityOrderWithTiesInCreationOrder) {
    GameObject& object = harness.MakeObject("o");
    Add(object, "late", 1000);
    Add(object, "first", -100);
    Add(object, "tieA", 0);
    Add(object, "tieB", 0);
    // Awake runs as each component is added, so it follows the order of adding and not the
    // priority.
    EXPECT_EQ(CallsOf("awake"), (std::vector<std::string>{"late", "first", "tieA", "tieB"}));
    calls.clear();
    harness.Step();
    EXPECT_EQ(CallsOf("start"), (std::vector<std::string>{"first", "tieA", "tieB", "late"}));
    EXPECT_EQ(CallsOf("update"), (std::vector<std::string>{"first", "tieA", "tieB", "late"}));
    EXPECT_EQ(CallsOf("late"), (std::vector<std::string>{"first", "tieA", "tieB", "late"}));
    // Starts run before any update of the frame.
    EXPECT_EQ(calls[3], "late:start");
    EXPECT_EQ(calls[4], "first:update");
}

TEST_F(LifecycleTest, ManyComponentsAddedAtOnceRunByPriorityThenCreation) {
    // A few priorities, as the game's cards bring, and many more than that, each added in a scrambled
    // order with ties, on top of components already running.
    for (int distinct : {3, 40}) {
        SCOPED_TRACE(distinct);
        calls.clear();
        testing_support::SceneHarness fresh;
        GameObject& object = fresh.MakeObject("o");
        std::vector<std::pair<int, std::string>> expected;
        auto add = [&](int priority) {
            std::string label = std::to_string(expected.size());
            object.AddComponent<Recorder>([&](Recorder& r) {
                r.label = label;
                r.priority = priority;
            });
            expected.emplace_back(priority, label);
        };
        // These two are running before the rest arrive. The second has a priority above all that
        // follow, 3 against at most 1 or 40 against at most 19, so the newcomers have to be sorted
        // in ahead of it.
        add(0);
        add(distinct);
        fresh.Step();
        for (int i = 0; i < 3 * distinct; ++i) {
            // 7 shares no factor with 3 or 40, so the loop gives each priority three times, from
            // -1 to 1 for 3 and from -20 to 19 for 40.
            add((i * 7) % distinct - distinct / 2);
        }
        calls.clear();
        fresh.Step();
        // `expected` is in order of creation, which a stable sort keeps among equal priorities; a
        // plain sort could swap ties.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> order;
        for (const auto& [priority, label] : expected) {
            order.push_back(label);
        }
        EXPECT_EQ(CallsOf("update"), order);
    }
}

TEST_F(LifecycleTest, ComponentAddedMidFrameStartsBeforeItsFirstUpdateNextFrame) {
    GameObject& object = harness.MakeObject("o");
    Recorder& spawner = Add(object, "spawner", 0);
    harness.Step();
    spawner.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Add(self.Owner(), "child", -50);
    };
    calls.clear();
    harness.Step();
    // The child wakes and is enabled inside the spawner's update but gets no start, update or late
    // update in this frame. In the next one its priority of -50 puts it ahead of the spawner.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"spawner:update", "child:awake", "child:enable", "spawner:late"}));
    calls.clear();
    harness.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"child:start", "child:update", "spawner:update", "child:late",
                                               "spawner:late"}));
}

TEST_F(LifecycleTest, StepsPassOverComponentsWithoutThemAndKeepTheirOrder) {
    GameObject& object = harness.MakeObject("o");
    object.AddComponent<Quiet>();
    Add(object, "a", 0);
    UpdateOnly& updateOnly = object.AddComponent<UpdateOnly>();
    object.AddComponent<LateOnly>();
    Recorder& enabledLater = Add(object, "b", 0);
    enabledLater.SetEnabled(false);
    // b is awake but disabled through these five frames, so its start is held back until the first
    // frame after SetEnabled(true).
    harness.Step(5);
    calls.clear();
    enabledLater.SetEnabled(true);
    harness.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b:enable", "b:start", "a:update", "updateOnly:update",
                                               "b:update", "a:late", "lateOnly:late", "b:late"}));
    scene.Destroy(updateOnly);
    // This frame carries out the removal and its calls are thrown away, so the compared frame lies
    // wholly after it.
    harness.Step();
    calls.clear();
    harness.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:update", "b:update", "a:late", "lateOnly:late", "b:late"}));
}

// A type that adds the Update its base lacks.
class LateThenUpdate : public LateOnly {
protected:
    void Update() override { calls.push_back("derived:update"); }
};

TEST_F(LifecycleTest, ATypeFoundToLackAStepKeepsTheStepsOfItsOwnAndOfTypesDerivedFromIt) {
    GameObject& object = harness.MakeObject("o");
    object.AddComponent<UpdateOnly>();
    object.AddComponent<LateOnly>();
    // The scene has met LateOnly, which has no Update, before a type derived from it arrives. If
    // the lack were carried over to the derived type, "derived:update" would be missing below.
    harness.Step(2);
    object.AddComponent<LateThenUpdate>();
    object.AddComponent<LateOnly>();
    object.AddComponent<UpdateOnly>();
    calls.clear();
    harness.Step(2);
    // LateThenUpdate inherits the late update of LateOnly, hence three equal entries at the end
    // from two LateOnly components and one derived from it.
    std::vector<std::string> frame{"updateOnly:update", "derived:update", "updateOnly:update",
                                   "lateOnly:late",     "lateOnly:late",  "lateOnly:late"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(calls, twice);
}

TEST_F(LifecycleTest, DisableMidFrameIsImmediateAndDestroyIsDeferred) {
    GameObject& a = harness.MakeObject("a");
    GameObject& b = harness.MakeObject("b");
    Recorder& killer = Add(a, "killer", -10);
    Recorder& victim = Add(b, "victim", 0);
    Recorder& sleeper = Add(b, "sleeper", 10);
    harness.Step();
    engine::Ref<GameObject> ref(&b);
    killer.onUpdate = [&](Recorder&) {
        sleeper.SetEnabled(false);
        scene.Destroy(b);
        EXPECT_TRUE(ref);  // still there until the frame ends
    };
    calls.clear();
    harness.Step();
    // The sleeper is disabled before its turn and loses its update, while the victim, though its
    // object is already marked for destroying, still gets its update and late update. At the end
    // the sleeper gets no second disable.
    EXPECT_EQ(calls, (std::vector<std::string>{"killer:update", "sleeper:disable", "victim:update",
                                               "killer:late", "victim:late", "victim:disable",
                                               "victim:destroy", "sleeper:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    (void)victim;
}

// Notes, when it is disabled, whether the scene says an object is being destroyed.
class DestroyWatcher : public Component {
public:
    // Points outside the component, which is gone by the time the test reads the answer.
    bool* sawDestroying = nullptr;

protected:
    void OnDisable() override { *sawDestroying = GetScene().IsDestroyingObjects(); }
};

// From an object's Destroy until the end of the frame takes it away, its disabling then included; a
// component destroyed alone leaves its object in place and nothing is being destroyed.
TEST_F(LifecycleTest, AnObjectIsBeingDestroyedFromItsDestroyUntilItIsGone) {
    bool sawDestroying = false;
    GameObject& doomed = harness.MakeObject("doomed");
    engine::Ref<DestroyWatcher> watcher =
        &doomed.AddComponent<DestroyWatcher>([&](DestroyWatcher& w) { w.sawDestroying = &sawDestroying; });
    Quiet& part = harness.MakeObject("kept").AddComponent<Quiet>();
    harness.Step();
    EXPECT_FALSE(scene.IsDestroyingObjects());
    scene.Destroy(part);
    EXPECT_FALSE(scene.IsDestroyingObjects());
    // Takes the destroyed part away first, so the answer after the next Destroy comes from the
    // object alone.
    harness.Step();
    scene.Destroy(doomed);
    EXPECT_TRUE(scene.IsDestroyingObjects());
    harness.Step();
    EXPECT_FALSE(watcher);
    EXPECT_TRUE(sawDestroying);
    EXPECT_FALSE(scene.IsDestroyingObjects());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndAwakeWaitsForActivation) {
    GameObject& parent = harness.MakeObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    parent.SetActive(false);
    Add(child, "c", 0);
    // The child is active itself but its parent is not, so adding a component calls nothing yet;
    // activating the parent makes up for the awake at once, without a frame.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:awake", "c:enable"}));
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, ReloadKeepsMarkedObjectsAndRebuildsTheRest) {
    int builds = 0;
    scene.SetBuilder([&](engine::Scene& s) {
        ++builds;
        s.CreateObject("built");
    });
    scene.Load();
    // Made outside the builder, so finding it after the reload shows that it was kept and not
    // built anew. `built` is the reverse: the old reference goes empty and a new object stands
    // under the same name.
    GameObject& kept = harness.MakeObject("kept");
    scene.KeepOnReload(kept);
    engine::Ref<GameObject> built(scene.Find("built"));
    scene.RequestReload();
    EXPECT_TRUE(built);  // reload waits for the end of the frame
    harness.Step();
    EXPECT_FALSE(built);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(scene.Find("built"), nullptr);
    EXPECT_NE(scene.Find("kept"), nullptr);
}

TEST(ObjectIdentity, IdsIncreaseInCreationOrder) {
    engine::Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    // Ids need only grow; gaps between them are allowed.
    EXPECT_LT(a.InstanceId(), b.InstanceId());
}

}  // namespace
