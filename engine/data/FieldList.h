#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldRange.h"

namespace engine {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,          // stored as its underlying int, written in content by name
    AssetRef,      // const A* for an Asset type A, written as the asset's id
    AssetRefList,  // std::vector<const A*>
    ObjectRef,     // Ref<GameObject>, written as an object path
    ComponentRef,  // Ref<C> for a Component type C, written as the path of the object carrying it
    ObjectRefList,  // std::vector<Ref<GameObject>>, written as an array of object paths (null: none)
    FloatList,
    IntList,
    StringList,
    BoolList,
    RecordList,  // std::vector<R> of a plain record type R that declares its own fields
};

// One declared setting of a component or asset type: how the loader finds and fills it.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<void*(void*)> address;  // owner -> member
    std::vector<std::string> enumNames;   // Enum: names by value 0, 1, 2...
    std::type_index referencedType = typeid(void);
    // AssetRef / AssetRefList: store the asset when its type fits (the list form appends).
    std::function<bool(void* member, const Asset* asset)> assignAsset;
    // ComponentRef: store the component of the referenced type found on the object, if any.
    std::function<bool(void* member, GameObject* object)> assignObject;
    // ComponentRef: whether a component is of the referenced type (or derives from it).
    std::function<bool(const Component& component)> acceptsComponent;
    // AssetRefList / RecordList / ObjectRefList: empty the list, so content replaces the construction default.
    std::function<void(void* member)> clearList;
    // RecordList: the record's own fields, and appending a default record (returns it).
    std::vector<FieldInfo> recordFields;
    std::function<void*(void* member)> appendRecord;
    // Any list: its number of entries.
    std::function<std::size_t(const void* member)> length;

    // What content may hold: the range of a number (each component or element of a vector or a
    // list), whether a list may be empty, which entries of a list must differ (`uniqueKeys` name the
    // record fields compared; none compares whole elements), and the sibling number this one may not
    // be below.
    FieldRange range;
    bool notEmpty = false;
    bool unique = false;
    std::vector<std::string> uniqueKeys;
    std::string notBelow;
    // The value of this setting on a freshly constructed owner, for checks of keys content leaves out:
    // a number, or a list's length.
    std::function<double()> defaultValue;
};

template <typename Owner>
class FieldList;

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <typename>
inline constexpr bool AlwaysFalse = false;
}  // namespace detail

// The settings a type declares once: each maps a content key to a member.
template <typename Owner>
class FieldList {
public:
    // `Base` is Owner or one of its bases, so inherited settings are declared the same way.
    template <typename M, typename Base>
    requires std::is_base_of_v<Base, Owner> FieldList& Add(std::string name, M Base::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.address = [member](void* owner) -> void* {
            Base* base = static_cast<Owner*>(owner);
            return &(base->*member);
        };
        Describe<M>(info);
        if constexpr (detail::IsVector<M>::value) {
            info.length = [](const void* list) { return static_cast<const M*>(list)->size(); };
        }
        fields.push_back(std::move(info));
        return *this;
    }

    // An enumeration written by name; names[i] is the value i.
    template <typename E>
    FieldList& AddEnum(std::string name, E Owner::*member, std::vector<std::string> names) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldKind::Enum;
        info.enumNames = std::move(names);
        info.address = [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); };
        fields.push_back(std::move(info));
        return *this;
    }

    // The last declared number (or each of its components or elements) is at least `min`.
    FieldList& AtLeast(double min) {
        Last().range.min = min;
        return *this;
    }
    // The last declared number is greater than `min`.
    FieldList& Above(double min) {
        Last().range.min = min;
        Last().range.minOpen = true;
        return *this;
    }
    // The last declared number lies from `min` to `max`, both included.
    FieldList& Between(double min, double max) {
        Last().range.min = min;
        Last().range.max = max;
        return *this;
    }
    // The last declared list must hold at least one entry.
    FieldList& NotEmpty() {
        Last().notEmpty = true;
        KeepDefault(Last());
        return *this;
    }
    // No two entries of the last declared list are equal; for records, equal in all of `keys`.
    FieldList& Unique(std::vector<std::string> keys = {}) {
        Last().unique = true;
        Last().uniqueKeys = std::move(keys);
        return *this;
    }
    // The last declared number may not be smaller than the sibling number `lower` (a min/max pair).
    FieldList& NotBelow(const std::string& lower) {
        Last().notBelow = lower;
        KeepDefault(Last());
        for (FieldInfo& field : fields) {
            if (field.name == lower) {
                KeepDefault(field);
            }
        }
        return *this;
    }

    std::vector<FieldInfo>& Fields() { return fields; }

private:
    FieldInfo& Last() { return fields.back(); }

    // Lets the loader read the setting's constructed value (a number, or a list's length).
    static void KeepDefault(FieldInfo& info) {
        info.defaultValue = [address = info.address, kind = info.kind, length = info.length] {
            Owner owner;
            void* member = address(&owner);
            if (kind == FieldKind::Int) {
                return static_cast<double>(*static_cast<int*>(member));
            }
            if (kind == FieldKind::Float) {
                return static_cast<double>(*static_cast<float*>(member));
            }
            return length ? static_cast<double>(length(member)) : 0.0;
        };
    }

    template <typename M>
    static void Describe(FieldInfo& info) {
        if constexpr (std::is_same_v<M, bool>) {
            info.kind = FieldKind::Bool;
        } else if constexpr (std::is_same_v<M, int>) {
            info.kind = FieldKind::Int;
        } else if constexpr (std::is_same_v<M, float>) {
            info.kind = FieldKind::Float;
        } else if constexpr (std::is_same_v<M, std::string>) {
            info.kind = FieldKind::String;
        } else if constexpr (std::is_same_v<M, Vec2>) {
            info.kind = FieldKind::Vec2;
        } else if constexpr (std::is_same_v<M, Vec3>) {
            info.kind = FieldKind::Vec3;
        } else if constexpr (std::is_same_v<M, Color>) {
            info.kind = FieldKind::Color;
        } else if constexpr (std::is_same_v<M, std::vector<float>>) {
            info.kind = FieldKind::FloatList;
        } else if constexpr (std::is_same_v<M, std::vector<int>>) {
            info.kind = FieldKind::IntList;
        } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
            info.kind = FieldKind::StringList;
        } else if constexpr (std::is_same_v<M, std::vector<bool>>) {
            info.kind = FieldKind::BoolList;
        } else if constexpr (std::is_pointer_v<M> &&
                             std::is_base_of_v<Asset, std::remove_const_t<std::remove_pointer_t<M>>>) {
            using A = std::remove_const_t<std::remove_pointer_t<M>>;
            info.kind = FieldKind::AssetRef;
            info.referencedType = typeid(A);
            info.assignAsset = [](void* member, const Asset* asset) {
                const A* typed = dynamic_cast<const A*>(asset);
                *static_cast<M*>(member) = typed;
                return typed != nullptr;
            };
        } else if constexpr (std::is_same_v<M, std::vector<Ref<GameObject>>>) {
            info.kind = FieldKind::ObjectRefList;
            info.referencedType = typeid(GameObject);
            info.assignObject = [](void* member, GameObject* object) {
                static_cast<M*>(member)->emplace_back(object);
                return object != nullptr;
            };
            info.clearList = [](void* member) { static_cast<M*>(member)->clear(); };
        } else if constexpr (detail::IsVector<M>::value) {
            using P = typename detail::IsVector<M>::Element;
            if constexpr (std::is_pointer_v<P>) {
                using A = std::remove_const_t<std::remove_pointer_t<P>>;
                static_assert(std::is_base_of_v<Asset, A>, "unsupported list field type");
                info.kind = FieldKind::AssetRefList;
                info.referencedType = typeid(A);
                info.assignAsset = [](void* member, const Asset* asset) {
                    const A* typed = dynamic_cast<const A*>(asset);
                    if (asset && !typed) {
                        return false;
                    }
                    static_cast<M*>(member)->push_back(typed);
                    return true;
                };
                info.clearList = [](void* member) { static_cast<M*>(member)->clear(); };
            } else {
                info.kind = FieldKind::RecordList;
                info.referencedType = typeid(P);
                FieldList<P> nested;
                P::DeclareFields(nested);
                info.recordFields = std::move(nested.Fields());
                info.appendRecord = [](void* member) -> void* {
                    return &static_cast<M*>(member)->emplace_back();
                };
                info.clearList = [](void* member) { static_cast<M*>(member)->clear(); };
            }
        } else if constexpr (std::is_same_v<M, Ref<GameObject>>) {
            info.kind = FieldKind::ObjectRef;
            info.referencedType = typeid(GameObject);
            info.assignObject = [](void* member, GameObject* object) {
                *static_cast<M*>(member) = Ref<GameObject>(object);
                return object != nullptr;
            };
        } else if constexpr (detail::IsRef<M>::value) {
            using C = typename detail::IsRef<M>::Target;
            static_assert(std::is_base_of_v<Component, C>, "unsupported reference field type");
            info.kind = FieldKind::ComponentRef;
            info.referencedType = typeid(C);
            info.assignObject = [](void* member, GameObject* object) {
                C* component = object ? object->GetComponent<C>() : nullptr;
                *static_cast<M*>(member) = Ref<C>(component);
                return component != nullptr;
            };
            info.acceptsComponent = [](const Component& component) {
                return dynamic_cast<const C*>(&component) != nullptr;
            };
        } else {
            static_assert(detail::AlwaysFalse<M>, "unsupported field type");
        }
    }

    std::vector<FieldInfo> fields;
};

}  // namespace engine
