/*
 * Checks the two ways a scene tells that transforms have moved: stamps that advance on a change,
 * and lists of what moved in this frame and the one before. The stamp table acts on a fresh parent
 * and child and compares stamps taken before and after. The list tests read names through one
 * helper and use harness steps to turn this frame's list into the previous one. New objects count
 * as moved themselves, so tests that need a quiet start step twice first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

class TransformStamps : public testing_support::SceneFixture {};

TEST_F(TransformStamps, OnlyARealChangeOfPlacementAdvancesTheStamps) {
    // The two flags differ where the child's own values stay put but its place in the world
    // shifts: moving the parent must leave the child's own stamp alone and advance its world
    // stamp.
    struct Case {
        const char* name;
        std::function<void(Transform& parent, Transform& child, Transform& other)> act;
        bool childChanges;  // its own stamp
        bool childWorldChanges;
    };
    // The child starts at local (1, 0, 0) under a parent at (10, 0, 0), so its world position is
    // (11, 0, 0) and writing that back is no change. Dividing by zero gives infinity, and such a
    // position must leave both stamps alone.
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
        // Written after parenting, so the local position is (1, 0, 0) whatever the parenting did
        // to it; the rows that write the same position rely on this.
        child.SetLocalPosition({1, 0, 0});
        Transform& other = harness.MakeObject("other", {-5, 0, 0}).GetTransform();
        // Read once the setup is finished, because creating, parenting and placing the child would
        // otherwise be taken for the effect of the case.
        std::uint64_t own = child.ChangeStamp();
        std::uint64_t world = child.WorldChangeStamp();
        std::uint64_t clock = Transform::ChangeClock();
        // The clock is never behind a stamp already given out, which is what makes the later
        // comparison with it meaningful.
        EXPECT_LE(world, clock);
        c.act(parent, child, other);
        EXPECT_EQ(child.ChangeStamp() != own, c.childChanges);
        EXPECT_EQ(child.WorldChangeStamp() != world, c.childWorldChanges);
        if (c.childWorldChanges) {
            // The new stamp must lie beyond the clock read before the change, not merely differ
            // from the old stamp. A reader can then keep one clock value and find what moved since
            // by comparing stamps with it.
            EXPECT_GT(child.WorldChangeStamp(), clock);
        }
    }
}

// Writes a space after each name, so expected strings end in one and an empty list gives an empty
// string. A null entry, left by a destroyed transform, is written as "-".
std::string Listed(const std::vector<Transform*>& list) {
    std::string names;
    for (const Transform* t : list) {
        names += t ? t->Owner().Name() : std::string("-");
        names += ' ';
    }
    return names;
}

// Objects a, b (a child of a) and c stand still from the frame before; each case changes some and reads
// this frame's list of moved transforms.
TEST_F(TransformStamps, WhatChangesIsListedOnceWithWhatHangsBelowIt) {
    struct Case {
        const char* name;
        std::function<void(Transform& a, Transform& b, Transform& c)> act;
        const char* listed;
    };
    // Order in the list is the order of first change. Moving a lists a and then b below it;
    // scaling b first lists b, and the later turn of a adds only a, since b is already there.
    // Changing the order of siblings moves nothing and lists nothing.
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&) {}, ""},
        {"moved", [](Transform&, Transform&, Transform& c) { c.SetLocalPosition({1, 0, 0}); }, "c "},
        {"set where it is", [](Transform& a, Transform&, Transform&) { a.SetLocalPosition({0, 0, 0}); }, ""},
        {"a parent moved", [](Transform& a, Transform&, Transform&) { a.SetLocalPosition({1, 0, 0}); }, "a b "},
        {"a child, then its parent", [](Transform& a, Transform& b, Transform&) {
             b.SetLocalScale({2, 2, 1});
             a.SetLocalRotation(Quat::FromZDegrees(10));
         }, "b a "},
        {"moved twice", [](Transform&, Transform&, Transform& c) {
             c.SetLocalPosition({1, 0, 0});
             c.SetLocalPosition({2, 0, 0});
         }, "c "},
        {"taken under a parent", [](Transform& a, Transform&, Transform& c) { c.SetParent(&a); }, "c "},
        {"re-ordered among siblings", [](Transform&, Transform& b, Transform&) { b.SetSiblingIndex(0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& a = harness.MakeObject("a").GetTransform();
        Transform& b = harness.MakeObject("b").GetTransform();
        b.SetParent(&a);
        Transform& other = harness.MakeObject("c").GetTransform();
        // The first step moves the entries made by creating the objects into the previous frame's
        // list and the second drops them, so only the case's own changes are left to read.
        harness.Step(2);
        c.act(a, b, other);
        EXPECT_EQ(Listed(scene.Moved().ThisFrame()), c.listed);
        // Destruction waits for the end of the frame, so b can still be reached after its parent a
        // has been marked. The step below then carries it out before the next case creates its
        // objects.
        for (Transform* t : {&a, &b, &other}) {
            scene.Destroy(t->Owner());
        }
        harness.Step();
    }
}

TEST_F(TransformStamps, AMoveStaysListedForTheNextFrameAndAnObjectDestroyedLeavesTheLists) {
    engine::GameObject& a = harness.MakeObject("a");
    engine::GameObject& b = harness.MakeObject("b");
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "a b ") << "new objects count as moved";
    harness.Step();
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "a b ");
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "");
    a.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetLocalPosition({1, 0, 0});
    // Frame is a running count, so the test compares it with its earlier value instead of a fixed
    // number.
    std::uint64_t frame = scene.Moved().Frame();
    harness.Step();
    EXPECT_EQ(scene.Moved().Frame(), frame + 1);
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "a b ");
    // Puts b into this frame's list before it is destroyed, so that there is an entry for the
    // destruction to clear.
    b.GetTransform().SetLocalPosition({2, 0, 0});
    scene.Destroy(b);
    harness.Step();  // b goes at the end of this frame, still listed for the frame before
    // The entry is nulled in place and not removed, so whoever walks these lists must check for
    // null.
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "- ");
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "");
    harness.Step();
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "");
}

// With a limit of two, moving a (and b under it) fills this frame's list; one more move gives the list up:
// it empties and stays so for the frame, the lists are incomplete for that frame and the next, and a
// frame later they are whole again.
TEST_F(TransformStamps, AFrameWithMoreMovesThanTheLimitGivesItsListUp) {
    Transform& a = harness.MakeObject("a").GetTransform();
    Transform& b = harness.MakeObject("b").GetTransform();
    b.SetParent(&a);
    Transform& c = harness.MakeObject("c").GetTransform();
    // Clears the entries from creation; the limit of two is then counted from an empty list.
    harness.Step(2);
    scene.Moved().SetLimit(2);
    a.SetLocalPosition({1, 0, 0});
    // One move makes two entries, because b hangs below a. Exactly two is still within the limit.
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "a b ");
    EXPECT_TRUE(scene.Moved().Complete()) << "within the limit";
    // This would be the third entry, and it costs the whole list, not just the entry for c.
    c.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "");
    EXPECT_FALSE(scene.Moved().Complete());
    a.SetLocalPosition({2, 0, 0});
    c.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "") << "nothing more is listed that frame";
    harness.Step();
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "");
    // Complete answers for both lists together, so it stays false while the previous frame is the
    // one given up, even though the current list is recording again.
    EXPECT_FALSE(scene.Moved().Complete()) << "the frame before was given up";
    c.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Listed(scene.Moved().ThisFrame()), "c ");
    harness.Step();
    EXPECT_TRUE(scene.Moved().Complete());
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "c ");
    // Checks that null-on-destroy still works after a list has been given up and recording has
    // resumed.
    c.SetLocalPosition({4, 0, 0});
    scene.Destroy(c.Owner());
    harness.Step();
    EXPECT_EQ(Listed(scene.Moved().PreviousFrame()), "- ") << "a destroyed transform still leaves the list";
}

}  // namespace
