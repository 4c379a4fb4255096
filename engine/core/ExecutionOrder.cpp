/*
 * Holds the slower paths of the ordering, which place a late key or a new priority by binary
 * search in lists kept sorted.
 */
#include "engine/core/ExecutionOrder.h"

#include <algorithm>

namespace engine {

void ExecutionOrder::AddOlder(std::vector<Key>& keys, const Key& key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.id, [](std::int64_t id, const Key& k) { return id < k.id; });
    keys.insert(at, key);
}

size_t ExecutionOrder::Size() const {
    size_t size = 0;
    for (const Band& band : bands) {
        size += band.keys.size();
    }
    return size;
}

ExecutionOrder::Band& ExecutionOrder::BandOf(int priority) {
    auto at = std::lower_bound(bands.begin(), bands.end(), priority,
                               [](const Band& band, int p) { return band.priority < p; });
    if (at == bands.end() || at->priority != priority) {
        // With bands -10 and 5, priority 0 goes between them and lastBand becomes 1, where the
        // next Add looks first.
        at = bands.insert(at, Band{priority, {}});
    }
    lastBand = static_cast<size_t>(at - bands.begin());
    return *at;
}

}  // namespace engine
