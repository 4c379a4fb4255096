#pragma once

#include <SDL.h>

#include <map>

namespace platform {

// Textures made at run time, kept by a key while they are in use and destroyed after they have
// gone unused for a while. An entry may hold no texture: a recorded failure, so it is not retried.
template <typename Key>
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        double lastUsed = 0.0;
    };

    TextureCache() = default;
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for a key, marked as used at `now`; none when it is not cached.
    const Entry* Find(const Key& key, double now) {
        auto it = entries.find(key);
        if (it == entries.end()) {
            return nullptr;
        }
        it->second.lastUsed = now;
        return &it->second;
    }

    // Takes ownership of the texture made for a key (none records a failure).
    const Entry& Insert(const Key& key, SDL_Texture* texture, double now) {
        Entry entry{texture, 0, 0, now};
        if (texture) {
            SDL_QueryTexture(texture, nullptr, nullptr, &entry.width, &entry.height);
        }
        auto it = entries.find(key);
        if (it == entries.end()) {
            return entries.emplace(key, entry).first->second;
        }
        Destroy(it->second);
        return it->second = entry;
    }

    // Destroys the entries not used during the last `idleSeconds`.
    void EvictIdle(double now, double idleSeconds) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (now - it->second.lastUsed <= idleSeconds) {
                ++it;
                continue;
            }
            Destroy(it->second);
            it = entries.erase(it);
        }
    }

    size_t Size() const { return entries.size(); }

    // Destroys every entry.
    void Clear() {
        for (auto& pair : entries) {
            Destroy(pair.second);
        }
        entries.clear();
    }

private:
    static void Destroy(Entry& entry) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }

    std::map<Key, Entry> entries;
};

}  // namespace platform
