/*
 * Places one card on another and works out the depth and draw order that go with it. PlaceOnto
 * does the whole job: position first, then a fresh renderer list for both cards, then sorting. The
 * sorting helpers work on plain renderer lists, so a whole group can be raised with its inner
 * order kept.
 */
#include "game/cards/StackLayout.h"

#include <algorithm>

#include "game/cards/CardDraggable.h"

namespace game {

using engine::Renderer;

void StackLayout::PlaceOnto(CardDraggable& upper, CardDraggable& lower) {
    engine::Vec3 below = lower.GetTransform().Position();
    float z = DepthInFront(upper, lower, upper.MainCamera());
    upper.GetTransform().SetPosition({below.XY() + upper.stackedOffset, z});
    // Sorting reads both cards' renderer lists, so they are collected again before it.
    upper.CollectRenderers();
    lower.CollectRenderers();
    SortDirectlyAbove(RenderersOf({&upper}), RenderersOf({&lower}), upper.stackedSortingOrderOffset);
}

float StackLayout::DepthInFront(const CardDraggable& upper, const CardDraggable& lower,
                                engine::Camera* camera) {
    float lowerZ = lower.GetTransform().Position().z;
    // Without a camera, nearer means a smaller z. With a camera at z -10, a lower card at 0 and an
    // offset of 0.01, the result is -0.01.
    float sign = -1.0f;
    if (camera) {
        sign = camera->GetTransform().Position().z - lowerZ >= 0.0f ? 1.0f : -1.0f;
    }
    return lowerZ + sign * std::max(upper.stackedDepthOffset, 0.0001f);
}

void StackLayout::SortDirectlyAbove(const std::vector<Renderer*>& upper, const std::vector<Renderer*>& lower,
                                    int gap) {
    int hi = 0;
    int lo = 0;
    if (!HighestOrder(lower, hi) || !LowestOrder(upper, lo)) {
        return;
    }
    // The upper group's lowest order lands on the base: lower orders 3 and 5, upper orders 0 and 2
    // and a gap of 1 give 6 and 8. A gap below 1 counts as 1, or the groups could tie.
    int base = hi + std::max(gap, 1);
    for (Renderer* r : upper) {
        r->sortingOrder = base + (r->sortingOrder - lo);
    }
}

std::vector<Renderer*> StackLayout::RenderersOf(const std::vector<CardDraggable*>& cards) {
    std::vector<Renderer*> renderers;
    for (CardDraggable* card : cards) {
        if (!card) {
            continue;
        }
        for (const auto& r : card->spriteRenderers) {
            if (Renderer* renderer = r.Get()) {
                renderers.push_back(renderer);
            }
        }
    }
    return renderers;
}

bool StackLayout::HighestOrder(const std::vector<Renderer*>& renderers, int& highest) {
    if (renderers.empty()) {
        return false;
    }
    highest = (*std::max_element(renderers.begin(), renderers.end(), [](Renderer* a, Renderer* b) {
                  return a->sortingOrder < b->sortingOrder;
              }))->sortingOrder;
    return true;
}

bool StackLayout::LowestOrder(const std::vector<Renderer*>& renderers, int& lowest) {
    if (renderers.empty()) {
        return false;
    }
    lowest = (*std::min_element(renderers.begin(), renderers.end(), [](Renderer* a, Renderer* b) {
                 return a->sortingOrder < b->sortingOrder;
             }))->sortingOrder;
    return true;
}

}  // namespace game
