#include "game/cards/CardGroups.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/SortFromLastOrder.h"

namespace game {

using engine::Bounds;
using engine::Vec2;

namespace {

// How far past the room a group's extent must reach before it is taken as too large without being
// joined through: far beyond what rounding in the joined bounds of a group can move its sides, so a group
// on the edge of fitting is always joined in full and measured as it will be pushed.
constexpr float RoomSlack = 0.001f;

float Widened(float side) {
    return side + RoomSlack * (1.0f + std::abs(side));
}

}  // namespace

void CardGroups::Build(const std::vector<Bounds>& boxes, float gap, Vec2 groupRoom) {
    room = groupRoom;
    limit = {Widened(room.x), Widened(room.y)};
    size_t n = boxes.size();
    reaches.resize(n);
    parent.resize(n);
    size.assign(n, 1);
    extentMin.resize(n);
    extentMax.resize(n);
    tooLarge.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Bounds widened = boxes[i].Expanded(gap);
        reaches[i] = {widened.Min(), widened.Max()};
        parent[i] = i;
        extentMin[i] = boxes[i].Min().XY();
        extentMax[i] = boxes[i].Max().XY();
        Vec2 extent = extentMax[i] - extentMin[i];
        tooLarge[i] = extent.x > limit.x || extent.y > limit.y;
    }
    SortByLeftEdge();
    crowded.clear();
    open.clear();
    openRight.clear();
    for (size_t i : order) {
        if (!TooLarge(i)) {
            JoinCrowded(i);
        }
        JoinOpen(i);
        if (TooLarge(i)) {
            crowded.push_back(i);
        } else {
            AddOpen(i);
        }
    }
    FormGroups(boxes);
}

size_t CardGroups::Find(size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

void CardGroups::Join(size_t a, size_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) {
        return;
    }
    if (size[a] < size[b]) {
        std::swap(a, b);
    }
    parent[b] = a;
    size[a] += size[b];
    extentMin[a] = {std::min(extentMin[a].x, extentMin[b].x), std::min(extentMin[a].y, extentMin[b].y)};
    extentMax[a] = {std::max(extentMax[a].x, extentMax[b].x), std::max(extentMax[a].y, extentMax[b].y)};
    Vec2 extent = extentMax[a] - extentMin[a];
    tooLarge[a] = tooLarge[a] || tooLarge[b] || extent.x > limit.x || extent.y > limit.y;
}

void CardGroups::SortByLeftEdge() {
    auto before = [&](size_t a, size_t b) {
        return reaches[a].lo.x < reaches[b].lo.x || (reaches[a].lo.x == reaches[b].lo.x && a < b);
    };
    size_t n = reaches.size();
    if (order.size() == n) {
        engine::SortFromLastOrder(order, before, 8);
        return;
    }
    order.resize(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), before);
}

void CardGroups::JoinCrowded(size_t i) {
    for (size_t k = 0; k < crowded.size();) {
        size_t j = crowded[k];
        if (Passed(j, i)) {
            crowded[k] = crowded.back();
            crowded.pop_back();
            continue;
        }
        if (reaches[i].Meets(reaches[j])) {
            Join(i, j);
            return;
        }
        ++k;
    }
}

void CardGroups::JoinOpen(size_t i) {
    size_t group = Find(i);
    float left = reaches[i].lo.x;
    for (size_t k = 0; k < open.size();) {
        if (openRight[k] < left) {
            DropOpen(k);
            continue;
        }
        size_t j = open[k];
        // A box joined straight to the group needs no search: in a crowd nearly every one is.
        size_t other = parent[j] == group ? group : Find(j);
        // Two groups too large are pushed stack by stack whether joined or not.
        if (other != group && !(tooLarge[group] && tooLarge[other]) && reaches[i].Meets(reaches[j])) {
            Join(group, other);
            group = other = Find(group);
        }
        if (tooLarge[other]) {
            crowded.push_back(j);
            DropOpen(k);
            continue;
        }
        ++k;
    }
}

void CardGroups::AddOpen(size_t i) {
    open.push_back(i);
    openRight.push_back(reaches[i].hi.x);
}

void CardGroups::DropOpen(size_t k) {
    open[k] = open.back();
    open.pop_back();
    openRight[k] = openRight.back();
    openRight.pop_back();
}

void CardGroups::FormGroups(const std::vector<Bounds>& boxes) {
    size_t n = boxes.size();
    groupOf.resize(n);
    groupBounds.resize(n);
    seen.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
        size_t g = groupOf[i] = Find(i);
        if (seen[g]) {
            groupBounds[g].Encapsulate(boxes[i]);
        } else {
            groupBounds[g] = boxes[i];
            seen[g] = true;
        }
    }
    fits.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (seen[i]) {
            fits[i] = !tooLarge[i] && groupBounds[i].Size().x <= room.x && groupBounds[i].Size().y <= room.y;
        }
    }
}

}  // namespace game
