#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// The groups in which resting cards are pushed onto the table: cards whose boxes, each widened by a gap,
// meet (touching counts, z included) are one group, with everything joined to them. A group larger than
// the room it must fit in is pushed stack by stack, so its members need not be told apart: once a group
// is known not to fit, what it meets is joined to it only if that still fits on its own. In a crowd nearly
// every card ends in such a group, and the cards are swept in x, each tested only against what could
// still change a group.
class CardGroups {
public:
    // Groups `boxes`; `room` is the largest width and height of a group pushed as one.
    void Build(const std::vector<engine::Bounds>& boxes, float gap, engine::Vec2 room);
    // Whether the box's group fits in the room: then it is pushed as one.
    bool Fits(size_t box) const { return fits[groupOf[box]]; }
    // The bounds of a fitting group: its members' boxes, joined in their order.
    const engine::Bounds& GroupBounds(size_t box) const { return groupBounds[groupOf[box]]; }

private:
    // A box widened by the gap, as the test between boxes reads it.
    struct Reach {
        engine::Vec3 lo, hi;
        bool Meets(const Reach& o) const {
            return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z &&
                   hi.z >= o.lo.z;
        }
    };

    size_t Find(size_t i);
    // Joins the groups of a and b; the joined group is too large when either was or its extent is.
    void Join(size_t a, size_t b);
    bool TooLarge(size_t box) { return tooLarge[Find(box)]; }
    // Box indices by the left edge of their reach, starting from the last build's order, which in a
    // settling crowd is nearly right.
    void SortByLeftEdge();
    // Whether the list's box j has been passed by the sweep standing at box i: its reach ends left of i's.
    bool Passed(size_t j, size_t i) const { return reaches[j].hi.x < reaches[i].lo.x; }
    // Joins box i to the first box of a too large group it meets, if any.
    void JoinCrowded(size_t i);
    // Joins box i to the open boxes it meets, where that can still matter; a box whose group has become
    // too large moves to the crowded ones.
    void JoinOpen(size_t i);
    void AddOpen(size_t i);
    void DropOpen(size_t k);
    // Each group's bounds and whether it fits, and every box's group.
    void FormGroups(const std::vector<engine::Bounds>& boxes);

    engine::Vec2 room;
    engine::Vec2 limit;  // the room, widened past what rounding in the groups' bounds can reach
    std::vector<Reach> reaches;
    std::vector<size_t> order;
    std::vector<size_t> parent;
    std::vector<size_t> size;
    std::vector<engine::Vec2> extentMin;  // a group's extent in x and y, kept at its root
    std::vector<engine::Vec2> extentMax;
    std::vector<unsigned char> tooLarge;  // bytes: read in the sweep's inner loop
    std::vector<size_t> crowded;  // swept boxes whose group is too large
    std::vector<size_t> open;     // and the others, some of which may have become so
    std::vector<float> openRight;  // the right edges of the open boxes' reaches, beside them
    std::vector<size_t> groupOf;
    std::vector<engine::Bounds> groupBounds;
    std::vector<bool> fits;
    std::vector<bool> seen;
};

}  // namespace game
