#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

class TransformStamps : public testing_support::SceneFixture {};

TEST_F(TransformStamps, OnlyARealChangeOfPlacementAdvancesTheStamps) {
    struct Case {
        const char* name;
        std::function<void(Transform& parent, Transform& child, Transform& other)> act;
        bool childChanges;  // its own stamp
        bool childWorldChanges;
    };
    const Case cases[] = {
        {"same local position", [](Transform&, Transform& c, Transform&) { c.SetLocalPosition({1, 0, 0}); }, false,
         false},
        {"new local position", [](Transform&, Transform& c, Transform&) { c.SetLocalPosition({2, 0, 0}); }, true, true},
        {"position that is not finite",
         [](Transform&, Transform& c, Transform&) { c.SetLocalPosition({1.0f / 0.0f, 0, 0}); }, false, false},
        {"same world position", [](Transform&, Transform& c, Transform&) { c.SetPosition({11, 0, 0}); }, false, false},
        {"rotation", [](Transform&, Transform& c, Transform&) { c.SetRotation(Quat::FromZDegrees(30)); }, true, true},
        {"same rotation", [](Transform&, Transform& c, Transform&) { c.SetLocalRotation(Quat{}); }, false, false},
        {"scale", [](Transform&, Transform& c, Transform&) { c.SetLocalScale({2, 2, 1}); }, true, true},
        {"same scale", [](Transform&, Transform& c, Transform&) { c.SetLocalScale({1, 1, 1}); }, false, false},
        {"parent moved", [](Transform& p, Transform&, Transform&) { p.SetLocalPosition({0, 5, 0}); }, false, true},
        {"re-parented", [](Transform&, Transform& c, Transform& o) { c.SetParent(&o); }, true, true},
        {"same parent again", [](Transform& p, Transform& c, Transform&) { c.SetParent(&p); }, false, false},
        {"sibling order", [](Transform&, Transform& c, Transform&) { c.SetAsLastSibling(); }, false, false},
        {"another object moved", [](Transform&, Transform&, Transform& o) { o.SetLocalPosition({0, 9, 0}); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = harness.MakeObject("parent", {10, 0, 0}).GetTransform();
        Transform& child = harness.MakeObject("child").GetTransform();
        harness.MakeObject("sibling").GetTransform().SetParent(&parent);
        child.SetParent(&parent, false);
        child.SetLocalPosition({1, 0, 0});
        Transform& other = harness.MakeObject("other", {-5, 0, 0}).GetTransform();
        std::uint64_t own = child.ChangeStamp();
        std::uint64_t world = child.WorldChangeStamp();
        std::uint64_t clock = Transform::ChangeClock();
        EXPECT_LE(world, clock);
        c.act(parent, child, other);
        EXPECT_EQ(child.ChangeStamp() != own, c.childChanges);
        EXPECT_EQ(child.WorldChangeStamp() != world, c.childWorldChanges);
        if (c.childWorldChanges) {
            EXPECT_GT(child.WorldChangeStamp(), clock);
        }
    }
}

}  // namespace
