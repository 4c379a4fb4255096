#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/SceneFixture.h"

namespace {

struct Entry {
    char name;
    int slot = -1;
};

std::string Names(engine::Registry<Entry>& registry) {
    std::string names;
    for (const Entry* e : registry.Items()) {
        names += e->name;
    }
    return names;
}

// Each step adds (+), removes (-) or inserts by name order (i) entries by name; the list keeps the order
// in which the listed entries were last added, an inserted entry standing after those named before it.
// The version moves exactly at the steps that change which entries are listed.
TEST(RegistryTest, RemovingKeepsTheOrderOfRegistration) {
    struct Case {
        std::vector<std::string> steps;
        std::string listed;
    };
    const std::vector<Case> cases = {
        {{"+a", "+b", "+c", "+d"}, "abcd"},
        {{"+a", "+b", "+c", "+d", "-b"}, "acd"},
        {{"+a", "+b", "+c", "+d", "-b", "+b"}, "acdb"},
        {{"+a", "+b", "+c", "+d", "-a", "-d", "-c"}, "b"},
        {{"+a", "+a", "+b", "-b", "-b"}, "a"},  // adding twice lists once, removing twice unlists once
        {{"+a", "+b", "+c", "-a", "#", "-c", "+a", "#", "-b"}, "a"},  // '#' reads the list in between
        {{"+b", "+c", "ia"}, "abc"},
        {{"+a", "+d", "ib", "ic"}, "abcd"},
        {{"+a", "ib", "+c"}, "abc"},
        {{"+a", "+b", "+d", "-b", "ic"}, "acd"},  // inserting closes the holes first
        {{"+a", "+c", "-c", "#", "ib", "+c", "-a", "ia"}, "abc"},
        {{"+a", "+b", "ib", "ia"}, "ab"},  // inserting what is listed changes nothing
    };
    for (const Case& c : cases) {
        std::vector<Entry> entries;
        for (char name = 'a'; name <= 'd'; ++name) {
            entries.push_back({name});
        }
        std::string trace;
        for (const std::string& step : c.steps) {
            trace += step + " ";
        }
        engine::Registry<Entry> registry;
        auto members = [&] {
            std::string listed;
            for (const Entry& e : entries) {
                listed += e.slot >= 0 ? std::string(1, e.name) : "";
            }
            return listed;
        };
        for (const std::string& step : c.steps) {
            std::string membersBefore = members();
            std::uint64_t versionBefore = registry.Version();
            if (step == "#") {
                Names(registry);
            } else if (Entry& e = entries[static_cast<size_t>(step[1] - 'a')]; step[0] == 'i') {
                registry.Insert(&e, e.slot, [](const Entry& x, const Entry& y) { return x.name < y.name; });
            } else {
                step[0] == '+' ? registry.Add(&e, e.slot) : registry.Remove(e.slot);
            }
            EXPECT_EQ(registry.Version() != versionBefore, members() != membersBefore) << trace << "at " << step;
        }
        EXPECT_EQ(Names(registry), c.listed) << trace;
        EXPECT_EQ(registry.Count(), c.listed.size()) << trace;
        for (size_t i = 0; i < c.listed.size(); ++i) {
            EXPECT_EQ(entries[static_cast<size_t>(c.listed[i] - 'a')].slot, static_cast<int>(i)) << trace;
        }
    }
}

class ColliderRegistryTest : public testing_support::SceneFixture {};

// Point queries answer in the order the colliders were enabled, also after others left the list.
TEST_F(ColliderRegistryTest, PointQueriesKeepTheOrderOfEnabling) {
    std::vector<engine::BoxCollider2D*> colliders;
    for (int i = 0; i < 5; ++i) {
        colliders.push_back(&harness.MakeObject("Box").AddComponent<engine::BoxCollider2D>());
    }
    colliders[1]->SetEnabled(false);
    colliders[3]->Owner().SetActive(false);
    colliders[1]->SetEnabled(true);
    std::vector<engine::BoxCollider2D*> expected = {colliders[0], colliders[2], colliders[4], colliders[1]};
    EXPECT_EQ(engine::Physics2D::OverlapPointAll(scene, {0.0f, 0.0f}), expected);
}

}  // namespace
