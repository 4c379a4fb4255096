/*
 * Turns JSON text into assets and scenes, checking values against declared field lists and
 * gathering faults instead of stopping at the first. Reading and writing are separate: a reader
 * checks the JSON and returns a setter, a closure that later writes the value into an owner. An
 * asset load creates the assets of all files, fills their fields, builds prefab variants once
 * their bases are ready, then looks for repeated unique values. Object trees are read before
 * component settings, because object paths become build-order indices. The caller's registry or
 * scene is touched only when the load added no fault.
 */
#include "engine/data/ContentLoader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/data/ContentJson.h"
#include "engine/data/Prefab.h"
#include "engine/data/PrefabData.h"
#include "engine/data/TemplateBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

using nlohmann::json;
using Nodes = std::span<GameObject* const>;
using Keys = std::initializer_list<std::string_view>;

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Fault paths grow with these helpers: Member("assets[2]", "id") gives "assets[2].id", and at the
// top of a document, where the path is empty, just the key. Element("assets", 2) gives
// "assets[2]".
std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

bool Contains(Keys keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string AssetTypeName(std::type_index type) {
    // Prefab is answered here because LoadAssets also handles it apart from the AssetTypes
    // registry, while references can still ask for one.
    return type == typeid(Prefab) ? "Prefab" : AssetTypes::NameOf(type, "an unregistered type");
}

std::string ComponentTypeName(std::type_index type) {
    // The fallback text completes the message in ReadObjectIndex: object "Door" has no component
    // of the referenced type.
    return ComponentTypes::NameOf(type, "component of the referenced type");
}

// "#RRGGBB" or "#RRGGBBAA" to a colour; nothing when malformed.
std::optional<Color> ParseHexColor(const std::string& text) {
    // Length, '#' and digits are checked first, so std::stoi below meets two hex digits and cannot
    // throw. The cast is needed because isxdigit does not accept a negative char.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        !std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    auto channel = [&](std::size_t at) {
        // Two digits give 0 to 255, scaled to 0 to 1. For "#FF8000", channel(1) is 255/255 = 1,
        // channel(3) is 128/255, about 0.502, and channel(5) is 0.
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // Seven characters carry no alpha, which then counts as 1; with nine, the alpha digits start
    // at index 7.
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

const std::string FloatRangeMessage = "number out of range for a float";

// Whether a JSON number stays finite as a float.
bool FitsFloat(const json& number) {
    // Compared as double, before narrowing: 1e39 fits a double but exceeds the largest float,
    // about 3.4e38.
    return std::abs(number.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The kinds whose numbers a declared range bounds.
bool IsNumeric(FieldKind kind) {
    // Color is left out: ReadColor applies its own 0 to 1 limits, and a colour may be a string,
    // which InRange cannot walk.
    return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::Vec2 ||
           kind == FieldKind::Vec3 || kind == FieldKind::IntList || kind == FieldKind::FloatList;
}

// ReadHeader hands this out only when type and id were both given as strings and the id is not
// empty. The name stays empty when it is left out.
struct AssetHeader {
    std::string type;
    std::string id;
    std::string name;
};

// Every object of some templates by its path, with its place in build order (see TemplateBuilder).
struct PathTarget {
    // Setters keep this number and look up nodes[index] once the objects exist, so the counting in
    // MapPaths must match the order of the nodes.
    std::size_t index;
    const ObjectTemplate* object;  // the object's own shape: a placed prefab's root for a placement
};
using PathTable = std::unordered_map<std::string, PathTarget>;

// Numbers objects depth first, parent before children, with `next` running on across trees. A root
// with children A and C, where A holds B, gives "" 0, "A" 1, "A/B" 2 and "C" 3. A placement is
// listed under its own name, but its children come from the prefab. A repeated path keeps its
// first entry, yet the count still advances.
void MapPaths(const ObjectTemplate& object, const std::string& path, PathTable& table, std::size_t& next) {
    const ObjectTemplate& shape = object.prefab ? object.prefab->root : object;
    table.emplace(path, PathTarget{next++, &shape});
    for (const ObjectTemplate& child : shape.children) {
        MapPaths(child, path.empty() ? child.name : path + "/" + child.name, table, next);
    }
}

// The object at a path below `root` ("" is the root itself), or none.
ObjectTemplate* FindObject(ObjectTemplate& root, const std::string& path) {
    // Takes one name per turn. For "Arm/Hand" it finds "Arm" below the root, moves start to 4,
    // finds "Hand" and sets start to the length 8, which ends the loop. A missing name makes
    // `object` null and ends it too. The result points into the child vectors, so resizing one of
    // them can invalidate it.
    ObjectTemplate* object = &root;
    std::size_t start = 0;
    while (object && start < path.size()) {
        std::size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto child = std::find_if(object->children.begin(), object->children.end(),
                                  [&](const ObjectTemplate& c) { return c.name == name; });
        object = child == object->children.end() ? nullptr : &*child;
        start = end == std::string::npos ? path.size() : end + 1;
    }
    return object;
}

// A component whose settings are read once every object of its templates is known.
struct PendingComponent {
    // Points into the component vector of an object, which therefore must not reallocate until the
    // settings are read. The same holds for `data`, which points into the parsed document.
    ComponentTemplate* target;
    const json* data;
    std::string path;
    const std::vector<FieldInfo>* fields;
};

// Reads one content file's values against declared fields, collecting every fault.
class Reader {
public:
    // Keeps references to the registry and the fault list, so both must outlive the reader.
    // LoadAssets goes on adding assets after handing the registry over, and later lookups see
    // them.
    Reader(std::string file, const AssetRegistry& assets, std::vector<ContentError>& errors)
        : file(std::move(file)), assets(assets), errors(errors) {}

    // Faults collected so far, to tell whether a step added any.
    std::size_t ErrorCount() const { return errors.size(); }

    // Records a fault at a place in this file; returns nothing, for readers that give up.
    std::nullopt_t Fail(const std::string& path, std::string message) {
        errors.push_back({file, path, std::move(message)});
        return std::nullopt;
    }

    // The file's text as JSON, or nothing (and a fault with its place: line and column, or path).
    std::optional<json> Parse(const std::string& text) {
        ContentJsonFault fault;
        std::optional<json> document = ContentJson::Parse(text, fault);
        return document ? document : Fail(fault.path, fault.message);
    }

    // The type, id and optional object name of an asset entry.
    std::optional<AssetHeader> ReadHeader(const json& data, const std::string& path) {
        if (!data.is_object()) {
            return Fail(path, "expected an object");
        }
        // Faults are compared against this count at the end, so one call can report several of
        // them and still return nothing.
        std::size_t before = ErrorCount();
        AssetHeader header;
        for (const char* key : {"type", "id"}) {
            if (!data.contains(key)) {
                Fail(path, "missing " + Quote(key));
            }
        }
        ReadKey(data, path, "type", header.type);
        ReadKey(data, path, "id", header.id);
        ReadKey(data, path, "name", header.name);
        // The count test keeps a wrongly typed id, which leaves header.id empty, from being
        // reported a second time as empty.
        if (data.contains("id") && header.id.empty() && ErrorCount() == before) {
            Fail(Member(path, "id"), "an id cannot be empty");
        }
        return ErrorCount() == before ? std::optional(header) : std::nullopt;
    }

    // The top-level object of a file, which must hold an array under `key` and nothing else.
    const json* TopLevelArray(const json& document, const std::string& key) {
        if (!document.is_object()) {
            Fail("", "expected an object");
            return nullptr;
        }
        // An unknown key is a fault but does not end the reading, so faults inside the array show
        // up in the same run.
        CheckKeys(document, "", {key});
        auto it = document.find(key);
        // OptionalArray accepts an absent key silently, so a required one has to be reported here.
        // The array returned below lies inside `document`, which must outlive its use.
        if (it == document.end()) {
            Fail("", "missing " + Quote(key));
            return nullptr;
        }
        return OptionalArray(document, "", key);
    }

    // The settings of one owner: each key a declared field; `skip` are keys the caller reads itself.
    std::vector<FieldSetter> ReadFields(const json& data, const std::vector<FieldInfo>& fields,
                                        const std::string& path, const PathTable* objects, Keys skip) {
        // Nothing is written here. A good value becomes a setter that the caller runs on an owner
        // later; a bad one leaves a fault and no setter. A partial list can therefore come back,
        // and callers tell success by the error count.
        std::vector<FieldSetter> setters;
        if (!data.is_object()) {
            Fail(path, "expected an object");
            return setters;
        }
        for (const auto& item : data.items()) {
            // Named copies rather than a structured binding: lambdas may capture them with any compiler.
            const std::string& key = item.key();
            const json& value = item.value();
            if (Contains(skip, key)) {
                continue;
            }
            auto field =
                std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
            if (field == fields.end()) {
                Fail(Member(path, key), "unknown field " + Quote(key));
            } else if (auto setter = ReadField(value, *field, Member(path, key), objects)) {
                setters.push_back(std::move(*setter));
            }
        }
        // Goes over the declared fields rather than the given keys, since leaving a key out can
        // break a rule too.
        CheckRules(data, fields, path);
        return setters;
    }

    // A prefab's object tree, under "root"; object paths in it start from that root.
    std::shared_ptr<const PrefabData> ReadPrefab(const json& data, const std::string& path) {
        // A result comes back even when faults were recorded, so a variant built on this prefab
        // can still be read and report its own faults.
        auto prefab = std::make_shared<PrefabData>();
        if (!data.contains("root")) {
            Fail(path, "missing \"root\"");
        } else {
            // One source gives one tree, moved out of the temporary vector. The false says this is
            // no scene: paths start at "" and placements of other prefabs are refused.
            prefab->root = std::move(ReadTrees({{&data.at("root"), Member(path, "root")}}, false)[0]);
        }
        return prefab;
    }

    // A prefab made from another: a copy of the base's tree in which "overrides" sets some component
    // settings, keyed by "path/ComponentType" ("ComponentType" alone for the root), and to whose root
    // "children" adds objects and "components" components of its own.
    std::shared_ptr<const PrefabData> ReadVariant(const json& data, const std::string& path,
                                                  const PrefabData& base) {
        // The copy takes the base's component setters along and leaves the base as it is for
        // others that use it.
        auto prefab = std::make_shared<PrefabData>(base);
        std::vector<PendingComponent> pending;
        // Children are added before the path table is made, so that overrides and added components
        // can name them by path.
        ReadAddedChildren(data, path, prefab->root, pending);
        PathTable objects;
        std::size_t next = 0;
        MapPaths(prefab->root, "", objects, next);
        ReadOverrides(data, path, *prefab, objects);
        if (const json* added = OptionalArray(data, path, "components")) {
            // Makes room for old and new components at once: pending entries keep pointers to the
            // new ones, and a reallocation inside the loop would leave those dangling.
            prefab->root.components.reserve(prefab->root.components.size() + added->size());
            for (std::size_t i = 0; i < added->size(); ++i) {
                ReadComponentType((*added)[i], Element(Member(path, "components"), i), prefab->root, pending);
            }
        }
        // These settings are read last, when the added objects and components are in the tree, so
        // that references to them can be resolved. "type" is skipped because ReadComponentType has
        // read it.
        for (const PendingComponent& component : pending) {
            component.target->fields =
                ReadFields(*component.data, *component.fields, component.path, &objects, {"type"});
        }
        return prefab;
    }

    // The "children" of a variant: an array of objects placed under its copy's root, or, keyed by the
    // path of an object of the copy ("" the root), arrays of objects placed under that object; each
    // after the object's own children.
    void ReadAddedChildren(const json& data, const std::string& path, ObjectTemplate& root,
                           std::vector<PendingComponent>& pending) {
        auto added = data.find("children");
        if (added == data.end()) {
            return;
        }
        std::string childrenPath = Member(path, "children");
        // The array form places its objects under the same parent as the key "" of the object
        // form.
        if (added->is_array()) {
            AddChildren(*added, childrenPath, root, pending);
            return;
        }
        if (!added->is_object()) {
            Fail(childrenPath, "expected an array of objects or an object of object paths");
            return;
        }
        for (const auto& [parentPath, objects] : added->items()) {
            std::string at = Member(childrenPath, parentPath);
            // Looked up afresh for each key, because adding children to one object may move others
            // in memory.
            ObjectTemplate* parent = FindObject(root, parentPath);
            if (!parent) {
                Fail(at, "no object at path " + Quote(parentPath));
            } else if (!objects.is_array()) {
                Fail(at, "expected an array");
            } else {
                AddChildren(objects, at, *parent, pending);
            }
        }
    }

    // Objects placed after the parent's own children. A name one of its children already has is a
    // fault, so that every object path names one object.
    void AddChildren(const json& objects, const std::string& path, ObjectTemplate& parent,
                     std::vector<PendingComponent>& pending) {
        // With two children present and three to add, first is 2 and the new ones fill slots 2 to
        // 4. The one at i = 1 is compared with slots 0 to 2, which covers the existing children
        // and the one added before it.
        std::size_t first = parent.children.size();
        parent.children.resize(first + objects.size());  // pending entries point into the new children
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ObjectTemplate& child = parent.children[first + i];
            // The false makes an added object that places a prefab a fault, as in a plain prefab
            // tree.
            ReadObject(objects[i], Element(path, i), child, false, pending);
            auto sameName = [&](const ObjectTemplate& other) { return other.name == child.name; };
            if (std::any_of(parent.children.begin(), parent.children.begin() + static_cast<long>(first + i),
                            sameName)) {
                Fail(Member(Element(path, i), "name"), "another child there is named " + Quote(child.name));
            }
        }
    }

    // The "overrides" of a variant, applied to its copy of the base's tree.
    void ReadOverrides(const json& data, const std::string& path, PrefabData& prefab, PathTable& objects) {
        auto overrides = data.find("overrides");
        if (overrides == data.end()) {
            return;
        }
        std::string overridesPath = Member(path, "overrides");
        if (!overrides->is_object()) {
            Fail(overridesPath, "expected an object");
            return;
        }
        for (const auto& [key, settings] : overrides->items()) {
            std::string at = Member(overridesPath, key);
            // The type follows the last slash: "Arm/Hand/Light" splits into the object path
            // "Arm/Hand" and the type "Light". Without a slash the path is empty, which means the
            // root.
            std::size_t slash = key.rfind('/');
            std::string objectPath = slash == std::string::npos ? "" : key.substr(0, slash);
            std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
            ObjectTemplate* object = FindObject(prefab.root, objectPath);
            const ComponentTypes::Entry* entry = ComponentTypes::Find(typeName);
            if (!object) {
                Fail(at, "no object at path " + Quote(objectPath));
                continue;
            }
            if (!entry) {
                Fail(at, "unknown component type " + Quote(typeName));
                continue;
            }
            // Takes the first component of exactly this type. Derived types do not match here,
            // unlike in Carries.
            auto component = std::find_if(object->components.begin(), object->components.end(),
                                          [&](const ComponentTemplate& t) { return t.type == entry->type; });
            if (component == object->components.end()) {
                Fail(at, "object " + Quote(objectPath) + " has no " + typeName);
                continue;
            }
            // Later setters win: the overrides run after the base's own settings.
            for (FieldSetter& setter : ReadFields(settings, entry->fields, at, &objects, {})) {
                component->fields.push_back(std::move(setter));
            }
        }
    }

    // Object trees with their components' settings; object paths resolve within these trees,
    // from the single root itself ("" or ".") for a prefab, from the root objects' names for a scene.
    std::vector<ObjectTemplate> ReadTrees(const std::vector<std::pair<const json*, std::string>>& sources,
                                          bool inScene) {
        // Sized before reading and not resized afterwards, because the path table below keeps
        // pointers to these objects.
        std::vector<ObjectTemplate> trees(sources.size());
        std::vector<PendingComponent> pending;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            ReadObject(*sources[i].first, sources[i].second, trees[i], inScene, pending);
        }
        // Made after the last object is read, so a setting in the first tree can name an object in
        // the last one. One counter runs across the trees, which gives each object of a scene its
        // own index.
        PathTable objects;
        std::size_t next = 0;
        for (const ObjectTemplate& tree : trees) {
            MapPaths(tree, inScene ? tree.name : "", objects, next);
        }
        // By now the objects have their full component lists, which Carries relies on when it
        // checks a component reference.
        for (const PendingComponent& component : pending) {
            component.target->fields =
                ReadFields(*component.data, *component.fields, component.path, &objects, {"type"});
        }
        return trees;
    }

private:
    // The target type picks the branch at compile time, and the JSON value must already be of that
    // kind: 1 is accepted as a float, but 1.0 is no int, "true" is no bool, and null is a fault
    // for each of these types.
    template <typename T>
    std::optional<T> Read(const json& value, const std::string& path) {
        if constexpr (detail::IsVector<T>::value) {
            if (!value.is_array()) {
                return Fail(path, "expected an array");
            }
            T list;
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto element = Read<typename T::value_type>(value[i], Element(path, i));
                // Reading goes on after a bad element, so each one gets a fault with its own
                // index; the list as a whole is then dropped.
                ok = ok && element.has_value();
                if (element) {
                    list.push_back(*element);
                }
            }
            return ok ? std::optional<T>(std::move(list)) : std::nullopt;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value.is_boolean() ? std::optional<T>(value.get<bool>())
                                      : Fail(path, "expected true or false");
        } else if constexpr (std::is_same_v<T, int>) {
            if (!value.is_number_integer()) {
                return Fail(path, "expected an integer");
            }
            // The JSON library stores non-negative integers as unsigned 64-bit, and the largest of
            // them would wrap if read as signed. 3000000000 is above INT_MAX, 2147483647, and is
            // refused before the cast.
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= INT_MAX
                            : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
            return fits ? std::optional<T>(static_cast<int>(value.get<std::int64_t>()))
                        : Fail(path, "integer out of range");
        } else if constexpr (std::is_same_v<T, float>) {
            if (!value.is_number()) {
                return Fail(path, "expected a number");
            }
            return FitsFloat(value) ? std::optional<T>(value.get<float>()) : Fail(path, FloatRangeMessage);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.is_string() ? std::optional<T>(value.get<std::string>())
                                     : Fail(path, "expected a string");
        } else if constexpr (std::is_same_v<T, Vec2>) {
            auto n = Numbers(value, 2, 2, path, "expected [x, y]");
            return n ? std::optional<T>(Vec2{(*n)[0], (*n)[1]}) : std::nullopt;
        } else if constexpr (std::is_same_v<T, Vec3>) {
            auto n = Numbers(value, 3, 3, path, "expected [x, y, z]");
            return n ? std::optional<T>(Vec3{(*n)[0], (*n)[1], (*n)[2]}) : std::nullopt;
        } else if constexpr (std::is_same_v<T, Color>) {
            return ReadColor(value, path);
        } else {
            // The condition depends on T, so it fails the build only when Read is used with a type
            // that has no branch above.
            static_assert(detail::AlwaysFalse<T>, "no reader for this type");
        }
    }

    // An array of `min` to `max` numbers; `shape` says what is expected when it is not one.
    std::optional<std::vector<float>> Numbers(const json& value, std::size_t min, std::size_t max,
                                              const std::string& path, const std::string& shape) {
        // A wrong count or a non-number is reported once for the whole value, in the caller's
        // words. A number too large for a float is reported at its own index instead.
        if (!value.is_array() || value.size() < min || value.size() > max ||
            !std::all_of(value.begin(), value.end(), [](const json& n) { return n.is_number(); })) {
            return Fail(path, shape);
        }
        std::vector<float> numbers;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!FitsFloat(value[i])) {
                return Fail(Element(path, i), FloatRangeMessage);
            }
            numbers.push_back(value[i].get<float>());
        }
        return numbers;
    }

    std::optional<Color> ReadColor(const json& value, const std::string& path) {
        if (value.is_string()) {
            auto hex = ParseHexColor(value.get<std::string>());
            return hex ? hex : Fail(path, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        auto n = Numbers(value, 3, 4, path, "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
        if (!n) {
            return std::nullopt;
        }
        // [255, 0, 0] is refused here. Hex colours need no such test, since two digits divided by
        // 255 stay within 0 to 1.
        if (!std::all_of(n->begin(), n->end(), [](float c) { return c >= 0.0f && c <= 1.0f; })) {
            return Fail(path, "colour components run from 0 to 1");
        }
        return Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f};
    }

    // A plain value written into its member as read.
    template <typename T>
    std::optional<FieldSetter> Stored(const json& value, const FieldInfo& field, const std::string& path) {
        // T must be the member's real type, because the setter casts an untyped address to T*.
        // ReadField makes that choice. The checks that follow look at the JSON and count on Read
        // having confirmed its shape.
        std::optional<T> read = Read<T>(value, path);
        if (!read || (IsNumeric(field.kind) && !InRange(value, field.range, path))) {
            return std::nullopt;
        }
        // Iterating over a plain JSON number visits the number itself, so one test serves single
        // values and arrays: 0 and [0, 0, 0] are refused, [0, 1, 0] passes. An empty list holds
        // nothing but zeros in this sense and is refused too.
        if (field.notZero && std::all_of(value.begin(), value.end(), [](const json& n) { return n == 0; })) {
            return Fail(path, "must not be all zeros");
        }
        // The setter owns its value, so it can outlive the JSON document, and it copies the value
        // on each run, so it can serve several owners.
        return [address = field.address, read = std::move(*read)](void* owner, Nodes) {
            *static_cast<T*>(address(owner)) = read;
        };
    }

    // Whether every number of a read value (the value itself, or each component or element) lies in the
    // range; a fault names each one outside.
    bool InRange(const json& value, const FieldRange& range, const std::string& path) {
        if (value.is_number()) {
            if (range.Contains(value.get<double>())) {
                return true;
            }
            Fail(path, value.dump() + " is out of range (" + range.Describe() + ")");
            return false;
        }
        bool inside = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The call stands before `&& inside` so that it still runs, and reports, after an
            // earlier number has failed.
            inside = InRange(value[i], range, Element(path, i)) && inside;
        }
        return inside;
    }

    // The declared rules that look at more than one value: lists that must not be empty or must not
    // repeat an entry, and numbers that may not be below a sibling. A key left out counts with the
    // owner's constructed value.
    void CheckRules(const json& data, const std::vector<FieldInfo>& fields, const std::string& path) {
        for (const FieldInfo& field : fields) {
            auto value = data.find(field.name);
            const bool given = value != data.end();
            // For a key left out, a default value of 0 stands for an empty list. A given value
            // that is not an array is passed over; its type is checked by ReadField.
            if (field.notEmpty && (given ? value->is_array() && value->empty() : field.defaultValue() == 0.0)) {
                Fail(Member(path, field.name), "must not be empty");
            }
            if (field.unique && given && value->is_array()) {
                CheckUnique(*value, field, Member(path, field.name));
            }
            if (!field.notBelow.empty()) {
                CheckNotBelow(data, fields, field, path);
            }
        }
    }

    // No two entries of a list are equal (for records: equal in every one of the field's keys).
    void CheckUnique(const json& list, const FieldInfo& field, const std::string& path) {
        // What two entries are compared by: the entry itself, or an array of its key values. An
        // absent key counts as null, so two records that both lack it agree on that key.
        auto identity = [&](const json& entry) {
            if (field.uniqueKeys.empty()) {
                return entry;
            }
            json keys = json::array();
            for (const std::string& key : field.uniqueKeys) {
                keys.push_back(entry.is_object() && entry.contains(key) ? entry.at(key) : json());
            }
            return keys;
        };
        std::string keys;
        for (const std::string& key : field.uniqueKeys) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        for (std::size_t i = 1; i < list.size(); ++i) {
            for (std::size_t first = 0; first < i; ++first) {
                // Looks at earlier entries and stops at the first match. In [a, b, a, a] the
                // entries at 2 and 3 get one fault each, both naming entry 0. The work grows with
                // the square of the list's length.
                if (identity(list[i]) == identity(list[first])) {
                    Fail(Element(path, i), keys.empty() ? "repeats " + Element(field.name, first)
                                                        : "same " + keys + " as " + Element(field.name, first));
                    break;
                }
            }
        }
    }

    // A number that may not be smaller than its sibling (the upper end of a min/max pair).
    void CheckNotBelow(const json& data, const std::vector<FieldInfo>& fields, const FieldInfo& upper,
                       const std::string& path) {
        // Either side may be left out and then counts with its default. If the lower field is
        // given as 5 and the upper one is left out with a default of 3, then 3 is compared with 5
        // and the upper field gets the fault. Equal numbers pass.
        auto lower = std::find_if(fields.begin(), fields.end(),
                                  [&](const FieldInfo& f) { return f.name == upper.notBelow; });
        auto number = [&](const FieldInfo& field) -> std::optional<double> {
            auto value = data.find(field.name);
            if (value == data.end()) {
                return field.defaultValue();
            }
            // A value that is not a number yields nothing, and the comparison is skipped; the
            // wrong type is reported where the field itself is read.
            return value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
        };
        if (lower == fields.end()) {
            // This comes from the field declarations rather than the content: notBelow names a
            // field that is not in the same list.
            Fail(Member(path, upper.name), "compared with an undeclared field " + Quote(upper.notBelow));
            return;
        }
        std::optional<double> high = number(upper);
        std::optional<double> low = number(*lower);
        if (high && low && *high < *low) {
            Fail(Member(path, upper.name), json(*high).dump() + " is below " + lower->name + " (" +
                                               json(*low).dump() + ")");
        }
    }

    std::optional<FieldSetter> ReadField(const json& value, const FieldInfo& field, const std::string& path,
                                         const PathTable* objects) {
        // Ties each kind to the C++ type its member must have. The setters cast on the strength of
        // this choice, so kind, type and declared member have to be changed together. Object
        // references and record lists also get the path table.
        switch (field.kind) {
            case FieldKind::Bool:
                return Stored<bool>(value, field, path);
            case FieldKind::Int:
                return Stored<int>(value, field, path);
            case FieldKind::Float:
                return Stored<float>(value, field, path);
            case FieldKind::String:
                return Stored<std::string>(value, field, path);
            case FieldKind::Vec2:
                return Stored<Vec2>(value, field, path);
            case FieldKind::Vec3:
                return Stored<Vec3>(value, field, path);
            case FieldKind::Color:
                return Stored<Color>(value, field, path);
            case FieldKind::FloatList:
                return Stored<std::vector<float>>(value, field, path);
            case FieldKind::IntList:
                return Stored<std::vector<int>>(value, field, path);
            case FieldKind::StringList:
                return Stored<std::vector<std::string>>(value, field, path);
            case FieldKind::BoolList:
                return Stored<std::vector<bool>>(value, field, path);
            case FieldKind::Enum:
                return ReadEnum(value, field, path);
            case FieldKind::AssetRef:
            case FieldKind::AssetRefList:
                return ReadAssetRefs(value, field, path);
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                return ReadObjectRef(value, field, path, objects);
            case FieldKind::ObjectRefList:
                return ReadObjectRefList(value, field, path, objects);
            case FieldKind::RecordList:
                return ReadRecords(value, field, path, objects);
        }
        // Reached when a kind has no case above, so that the field ends in a fault and is not
        // silently left unset.
        return Fail(path, "unsupported field kind");
    }

    std::optional<FieldSetter> ReadEnum(const json& value, const FieldInfo& field, const std::string& path) {
        const std::vector<std::string>& names = field.enumNames;
        // A value that is no string ends up at names.end() like an unknown name, and both get the
        // list of choices.
        auto name =
            value.is_string() ? std::find(names.begin(), names.end(), value.get<std::string>()) : names.end();
        if (name == names.end()) {
            std::string choices;
            for (const std::string& n : names) {
                choices += (choices.empty() ? "" : ", ") + n;
            }
            return Fail(path, "expected one of " + choices);
        }
        // The position in enumNames becomes the stored number, so the names must be declared in
        // the order of the enumerators, counted from 0. With the names A, B and C, the text "B"
        // stores 1.
        int index = static_cast<int>(name - names.begin());
        // The member is an enumeration the size of an int: copy the bytes rather than alias it.
        return [address = field.address, index](void* owner, Nodes) {
            std::memcpy(address(owner), &index, sizeof index);
        };
    }

    std::optional<const Asset*> ReadAssetId(const json& value, const FieldInfo& field,
                                            const std::string& path) {
        if (!value.is_string()) {
            return Fail(path, "expected an asset id");
        }
        // During an asset load the asset found may still be waiting for its own fields; here just
        // its address is taken. A result that is present is never null, which leaves null free to
        // mean "none" in ReadAssetRefs.
        const Asset* asset = assets.Find(field.referencedType, value.get<std::string>());
        if (!asset) {
            return Fail(path, "unknown asset " + Quote(value.get<std::string>()) + " of type " +
                                  AssetTypeName(field.referencedType));
        }
        return asset;
    }

    // An asset id (or null: none), or for a list an array of ids.
    std::optional<FieldSetter> ReadAssetRefs(const json& value, const FieldInfo& field,
                                             const std::string& path) {
        std::vector<const Asset*> found;
        if (field.kind == FieldKind::AssetRef) {
            // A null here gives a present result that holds a null pointer, as opposed to an empty
            // result, which means a fault. Inside a list each entry must be an id, so null is a
            // fault there.
            auto asset =
                value.is_null() ? std::optional<const Asset*>(nullptr) : ReadAssetId(value, field, path);
            if (!asset) {
                return std::nullopt;
            }
            found.push_back(*asset);
        } else if (!value.is_array()) {
            return Fail(path, "expected an array");
        } else {
            std::size_t before = ErrorCount();
            for (std::size_t i = 0; i < value.size(); ++i) {
                // The null takes the place of a failed entry so that the loop can go on and report
                // the rest. The count test below then drops the list before a setter is made from
                // it.
                found.push_back(ReadAssetId(value[i], field, Element(path, i)).value_or(nullptr));
            }
            if (ErrorCount() != before) {
                return std::nullopt;
            }
        }
        return [address = field.address, assign = field.assignAsset, clear = field.clearList, found](
                   void* owner, Nodes) {
            void* member = address(owner);
            // Entries put there by the owner's constructor or by an earlier setter must not
            // remain. That matters for variants, whose overrides run after the base's setters on
            // the same member.
            if (clear) {
                clear(member);
            }
            for (const Asset* asset : found) {
                assign(member, asset);
            }
        };
    }

    // Where an object path (or null: none) points; a component reference also needs the component there.
    std::optional<std::optional<std::size_t>> ReadObjectIndex(const json& value, const FieldInfo& field,
                                                              const std::string& path, const PathTable* objects) {
        // Asset fields are read without a path table, and their setters run with an empty node
        // list, so no index may be formed for them.
        if (!objects) {
            return Fail(path, "object paths only work inside prefabs and scenes");
        }
        if (value.is_null()) {
            // Two levels of optional: an empty outer one means a fault, an empty inner one inside
            // a present outer one means a null reference.
            return std::optional<std::size_t>();
        }
        if (!value.is_string()) {
            return Fail(path, "expected an object path or null");
        }
        std::string objectPath = value.get<std::string>();
        // "." is another way to write the root path "" of a prefab. In a scene, paths start with
        // the name of a root object.
        auto target = objects->find(objectPath == "." ? "" : objectPath);
        if (target == objects->end()) {
            return Fail(path, "no object at path " + Quote(objectPath));
        }
        // For a placement the table points at the prefab's root, so the components checked are
        // those the prefab brings along.
        if (field.kind == FieldKind::ComponentRef && !Carries(*target->second.object, field)) {
            return Fail(path, "object " + Quote(objectPath) + " has no " + ComponentTypeName(field.referencedType));
        }
        return std::optional<std::size_t>(target->second.index);
    }

    std::optional<FieldSetter> ReadObjectRef(const json& value, const FieldInfo& field,
                                             const std::string& path, const PathTable* objects) {
        auto index = ReadObjectIndex(value, field, path, objects);
        if (!index) {
            return std::nullopt;
        }
        // The index turns into an object only when the setter runs, so one prefab can be built
        // many times, each time against its own nodes.
        return [address = field.address, assign = field.assignObject, index = *index](void* owner, Nodes nodes) {
            assign(address(owner), index ? nodes[*index] : nullptr);
        };
    }

    // An array of object paths, each possibly null.
    std::optional<FieldSetter> ReadObjectRefList(const json& value, const FieldInfo& field,
                                                 const std::string& path, const PathTable* objects) {
        if (!value.is_array()) {
            return Fail(path, "expected an array");
        }
        std::size_t before = ErrorCount();
        std::vector<std::optional<std::size_t>> indices;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A null entry and a failed one both become an empty index here. The count test below
            // tells them apart: after a failure the list is discarded.
            indices.push_back(ReadObjectIndex(value[i], field, Element(path, i), objects).value_or(std::nullopt));
        }
        if (ErrorCount() != before) {
            return std::nullopt;
        }
        return [address = field.address, assign = field.assignObject, clear = field.clearList, indices](
                   void* owner, Nodes nodes) {
            void* member = address(owner);
            clear(member);
            for (const std::optional<std::size_t>& index : indices) {
                assign(member, index ? nodes[*index] : nullptr);
            }
        };
    }

    // Whether the object will carry a component that the reference field accepts.
    bool Carries(const ObjectTemplate& object, const FieldInfo& field) {
        // Looks at component types alone, so it can answer before component settings are read, but
        // not before the types of the object's components are known. That is why settings wait in
        // PendingComponent.
        return std::any_of(object.components.begin(), object.components.end(),
                           [&](const ComponentTemplate& c) {
                               // Derived types count, which only a live instance can tell: keep one of each
                               // type.
                               std::unique_ptr<Component>& probe = probes[c.type];
                               if (!probe) {
                                   probe = c.make();
                               }
                               return field.acceptsComponent(*probe);
                           });
    }

    std::optional<FieldSetter> ReadRecords(const json& value, const FieldInfo& field, const std::string& path,
                                           const PathTable* objects) {
        if (!value.is_array()) {
            return Fail(path, "expected an array");
        }
        std::size_t before = ErrorCount();
        std::vector<std::vector<FieldSetter>> records;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Records can hold object references too, so the path table is passed on. Fault paths
            // inside them take the form list[2].key.
            records.push_back(ReadFields(value[i], field.recordFields, Element(path, i), objects, {}));
        }
        if (ErrorCount() != before) {
            return std::nullopt;
        }
        return [address = field.address, clear = field.clearList, append = field.appendRecord, records](
                   void* owner, Nodes nodes) {
            void* member = address(owner);
            clear(member);
            for (const std::vector<FieldSetter>& record : records) {
                // The address serves only until the next append, which may move the records when
                // the list grows. Keys left out of a record keep the values that append gave it.
                void* added = append(member);
                for (const FieldSetter& set : record) {
                    set(added, nodes);
                }
            }
        };
    }

    // For objects with a fixed set of keys, which the callers read one by one; an unknown key is
    // reported and the reading goes on.
    void CheckKeys(const json& data, const std::string& path, Keys allowed) {
        for (const auto& [key, value] : data.items()) {
            if (!Contains(allowed, key)) {
                Fail(Member(path, key), "unknown key " + Quote(key));
            }
        }
    }

    template <typename T>
    void ReadKey(const json& data, const std::string& path, const std::string& key, T& into) {
        // An absent key is no fault, and a failed read puts the old value back. Defaults, or
        // values taken over from a prefab's root, therefore stay in place.
        if (auto it = data.find(key); it != data.end()) {
            into = Read<T>(*it, Member(path, key)).value_or(into);
        }
    }

    // An object's own settings and its components' types; their fields wait in `pending`.
    void ReadObject(const json& data, const std::string& path, ObjectTemplate& out, bool inScene,
                    std::vector<PendingComponent>& pending) {
        if (!data.is_object()) {
            Fail(path, "expected an object");
            return;
        }
        // Decided before the key check, because a placement allows a different set of keys.
        if (data.contains("prefab")) {
            ReadPlacement(data, path, out, inScene);
            return;
        }
        CheckKeys(data, path,
                  {"name", "tag", "active", "position", "rotation", "scale", "components", "children"});
        if (!data.contains("name")) {
            Fail(path, "missing \"name\"");
        }
        ReadKey(data, path, "name", out.name);
        ReadKey(data, path, "tag", out.tag);
        ReadKey(data, path, "active", out.active);
        ReadKey(data, path, "position", out.position);
        ReadKey(data, path, "rotation", out.rotation);
        ReadKey(data, path, "scale", out.scale);
        if (const json* components = OptionalArray(data, path, "components")) {
            out.components.reserve(components->size());  // pending entries point into it
            for (std::size_t i = 0; i < components->size(); ++i) {
                ReadComponentType((*components)[i], Element(Member(path, "components"), i), out, pending);
            }
        }
        if (const json* children = OptionalArray(data, path, "children")) {
            // Sized before the recursion, so the reference passed down stays valid while a child
            // is read. inScene is passed on, so a prefab can also be placed below another scene
            // object.
            out.children.resize(children->size());
            for (std::size_t i = 0; i < children->size(); ++i) {
                ReadObject((*children)[i], Element(Member(path, "children"), i), out.children[i], inScene,
                           pending);
            }
        }
    }

    // A prefab placed in a scene: the prefab's root, with the name, transform and flag given here.
    void ReadPlacement(const json& data, const std::string& path, ObjectTemplate& out, bool inScene) {
        // Prefab trees therefore contain no placements; a prefab builds on another one through
        // "base" instead.
        if (!inScene) {
            Fail(Member(path, "prefab"), "a prefab cannot place another prefab");
            return;
        }
        CheckKeys(data, path, {"prefab", "name", "active", "position", "rotation"});
        // ReadAssetId looks at nothing but referencedType, so a bare FieldInfo is enough to share
        // its checks and messages.
        FieldInfo prefabField;
        prefabField.referencedType = typeid(Prefab);
        auto prefab = ReadAssetId(data.at("prefab"), prefabField, Member(path, "prefab"));
        if (!prefab) {
            return;
        }
        // The cast relies on the lookup having been made under typeid(Prefab). The placement
        // points at the prefab's data and copies no tree, so its own component and child lists
        // stay empty.
        out.prefab = static_cast<const Prefab*>(*prefab)->Data();
        const ObjectTemplate& root = out.prefab->root;
        // The values of the prefab's root come first, and the keys given in the scene then replace
        // them. With only "position" given, name, active flag and rotation are those of the
        // prefab.
        out.name = root.name;
        out.active = root.active;
        out.position = root.position;
        out.rotation = root.rotation;
        ReadKey(data, path, "name", out.name);
        ReadKey(data, path, "active", out.active);
        ReadKey(data, path, "position", out.position);
        ReadKey(data, path, "rotation", out.rotation);
    }

    // Null means absent or not an array, and only the second case records a fault. The result
    // points into `data`.
    const json* OptionalArray(const json& data, const std::string& path, const std::string& key) {
        auto it = data.find(key);
        if (it == data.end()) {
            return nullptr;
        }
        if (!it->is_array()) {
            Fail(Member(path, key), "expected an array");
            return nullptr;
        }
        return &*it;
    }

    void ReadComponentType(const json& data, const std::string& path, ObjectTemplate& out,
                           std::vector<PendingComponent>& pending) {
        if (!data.is_object()) {
            Fail(path, "expected an object");
            return;
        }
        auto type = data.find("type");
        if (type == data.end()) {
            Fail(path, "missing \"type\"");
            return;
        }
        auto name = Read<std::string>(*type, Member(path, "type"));
        const ComponentTypes::Entry* entry = name ? ComponentTypes::Find(*name) : nullptr;
        // A type that is not a string already has its fault from Read, so just an unknown name is
        // reported here.
        if (name && !entry) {
            Fail(Member(path, "type"), "unknown component type " + Quote(*name));
        }
        if (entry) {
            out.components.push_back({entry->type, entry->make, {}});
            // Keeps the address of the component just added, so the caller must have reserved room
            // for the whole batch. The JSON must also stay alive until the settings are read.
            pending.push_back({&out.components.back(), &data, path, &entry->fields});
        }
    }

    std::string file;
    const AssetRegistry& assets;
    // LoadAssets gives the same list to the readers of its files, and it may hold older faults. A
    // count by itself says nothing; the difference around a step does.
    std::vector<ContentError>& errors;
    std::unordered_map<std::type_index, std::unique_ptr<Component>> probes;
};

// An asset made in the first pass, waiting for its fields.
struct Created {
    // The registry owns the asset, and `data` points into the documents held by LoadAssets, so an
    // entry is of use only during that call.
    Asset* asset;
    const json* data;
    std::string path;
    const std::vector<FieldInfo>* fields;
};

// With no declared fields, ReadFields reports each key outside its skip list as unknown, which is
// what prefabs need. Created entries point here, so it has to outlive a load.
const std::vector<FieldInfo> NoFields;

// A prefab made from another one, read once its base is.
struct Variant {
    Prefab* prefab;
    // Points into the lists filled by the first pass, which must not grow while variants wait.
    // `file` below is the index shared by files, readers and those lists.
    const Created* created;
    std::size_t file;
};

std::string UnbuiltBase(const Variant& variant, const std::vector<Variant>& unbuilt);

// Reads variants whose base is ready until none is left; a base that never gets ready is unknown,
// not a prefab, or part of a cycle.
void ReadVariants(std::vector<Variant>& variants, std::vector<Reader>& readers, const AssetRegistry& loaded,
                  const std::function<void(Prefab&, std::shared_ptr<const PrefabData>)>& store) {
    // Each useful pass removes at least one variant, so the loop ends. With C built on B, B on the
    // plain prefab A, and C listed first, the first pass skips C and builds B, and the second
    // builds C. Plain prefabs must have their data before this runs.
    for (bool progress = true; progress && !variants.empty();) {
        progress = false;
        for (auto it = variants.begin(); it != variants.end();) {
            const json& base = it->created->data->at("base");
            auto* basePrefab =
                base.is_string()
                    ? static_cast<const Prefab*>(loaded.Find(typeid(Prefab), base.get<std::string>()))
                    : nullptr;
            // A base still in the list has no data yet. A variant that names itself as base waits
            // here as well, and so never gets built.
            auto waiting = [&](const Variant& v) { return v.prefab == basePrefab; };
            if (!basePrefab || std::any_of(variants.begin(), variants.end(), waiting)) {
                ++it;
                continue;
            }
            Reader& reader = readers[it->file];
            store(*it->prefab,
                  reader.ReadVariant(*it->created->data, it->created->path, *basePrefab->Data()));
            // Run for its faults alone: keys outside this list are unknown, "root" among them,
            // because a variant takes its tree from the base.
            reader.ReadFields(*it->created->data, NoFields, it->created->path, nullptr,
                              {"type", "id", "name", "base", "overrides", "components", "children"});
            it = variants.erase(it);
            progress = true;
        }
    }
    // Whatever is left could not make progress, and each variant gets the reason from its own
    // point of view.
    for (const Variant& v : variants) {
        readers[v.file].Fail(Member(v.created->path, "base"), UnbuiltBase(v, variants));
    }
}

// Why a variant's base never got ready: it names no prefab, it is part of a cycle of bases, or it
// builds on a prefab that could not be built.
std::string UnbuiltBase(const Variant& variant, const std::vector<Variant>& unbuilt) {
    // Gives the base of a variant that is still unbuilt, or null when the id belongs to none of
    // them, which ends the walk below.
    auto baseOf = [&](const std::string& id) -> const json* {
        for (const Variant& v : unbuilt) {
            if (v.prefab->Id() == id) {
                return &v.created->data->at("base");
            }
        }
        return nullptr;
    };
    const json* base = &variant.created->data->at("base");
    std::vector<std::string> chain{variant.prefab->Id()};
    // Follows bases from one unbuilt variant to the next. With A on B and B on A, the walk from A
    // collects A and B, meets A again at the start of the chain, and reports "A" -> "B" -> "A".
    // Ids do not repeat in the chain, so the walk ends.
    while (base->is_string() && baseOf(base->get<std::string>())) {
        std::string id = base->get<std::string>();
        auto repeat = std::find(chain.begin(), chain.end(), id);
        if (repeat != chain.end() && repeat != chain.begin()) {
            break;  // builds on a cycle it is not part of
        }
        if (repeat != chain.end()) {
            std::string cycle;
            for (auto it = repeat; it != chain.end(); ++it) {
                cycle += Quote(*it) + " -> ";
            }
            return "prefab bases form a cycle: " + cycle + Quote(id);
        }
        chain.push_back(id);
        base = baseOf(id);
    }
    // The walk got past the first base, so that base exists but is itself unbuilt. For C on A,
    // with A and B forming a cycle, the message names A.
    if (chain.size() > 1) {
        return "builds on " + Quote(chain[1]) + ", which cannot be built";
    }
    // The base is written as JSON, so a value of the wrong type is shown as it stands, for example
    // 7.
    return "no prefab " + base->dump() + " to build on";
}

// Settings that no two assets of a type may share (stable save identifiers): each repeat is a fault
// naming the first holder.
void CheckUniqueAcrossAssets(const std::vector<std::vector<Created>>& created, std::vector<Reader>& readers,
                             const std::vector<ContentFile>& files) {
    std::unordered_map<std::string, std::string> firstHolder;  // type, field and value -> "file: path"
    for (std::size_t f = 0; f < created.size(); ++f) {
        for (const Created& c : created[f]) {
            for (const FieldInfo& field : *c.fields) {
                auto value = c.data->find(field.name);
                // Absent, non-string and empty values claim nothing, so several assets may leave
                // such a setting empty.
                if (!field.uniqueAcrossAssets || value == c.data->end() || !value->is_string() ||
                    value->get_ref<const std::string&>().empty()) {
                    continue;
                }
                const Asset& asset = *c.asset;
                // typeid on the reference gives the asset's actual class, so assets of different
                // classes may hold the same value. The line breaks keep the three parts from
                // running into each other.
                std::string key = std::string(typeid(asset).name()) + "\n" + field.name + "\n" + value->get<std::string>();
                std::string place = files[f].name + ": " + Member(c.path, field.name);
                // emplace leaves an existing entry alone, so a third use also names the first
                // holder. First means first in the order of the files and of the entries in them.
                auto [first, isNew] = firstHolder.emplace(key, place);
                if (!isNew) {
                    readers[f].Fail(Member(c.path, field.name), "duplicate " + field.name + " " + value->dump() +
                                                                    " (first in " + first->second + ")");
                }
            }
        }
    }
}

}  // namespace

std::string ContentError::ToString() const {
    // Gives "a.json: assets[0].id: an id cannot be empty", or without a path just the file and the
    // message.
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

// Works on a registry of its own and hands it over at the end, so after a failure `out` is as it
// was. Success means that this call added no fault; faults already in `errors` do not count.
bool ContentLoader::LoadAssets(const std::vector<ContentFile>& files, AssetRegistry& out,
                               std::vector<ContentError>& errors) {
    std::size_t before = errors.size();
    AssetRegistry loaded;
    std::vector<Reader> readers;
    std::vector<std::optional<json>> documents;
    std::vector<std::vector<Created>> created(files.size());
    readers.reserve(files.size());
    // Reserved for the full number of files, so no document is moved while Created entries point
    // into it.
    documents.reserve(files.size());
    // First pass: every asset of every file exists before any field names one.
    for (std::size_t f = 0; f < files.size(); ++f) {
        Reader& reader = readers.emplace_back(files[f].name, loaded, errors);
        documents.push_back(reader.Parse(files[f].text));
        // A file that cannot be parsed, or has no "assets" array, gives null and adds no entries,
        // but the remaining files are still read.
        const json* entries = documents.back() ? reader.TopLevelArray(*documents.back(), "assets") : nullptr;
        for (std::size_t i = 0; entries && i < entries->size(); ++i) {
            std::string path = Element("assets", i);
            const json& data = (*entries)[i];
            std::optional<AssetHeader> header = reader.ReadHeader(data, path);
            if (!header) {
                continue;
            }
            // Prefabs have no entry in AssetTypes, so a null entry means either a prefab or an
            // unknown type, and the next test tells them apart.
            const AssetTypes::Entry* entry =
                header->type == "Prefab" ? nullptr : AssetTypes::Find(header->type);
            if (header->type != "Prefab" && !entry) {
                reader.Fail(Member(path, "type"), "unknown asset type " + Quote(header->type));
                continue;
            }
            std::unique_ptr<Asset> asset = entry ? entry->make() : std::make_unique<Prefab>();
            // Taken before the pointer is moved into the registry; moving the pointer does not
            // move the asset.
            Asset& made = *asset;
            std::vector<std::type_index> alsoAs = entry ? entry->alsoAs : std::vector<std::type_index>{};
            // References look assets up by type and id, so the id must be free under the asset's
            // own type and under each type it is also registered as.
            const Asset* first = loaded.Find(typeid(made), header->id);
            for (std::size_t t = 0; !first && t < alsoAs.size(); ++t) {
                first = loaded.Find(alsoAs[t], header->id);
            }
            if (first) {
                const AssetSource& source = *loaded.SourceOf(*first);
                reader.Fail(Member(path, "id"), "duplicate id " + Quote(header->id) + " (first defined in " +
                                                    source.file + ": " + source.path + ")");
                continue;
            }
            loaded.Add(std::move(asset), header->id, header->name, {files[f].name, path}, alsoAs);
            created[f].push_back({&made, &data, path, entry ? &entry->fields : &NoFields});
        }
    }
    // Second pass: fill fields, then let each cleanly filled asset check itself. Prefab variants wait
    // until their base is read.
    std::vector<Variant> variants;
    for (std::size_t f = 0; f < files.size(); ++f) {
        Reader& reader = readers[f];
        for (const Created& c : created[f]) {
            std::size_t fieldErrors = reader.ErrorCount();
            auto* prefab = dynamic_cast<Prefab*>(c.asset);
            // The base may come later or in another file, so a variant is set aside entirely, its
            // unknown keys included, for ReadVariants.
            if (prefab && c.data->contains("base")) {
                variants.push_back({prefab, &c, f});
                continue;
            }
            if (prefab) {
                prefab->data = reader.ReadPrefab(*c.data, c.path);
            }
            std::vector<FieldSetter> setters =
                prefab
                    ? reader.ReadFields(*c.data, *c.fields, c.path, nullptr, {"type", "id", "name", "root"})
                    : reader.ReadFields(*c.data, *c.fields, c.path, nullptr, {"type", "id", "name"});
            // Gives the start of the complete object, which can differ from the address of its
            // Asset part under multiple inheritance. The setters get just this untyped pointer.
            void* owner = dynamic_cast<void*>(c.asset);
            for (const FieldSetter& set : setters) {
                set(owner, {});
            }
            std::string message;
            // FinishLoading sees an asset only if its own fields gave no fault. Assets are filled
            // in file and entry order, so one that it refers to may not be filled yet at this
            // point.
            if (reader.ErrorCount() == fieldErrors && !c.asset->FinishLoading(message)) {
                reader.Fail(c.path, message.empty() ? "refused to load" : message);
            }
        }
    }
    // Has to follow the loop above, which gives the plain prefabs their data; variants copy from
    // it.
    ReadVariants(variants, readers, loaded, [](Prefab& prefab, std::shared_ptr<const PrefabData> data) {
        prefab.data = std::move(data);
    });
    CheckUniqueAcrossAssets(created, readers, files);
    if (errors.size() != before) {
        return false;
    }
    // Replaces what `out` held before; nothing is merged.
    out = std::move(loaded);
    return true;
}

bool ContentLoader::LoadScene(const ContentFile& file, const AssetRegistry& assets, Scene& scene,
                              std::vector<ContentError>& errors, const std::vector<SceneRequirement>& required) {
    std::size_t before = errors.size();
    Reader reader(file.name, assets, errors);
    std::optional<json> document = reader.Parse(file.text);
    const json* objects = document ? reader.TopLevelArray(*document, "objects") : nullptr;
    // Each way to get null here has recorded a fault, so the caller finds a reason in `errors`.
    if (!objects) {
        return false;
    }
    std::vector<std::pair<const json*, std::string>> sources;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        sources.emplace_back(&(*objects)[i], Element("objects", i));
    }
    // Produces templates only. The scene itself is not touched until the fault count below shows a
    // clean result.
    std::vector<ObjectTemplate> roots = reader.ReadTrees(sources, true);
    // What a scene lacks is only told of a scene that reads cleanly.
    const bool readCleanly = errors.size() == before;
    for (const SceneRequirement& requirement : required) {
        if (readCleanly && !requirement.MetBy(roots)) {
            reader.Fail("objects", requirement.Missing());
        }
    }
    if (errors.size() != before) {
        return false;
    }
    TemplateBuilder builder(scene);
    // The roots go in by the order in which ReadTrees numbered them, because object references
    // hold positions in that order.
    for (const ObjectTemplate& root : roots) {
        builder.Add(root, nullptr);
    }
    // Comes after the last root, since a reference in the first one may name an object in the
    // last.
    builder.Finish();
    return true;
}

// Takes the .json files directly in the folder, not those in subfolders, and appends them to
// `files`. A file that cannot be opened makes the result false, but the others are still read and
// kept.
bool ContentLoader::ReadFolder(const std::string& folder, std::vector<ContentFile>& files,
                               std::vector<ContentError>& errors) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        errors.push_back({folder, "", "cannot read the folder: " + error.message()});
        return false;
    }
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : it) {
        // The extension is compared with case, so "A.JSON" is passed over.
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") {
            paths.push_back(entry.path());
        }
    }
    // The order of a directory listing is unspecified. Sorting by name makes loads repeatable,
    // which decides, for instance, which of two assets with the same id counts as the first.
    std::sort(paths.begin(), paths.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    bool ok = true;
    for (const fs::path& path : paths) {
        // Binary mode keeps the bytes as they are, with no line-end translation.
        std::ifstream stream(path, std::ios::binary);
        if (!stream) {
            errors.push_back({path.filename().string(), "", "cannot read the file"});
            ok = false;
            continue;
        }
        std::ostringstream text;
        // An empty file inserts nothing and is passed on as empty text, so it is left to the JSON
        // parsing to report it.
        text << stream.rdbuf();
        files.push_back({path.filename().string(), text.str()});
    }
    return ok;
}

}  // namespace engine
