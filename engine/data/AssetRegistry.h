#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

// Where an asset was authored, for error messages.
struct AssetSource {
    std::string file;
    std::string path;  // inside the file, e.g. "assets[3]"
};

// Every loaded content record, by type and stable id, in load order.
class AssetRegistry {
public:
    // Takes the asset, findable by its own type and by each of `alsoAs`; false (and the asset is
    // dropped) when one of them already holds the id.
    bool Add(std::unique_ptr<Asset> asset, const std::string& id, const std::string& name, AssetSource source,
             const std::vector<std::type_index>& alsoAs = {});

    const Asset* Find(std::type_index type, const std::string& id) const;
    template <typename T>
    const T* Find(const std::string& id) const {
        return static_cast<const T*>(Find(typeid(T), id));
    }
    template <typename T>
    std::vector<const T*> All() const {
        std::vector<const T*> all;
        auto it = byType.find(typeid(T));
        if (it != byType.end()) {
            for (const Asset* a : it->second.inOrder) {
                all.push_back(static_cast<const T*>(a));
            }
        }
        return all;
    }
    // Mutable access for the loader while it fills fields.
    Asset* FindMutable(std::type_index type, const std::string& id);
    const AssetSource* SourceOf(const Asset& asset) const;
    bool Empty() const { return owned.empty(); }

private:
    struct TypeTable {
        std::unordered_map<std::string, Asset*> byId;
        std::vector<Asset*> inOrder;
    };
    std::vector<std::unique_ptr<Asset>> owned;
    std::unordered_map<std::type_index, TypeTable> byType;
    std::unordered_map<const Asset*, AssetSource> sources;
};

}  // namespace engine
