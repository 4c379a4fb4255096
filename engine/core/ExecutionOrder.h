#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Components in the order their steps run: ascending ExecutionPriority, ties in creation order. Kept as
// one list per priority, of which a scene has a few: a component newer than every other of its priority,
// as a component just made is, goes to the end of its list, so thousands coming at once are ordered
// without a sort and without moving those already in.
class ExecutionOrder {
public:
    // A component with what orders it, read once as the scene took it in.
    struct Key {
        int priority = 0;
        bool update = true;      // whether it is called for Update, as last read from it
        bool lateUpdate = true;  // and for LateUpdate
        std::int64_t id = 0;
        Component* component = nullptr;
    };

    // Called for each of thousands of new components at once: the usual way is short enough to inline.
    void Add(const Key& key) {
        Band& band = lastBand < bands.size() && bands[lastBand].priority == key.priority ? bands[lastBand]
                                                                                         : BandOf(key.priority);
        if (band.keys.empty() || band.keys.back().id < key.id) {
            band.keys.push_back(key);
        } else {
            AddOlder(band.keys, key);
        }
    }
    // Calls `visit(Key&)` for every key, in order. The visit must not add keys.
    template <typename Visit>
    void ForEach(Visit visit) {
        for (Band& band : bands) {
            for (Key& key : band.keys) {
                visit(key);
            }
        }
    }
    template <typename Visit>
    void ForEach(Visit visit) const {
        AnyOf([&](const Key& key) {
            visit(key);
            return false;
        });
    }
    // Whether `test(const Key&)` holds for any key, asked in order until it does.
    template <typename Test>
    bool AnyOf(Test test) const {
        for (const Band& band : bands) {
            for (const Key& key : band.keys) {
                if (test(key)) {
                    return true;
                }
            }
        }
        return false;
    }
    // Calls `visit(Key&)` in order and keeps only the keys for which it returns true. The visit may add
    // keys to other orders, not to this one.
    template <typename Visit>
    void Keep(Visit visit) {
        for (Band& band : bands) {
            size_t kept = 0;
            for (size_t i = 0; i < band.keys.size(); ++i) {
                Key key = band.keys[i];
                if (visit(key)) {
                    band.keys[kept++] = key;
                }
            }
            band.keys.resize(kept);
        }
    }
    size_t Size() const;

private:
    struct Band {
        int priority;
        std::vector<Key> keys;  // by creation
    };
    // Finds or opens the band of a priority, which becomes the last one.
    Band& BandOf(int priority);
    // Puts in a component made before others of its priority but taken in after them.
    static void AddOlder(std::vector<Key>& keys, const Key& key);

    std::vector<Band> bands;  // by ascending priority
    size_t lastBand = 0;      // the band last added to
};

}  // namespace engine
