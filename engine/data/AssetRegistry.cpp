/*
 * Owns the loaded assets and indexes them by type and id. Add enters one asset in a table for each
 * type it should be found under, and Find looks only in the table of the exact type asked for,
 * without following inheritance.
 */
#include "engine/data/AssetRegistry.h"

namespace engine {

bool AssetRegistry::Add(std::unique_ptr<Asset> asset, const std::string& id, const std::string& name,
                        AssetSource source, const std::vector<std::type_index>& alsoAs) {
    // Uses the object's dynamic type, so the asset must not be null. These pointers survive later
    // insertions, since unordered_map does not move its elements.
    std::vector<TypeTable*> tables{&byType[typeid(*asset)]};
    for (std::type_index type : alsoAs) {
        tables.push_back(&byType[type]);
    }
    // Every table is checked before any is filled, so a refused asset is never left half
    // registered.
    for (const TypeTable* table : tables) {
        if (table->byId.contains(id)) {
            return false;
        }
    }
    asset->id = id;
    asset->name = name;
    for (TypeTable* table : tables) {
        table->byId.emplace(id, asset.get());
        table->inOrder.push_back(asset.get());
    }
    sources.emplace(asset.get(), std::move(source));
    owned.push_back(std::move(asset));
    return true;
}

const Asset* AssetRegistry::Find(std::type_index type, const std::string& id) const {
    auto table = byType.find(type);
    if (table == byType.end()) {
        return nullptr;
    }
    auto it = table->second.byId.find(id);
    return it == table->second.byId.end() ? nullptr : it->second;
}

Asset* AssetRegistry::FindMutable(std::type_index type, const std::string& id) {
    return const_cast<Asset*>(Find(type, id));
}

const AssetSource* AssetRegistry::SourceOf(const Asset& asset) const {
    auto it = sources.find(&asset);
    return it == sources.end() ? nullptr : &it->second;
}

}  // namespace engine
