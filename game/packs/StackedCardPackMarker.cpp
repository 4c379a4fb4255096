/*
 * Keeps the shared count in step with enabled markers; the per-instance flag stops one marker from
 * counting twice.
 */
#include "game/packs/StackedCardPackMarker.h"

#include <algorithm>

namespace game {

void StackedCardPackMarker::OnEnable() {
    if (!isRegistered) {
        ++activeCount;
        isRegistered = true;
    }
}

void StackedCardPackMarker::OnDisable() {
    if (isRegistered) {
        activeCount = std::max(0, activeCount - 1);
        isRegistered = false;
    }
}

}  // namespace game
