#include "engine/core/ExecutionOrder.h"

#include <algorithm>

namespace engine {

void ExecutionOrder::Add(const Key& key) {
    std::vector<Key>& keys = BandOf(key.priority).keys;
    if (keys.empty() || keys.back().id < key.id) {
        keys.push_back(key);
        return;
    }
    // A component made before others of its priority but taken in after them.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.id, [](std::int64_t id, const Key& k) { return id < k.id; });
    keys.insert(at, key);
}

bool ExecutionOrder::Empty() const {
    return Size() == 0;
}

size_t ExecutionOrder::Size() const {
    size_t size = 0;
    for (const Band& band : bands) {
        size += band.keys.size();
    }
    return size;
}

ExecutionOrder::Band& ExecutionOrder::BandOf(int priority) {
    if (lastBand < bands.size() && bands[lastBand].priority == priority) {
        return bands[lastBand];
    }
    auto at = std::lower_bound(bands.begin(), bands.end(), priority,
                               [](const Band& band, int p) { return band.priority < p; });
    if (at == bands.end() || at->priority != priority) {
        at = bands.insert(at, Band{priority, {}});
    }
    lastBand = static_cast<size_t>(at - bands.begin());
    return *at;
}

}  // namespace engine
