#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/cards/CardGroups.h"

namespace {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

// The plain way to group: every pair of widened boxes tested, joined when they meet; a group's bounds
// are its members' boxes joined in their order, and it fits when they are no larger than the room.
struct AllPairsGroups {
    std::vector<size_t> groupOf;
    std::vector<Bounds> groupBounds;
    std::vector<bool> fits;

    AllPairsGroups(const std::vector<Bounds>& boxes, float gap, Vec2 room) {
        size_t n = boxes.size();
        std::vector<size_t> parent(n);
        for (size_t i = 0; i < n; ++i) {
            parent[i] = i;
        }
        auto find = [&](size_t i) {
            while (parent[i] != i) {
                i = parent[i];
            }
            return i;
        };
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                if (boxes[i].Expanded(gap).Intersects(boxes[j].Expanded(gap))) {
                    parent[find(i)] = find(j);
                }
            }
        }
        groupOf.resize(n);
        std::vector<bool> seen(n, false);
        std::vector<Bounds> byRoot(n);
        for (size_t i = 0; i < n; ++i) {
            size_t g = groupOf[i] = find(i);
            if (seen[g]) {
                byRoot[g].Encapsulate(boxes[i]);
            } else {
                byRoot[g] = boxes[i];
                seen[g] = true;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            const Bounds& b = byRoot[groupOf[i]];
            groupBounds.push_back(b);
            fits.push_back(b.Size().x <= room.x && b.Size().y <= room.y);
        }
    }
};

// Cards of about 1 x 1.4 spilled over a strip, some on a lattice where widened edges just touch, on a
// few layers in z (a carried or lifted card does not meet the ones it passes over).
std::vector<Bounds> CrowdedTable(std::mt19937& random, int count, float width) {
    std::uniform_real_distribution<float> x(-width / 2, width / 2), y(-3.0f, 3.0f), grow(-0.2f, 0.2f);
    std::uniform_int_distribution<int> kind(0, 9);
    const float layers[] = {0.0f, 0.0f, 0.0f, 0.0f, -0.6f, 0.8f};
    std::uniform_int_distribution<size_t> layer(0, std::size(layers) - 1);
    std::vector<Bounds> boxes;
    for (int i = 0; i < count; ++i) {
        Vec3 center{x(random), y(random), layers[layer(random)]};
        Vec3 extents{0.5f + grow(random), 0.7f + grow(random), 0.01f};
        if (kind(random) < 3) {  // on a lattice of 1.1 x 1.5: 1 x 1.4 cards whose 0.05 gaps meet exactly
            center.x = std::round(center.x / 1.1f) * 1.1f;
            center.y = std::round(center.y / 1.5f) * 1.5f;
            extents = {0.5f, 0.7f, 0.01f};
        }
        boxes.push_back({center, extents});
    }
    return boxes;
}

// On crowded random tables, rebuilt frame after frame as the cards drift (and sometimes many are added,
// or the order is turned round), the grouping tells every card the same as testing every pair: whether
// its group fits, and the group's exact bounds when it does.
TEST(CardGroups, TellEveryCardWhatTestingEveryPairTellsIt) {
    struct Case {
        const char* name;
        int cards;
        float width;
        Vec2 room;
    };
    const Case cases[] = {
        {"no cards", 0, 10.0f, {20.0f, 6.0f}},
        {"one card", 1, 10.0f, {20.0f, 6.0f}},
        {"one card, larger than the room", 1, 10.0f, {0.5f, 6.0f}},
        {"a sparse table, every group fits", 40, 30.0f, {40.0f, 40.0f}},
        {"a crowd in a low room", 400, 20.0f, {20.0f, 5.0f}},
        {"a crowd in a room some groups fit", 250, 40.0f, {6.0f, 3.5f}},
        {"a crowd in a room no card fits", 300, 20.0f, {0.8f, 1.0f}},
        {"a crowd in a room as large as the crowd", 300, 12.0f, {13.3f, 7.5f}},
    };
    int fittingShared = 0, tooLargeShared = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(77);
        std::vector<Bounds> boxes = CrowdedTable(random, c.cards, c.width);
        std::uniform_real_distribution<float> drift(-0.08f, 0.08f);
        game::CardGroups groups;
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            if (frame == 5) {
                std::vector<Bounds> more = CrowdedTable(random, c.cards / 3, c.width);
                boxes.insert(boxes.end(), more.begin(), more.end());
            }
            if (frame == 8) {
                std::reverse(boxes.begin(), boxes.end());
            }
            for (Bounds& b : boxes) {
                b.center += Vec3{drift(random), drift(random), 0.0f};
            }
            groups.Build(boxes, 0.05f, c.room);
            AllPairsGroups expected(boxes, 0.05f, c.room);
            size_t differing = 0;
            for (size_t i = 0; i < boxes.size(); ++i) {
                bool same = groups.Fits(i) == expected.fits[i] &&
                            (!expected.fits[i] || groups.GroupBounds(i) == expected.groupBounds[i]);
                differing += same ? 0 : 1;
                bool shared = std::count(expected.groupOf.begin(), expected.groupOf.end(),
                                         expected.groupOf[i]) > 1;
                (expected.fits[i] ? fittingShared : tooLargeShared) += shared ? 1 : 0;
            }
            EXPECT_EQ(differing, 0u) << "cards told otherwise, of " << boxes.size();
        }
    }
    EXPECT_GT(fittingShared, 0) << "some groups of several cards fit";
    EXPECT_GT(tooLargeShared, 0) << "and some do not";
}

}  // namespace
