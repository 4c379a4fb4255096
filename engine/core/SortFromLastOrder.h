#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Sorts a list that is already nearly in order, as last frame's order of things that moved a little is:
// by insertion, which is near linear then, giving way to a full sort once the items have moved more than
// `movesPerItem` places each on the whole. `before` must be a strict order without ties, so both ways
// give the same list.
template <typename T, typename Before>
void SortFromLastOrder(std::vector<T>& items, Before before, std::size_t movesPerItem) {
    std::size_t movesLeft = movesPerItem * items.size();
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!before(items[i], items[i - 1])) {
            continue;
        }
        T moving = items[i];
        std::size_t at = i;
        for (; at > 0 && movesLeft > 0 && before(moving, items[at - 1]); --at, --movesLeft) {
            items[at] = items[at - 1];
        }
        items[at] = moving;
        if (movesLeft == 0) {
            std::sort(items.begin(), items.end(), before);
            return;
        }
    }
}

}  // namespace engine
