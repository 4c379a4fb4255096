/*
 * Converts a saved game to JSON text and back. One Visit template per record type names its
 * fields, and three visitors run over that list: FieldCounter sizes an object, Writer fills it,
 * Reader takes values out of it. Nested records, lists and optionals recurse through
 * Writer::ToJson and Reader::From, which call Visit again for each inner record. All nested
 * readers share one error string; once it holds text, the rest of the walk does nothing. Read
 * fills a fresh record and gives it to the caller only when the whole walk succeeded.
 */
#include "game/save/SaveJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Each record lists its fields once; the writer and the reader both walk that list.
template <typename V>
void Visit(V& v, engine::Vec3& r) {
    // The key strings are the file format. After renaming one, a file written with the old key
    // still loads, but the value is skipped as an unknown key and the field keeps its default,
    // with no error.
    v("x", r.x);
    v("y", r.y);
    v("z", r.z);
}

template <typename V>
void Visit(V& v, engine::Quat& r) {
    v("x", r.x);
    v("y", r.y);
    v("z", r.z);
    v("w", r.w);
}

template <typename V>
void Visit(V& v, CardSaveData& r) {
    // The card kind is stored by its definition's save id; SavedCardTable::Restore resolves it
    // back to a definition and its prefab.
    v("definitionId", r.definitionId);
    v("position", r.position);
    v("rotation", r.rotation);
    // A position in the same cards list, not an id, with -1 for a card that lies on no other.
    // Reordering or filtering the list after capture would break these links.
    v("belowCardIndex", r.belowCardIndex);
    v("storedCoins", r.storedCoins);
    v("remainingUses", r.remainingUses);
    v("stackerProgress", r.stackerProgress);
    v("drinkDispenserProgress", r.drinkDispenserProgress);
    v("beefDispenserProgress", r.beefDispenserProgress);
    v("cookedBeefCollectorProgress", r.cookedBeefCollectorProgress);
    v("fryerProgress", r.fryerProgress);
    v("doubleFryerFirstProgress", r.doubleFryerFirstProgress);
    v("doubleFryerSecondProgress", r.doubleFryerSecondProgress);
}

template <typename V>
void Visit(V& v, CardPackSaveData& r) {
    v("prefabId", r.prefabId);
    v("position", r.position);
    v("rotation", r.rotation);
    v("generatedCardCount", r.generatedCardCount);
    v("lastPointIndex", r.lastPointIndex);
    v("bagRandomCursor", r.bagRandomCursor);
    v("bagCopiesPerEntry", r.bagCopiesPerEntry);
    v("bagRandomPrefabIndices", r.bagRandomPrefabIndices);
    v("bagAvailablePrefabIndices", r.bagAvailablePrefabIndices);
}

template <typename V>
void Visit(V& v, OrderContentSaveData& r) {
    v("primaryCardDefinitionId", r.primaryCardDefinitionId);
    v("alternativeCardDefinitionIds", r.alternativeCardDefinitionIds);
}

template <typename V>
void Visit(V& v, OrderProductSaveData& r) {
    v("displayName", r.displayName);
    v("saleTag", r.saleTag);
    v("showThirdLevelContents", r.showThirdLevelContents);
    v("contents", r.contents);
}

template <typename V>
void Visit(V& v, OrderDefinitionSaveData& r) {
    v("title", r.title);
    v("products", r.products);
}

template <typename V>
void Visit(V& v, IntListSaveData& r) {
    // The wrapper shows in the file: the list 3, 5 is stored as an object with the single key
    // values, not as a bare array, and a bare array there is refused as not being an object.
    v("values", r.values);
}

template <typename V>
void Visit(V& v, ActiveCustomerOrderSaveData& r) {
    v("runtimeId", r.runtimeId);
    v("customerSuffixIndex", r.customerSuffixIndex);
    v("sellAreaSlotIndex", r.sellAreaSlotIndex);
    v("orderColorIndex", r.orderColorIndex);
    v("usesPatience", r.usesPatience);
    v("patienceStarted", r.patienceStarted);
    v("patienceDuration", r.patienceDuration);
    v("patienceRemainingTime", r.patienceRemainingTime);
    v("pendingProductSaleCoins", r.pendingProductSaleCoins);
    v("pendingOrderBonusCoins", r.pendingOrderBonusCoins);
    v("allProductsMatchedExactly", r.allProductsMatchedExactly);
    v("runtimeTitle", r.runtimeTitle);
    v("sourceOrder", r.sourceOrder);
    v("completedProductAmounts", r.completedProductAmounts);
    v("productUnitTipCoins", r.productUnitTipCoins);
}

template <typename V>
void Visit(V& v, PendingCustomerOrderSaveData& r) {
    v("sellAreaSlotIndex", r.sellAreaSlotIndex);
    v("duration", r.duration);
    v("remainingTime", r.remainingTime);
    v("completedOrder", r.completedOrder);
}

template <typename V>
void Visit(V& v, CustomerOrderPanelSaveData& r) {
    v("useExternalOrderControl", r.useExternalOrderControl);
    v("replaceCompletedOrdersRandomly", r.replaceCompletedOrdersRandomly);
    v("delayRandomOrderReplacements", r.delayRandomOrderReplacements);
    v("nextRuntimeOrderId", r.nextRuntimeOrderId);
    v("activeOrders", r.activeOrders);
    v("pendingReplacement", r.pendingReplacement);
}

template <typename V>
void Visit(V& v, TechnologyLevelSaveData& r) {
    v("technologyId", r.technologyId);
    v("level", r.level);
}

template <typename V>
void Visit(V& v, TechnologyTreeSaveData& r) {
    v("infinitePurchaseMoonYear", r.infinitePurchaseMoonYear);
    v("levels", r.levels);
    v("infiniteTechnologiesPurchasedToday", r.infiniteTechnologiesPurchasedToday);
}

template <typename V>
void Visit(V& v, MoonYearSaveData& r) {
    v("currentMoonYear", r.currentMoonYear);
    v("elapsedSeconds", r.elapsedSeconds);
    v("isRunning", r.isRunning);
    v("isManuallyPaused", r.isManuallyPaused);
    v("isWaitingForContinue", r.isWaitingForContinue);
}

template <typename V>
void Visit(V& v, DayEndSaveData& r) {
    v("isDayEndActive", r.isDayEndActive);
    v("isWaitingForDiscard", r.isWaitingForDiscard);
    v("nextMoonYear", r.nextMoonYear);
}

template <typename V>
void Visit(V& v, TaskProgressSaveData& r) {
    v("completedTaskIds", r.completedTaskIds);
}

template <typename V>
void Visit(V& v, FinalBurgerOrderSaveData& r) {
    v("isUnlocked", r.isUnlocked);
    v("isActive", r.isActive);
    v("isCompleted", r.isCompleted);
}

template <typename V>
void Visit(V& v, GameSceneSaveData& r) {
    v("gameWon", r.gameWon);
    v("gameWinPanelVisible", r.gameWinPanelVisible);
}

template <typename V>
void Visit(V& v, CameraSaveData& r) {
    v("hasValue", r.hasValue);
    v("position", r.position);
    v("orthographicSize", r.orthographicSize);
}

template <typename V>
void Visit(V& v, BeginnerTutorialSaveData& r) {
    // An ordinary field to the visitors: the others are written and read even when it is false.
    // BeginnerTutorialManager::RestoreSaveData is what ignores a record without it.
    v("hasValue", r.hasValue);
    v("currentStepIndex", r.currentStepIndex);
    v("cardCountAtStepStart", r.cardCountAtStepStart);
    v("cardPackCountAtStepStart", r.cardPackCountAtStepStart);
    v("completedOrderSerial", r.completedOrderSerial);
    v("completedOrderSerialAtStepStart", r.completedOrderSerialAtStepStart);
    v("completedDaySerial", r.completedDaySerial);
    v("completedDaySerialAtStepStart", r.completedDaySerialAtStepStart);
    v("targetObjectWasPresent", r.targetObjectWasPresent);
    v("manualCompletionRequested", r.manualCompletionRequested);
    v("tutorialCompleted", r.tutorialCompleted);
    v("tutorialOrdersStarted", r.tutorialOrdersStarted);
    v("secondTutorialOrderStarted", r.secondTutorialOrderStarted);
    v("thirdTutorialOrderStarted", r.thirdTutorialOrderStarted);
    v("finalTutorialOrderBatchStarted", r.finalTutorialOrderBatchStarted);
    v("normalOrderModeStarted", r.normalOrderModeStarted);
}

template <typename V>
void Visit(V& v, ShopSaveData& r) {
    v("shopId", r.shopId);
    v("remainingPrice", r.remainingPrice);
}

template <typename V>
void Visit(V& v, GameSaveData& r) {
    // Read like any other number; nothing in this file compares it or branches on it.
    v("saveVersion", r.saveVersion);
    v("sceneName", r.sceneName);
    v("savedAtUtcTicks", r.savedAtUtcTicks);
    v("cards", r.cards);
    v("cardPacks", r.cardPacks);
    v("orders", r.orders);
    v("technologies", r.technologies);
    v("moonYear", r.moonYear);
    v("dayEnd", r.dayEnd);
    v("tasks", r.tasks);
    v("finalBurgerOrder", r.finalBurgerOrder);
    v("gameScene", r.gameScene);
    v("camera", r.camera);
    v("beginnerTutorial", r.beginnerTutorial);
    v("shops", r.shops);
}

// Counts a record's fields.
struct FieldCounter {
    size_t count = 0;

    // Ignores both arguments and never descends, so a nested record or a list counts as one field.
    // For a Vec3 the result is 3, for a GameSaveData it is the number of its direct members.
    template <typename T>
    void operator()(const char*, T&) {
        ++count;
    }
};

// Builds the JSON of a record. Each object and list is sized before it is filled, and a field is added
// without a search for its key (a record names each field once): a growing object would copy every
// value it already holds.
struct Writer {
    // The member storage of the object being built, which in ordered_json is a vector of key and
    // value pairs. Writer only borrows it, so the Json that owns it must outlive the walk.
    Json::object_t& out;

    template <typename T>
    void operator()(const char* key, T& value) {
        // The inner value is complete before it is added, since each nested record builds its own
        // object with its own Writer. As no search takes place, a key listed twice in one Visit
        // would appear twice in the text.
        out.emplace_back(key, ToJson(value));
    }

    // Picks the form by type at compile time; vectors and optionals go to the more specialised
    // overloads below. Whatever is neither a bool, a string nor a number must have a Visit
    // overload, so an enum field does not compile until it is converted to one of those.
    template <typename T>
    static Json ToJson(T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
            return Json(value);
        } else {
            FieldCounter fields;
            // The record is walked twice: a Quat first counts to 4, room for 4 members is
            // reserved, and the second walk adds them without the storage growing.
            Visit(fields, value);
            Json object = Json::object();
            Json::object_t& members = object.get_ref<Json::object_t&>();
            members.reserve(fields.count);
            Writer writer{members};
            Visit(writer, value);
            return object;
        }
    }

    // Handles lists of values, of records and of further lists, since each item goes back through
    // ToJson. A vector of bool does not fit, because its elements cannot bind to T&.
    template <typename T>
    static Json ToJson(std::vector<T>& list) {
        // Starts as an array so that an empty list is written as [] and not as null, which Reader
        // would refuse.
        Json array = Json::array();
        Json::array_t& items = array.get_ref<Json::array_t&>();
        items.reserve(list.size());
        for (T& item : list) {
            items.push_back(ToJson(item));
        }
        return array;
    }

    template <typename T>
    static Json ToJson(std::optional<T>& value) {
        // An empty optional keeps its key, with null as the value. That differs from a missing key
        // on reading: null clears the optional, a missing key leaves it as it was.
        return value ? ToJson(*value) : Json(nullptr);
    }
};

// Where a value lies in the file: a key of an object or an index of a list, below its parent. The
// text of the place is only made when a value is refused.
struct Place {
    // Points to the Place of the enclosing call, usually a temporary on the stack. The chain is
    // valid only while those calls run, so a Place must not be stored.
    const Place* parent = nullptr;
    const char* key = nullptr;
    size_t index = 0;

    // Builds the path from the root down by asking the parent first. For the x of the third card's
    // position the chain gives save, then save.cards, save.cards[2], save.cards[2].position and at
    // last save.cards[2].position.x.
    std::string Text() const {
        std::string above = parent ? parent->Text() : std::string();
        return key ? (above.empty() ? std::string(key) : above + "." + key)
                   : above + "[" + std::to_string(index) + "]";
    }
};

// Fills a record from JSON; the first value of the wrong form stops it with its place.
struct Reader {
    const Json& in;
    const Place& at;
    std::string& error;

    template <typename T>
    void operator()(const char* key, T& value) {
        // Visit cannot be left early, so after a failure its remaining calls still arrive and
        // return here. This also keeps the first error from being overwritten by a later one.
        if (!error.empty()) {
            return;
        }
        auto found = in.find(key);
        if (found != in.end()) {
            // The temporary Place lives until From returns, which covers every nested use of its
            // address.
            From(*found, Place{&at, key, 0}, value, error);
        }
    }

    // The message is never empty, which matters because a non-empty error is the only sign of
    // failure that the callers test.
    static void Fail(const Place& at, const char* expected, std::string& error) {
        error = at.Text() + ": expected " + expected;
    }

    template <typename T>
    static void From(const Json& json, const Place& at, T& value, std::string& error) {
        if constexpr (std::is_same_v<T, bool>) {
            json.is_boolean() ? void(value = json.get<bool>()) : Fail(at, "true or false", error);
        } else if constexpr (std::is_same_v<T, std::string>) {
            json.is_string() ? void(value = json.get<std::string>()) : Fail(at, "a string", error);
        } else if constexpr (std::is_integral_v<T>) {
            // True for signed and unsigned whole numbers but not for floating ones, so 5 is
            // accepted and 5.0 is refused.
            if (!json.is_number_integer()) {
                return Fail(at, "a whole number", error);
            }
            // The parser keeps non-negative whole numbers as unsigned and negative ones as signed,
            // so each kind is compared in its own 64-bit type before it is narrowed. For a 32-bit
            // int, 3000000000 takes the first branch and exceeds 2147483647, so it is refused; -1
            // takes the second and fits.
            bool fits =
                json.is_number_unsigned()
                    ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                    : json.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                          json.get<std::int64_t>() <= std::numeric_limits<T>::max();
            fits ? void(value = json.get<T>()) : Fail(at, "a whole number in range", error);
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole numbers are welcome here too. A value that is no number becomes NaN, so it
            // fails the same check as one out of range.
            double number = json.is_number() ? json.get<double>() : std::nan("");
            // Tested as a double before the cast, because converting a double outside the float's
            // range is undefined. For a float field 1e39 is refused, as the largest float is about
            // 3.4e38.
            bool fits = std::isfinite(number) && std::abs(number) <= std::numeric_limits<T>::max();
            fits ? void(value = static_cast<T>(number)) : Fail(at, "a finite number", error);
        } else {
            if (!json.is_object()) {
                return Fail(at, "an object", error);
            }
            // The nested reader gets this value's place as its parent and the same error string,
            // so a fault deep inside stops the outer records as well.
            Reader reader{json, at, error};
            Visit(reader, value);
        }
    }

    template <typename T>
    static void From(const Json& json, const Place& at, std::vector<T>& list, std::string& error) {
        if (!json.is_array()) {
            return Fail(at, "a list", error);
        }
        // The file's list replaces whatever the field held by default instead of being appended to
        // it.
        list.clear();
        list.reserve(json.size());
        // Stops at the first bad item. The list is then left partly filled, which does no harm
        // because Read drops the whole record.
        for (size_t i = 0; i < json.size() && error.empty(); ++i) {
            // The item is created with its defaults first and then read in place, so keys missing
            // from it keep those defaults.
            list.emplace_back();
            From(json[i], Place{&at, nullptr, i}, list.back(), error);
        }
    }

    template <typename T>
    static void From(const Json& json, const Place& at, std::optional<T>& value, std::string& error) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        // Gives the optional a default value to read into, for the same reason as list items.
        value.emplace();
        From(json, at, *value, error);
    }
};

}  // namespace

// Indented text uses two spaces per level; with -1 the same content comes out on one line. Field
// order follows the Visit lists, so equal records give equal text.
std::string SaveJson::Write(const GameSaveData& data, bool indented) {
    // The writer walks the same field lists as the reader but only reads the record.
    Json json = Writer::ToJson(const_cast<GameSaveData&>(data));
    // Non-ASCII text stays as UTF-8 because escaping is off. Invalid UTF-8 is replaced by the
    // replacement character; the library's default handler would throw.
    return json.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

// On false, data is exactly as the caller passed it; error is cleared at the start, so an old
// message never counts as a new failure.
bool SaveJson::Read(const std::string& text, GameSaveData& data, std::string& error) {
    error.clear();
    // With exceptions off, a syntax error comes back as a discarded value. That has to be tested
    // before the walk, as it has no place to report.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    GameSaveData read;
    // The root is named save, so valid JSON of the wrong shape, such as a bare list, gives "save:
    // expected an object".
    Reader::From(json, Place{nullptr, "save", 0}, read, error);
    if (!error.empty()) {
        return false;
    }
    data = std::move(read);
    return true;
}

}  // namespace game
