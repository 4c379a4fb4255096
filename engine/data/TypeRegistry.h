#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

// The types content may name, with their declared settings. Base is Component or Asset;
// each registered T has `static void DeclareFields(FieldList<T>&)`.
template <typename Base>
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Base>()> make;
        std::vector<FieldInfo> fields;
        // Base types a reference may also name it as (an abstract kind with concrete ones).
        std::vector<std::type_index> alsoAs;
    };

    template <typename T, typename... AlsoAs>
    static void Register(const std::string& name) {
        static_assert((std::is_base_of_v<AlsoAs, T> && ...));
        FieldList<T> list;
        T::DeclareFields(list);
        Entries()[name] = Entry{name,
                                typeid(T),
                                [] { return Make<T>(); },
                                std::move(list.Fields()),
                                {std::type_index(typeid(AlsoAs))...}};
    }

    static const Entry* Find(const std::string& name) {
        auto it = Entries().find(name);
        return it == Entries().end() ? nullptr : &it->second;
    }

    static const Entry* Find(std::type_index type) {
        for (const auto& [name, entry] : Entries()) {
            if (entry.type == type) {
                return &entry;
            }
        }
        return nullptr;
    }

    // The name content uses for a registered type, `unknown` for a type never registered.
    static std::string NameOf(std::type_index type, const std::string& unknown) {
        const Entry* entry = Find(type);
        return entry ? entry->name : unknown;
    }

private:
    template <typename T>
    static std::unique_ptr<T> Make() {
        if constexpr (std::is_base_of_v<Component, T>) {
            return MakeComponent<T>();
        } else {
            return std::make_unique<T>();
        }
    }
    static std::unordered_map<std::string, Entry>& Entries() {
        static std::unordered_map<std::string, Entry> entries;
        return entries;
    }
};

using ComponentTypes = TypeRegistry<Component>;
using AssetTypes = TypeRegistry<Asset>;

}  // namespace engine
