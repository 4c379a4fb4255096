/*
 * Plain value records that nest into GameSaveData, the root of a whole save. They refer to game
 * content by string ids and indices instead of pointers, so a copy stays valid without the scene.
 * Each record compares member by member through a defaulted operator==, which takes in a newly
 * added field by itself and needs that field's type to be comparable. Lists compare in order, so
 * the same entries in another sequence count as different.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/technology/TechnologyTreeSaveData.h"

namespace game {

// The records of the save file, one per subsystem; every field starts at the value a missing key reads as.

struct CardSaveData {
    std::string definitionId;
    engine::Vec3 position;
    engine::Quat rotation;
    // -1 can be no index, so a record without this key names no card below, whereas 0 would name
    // the first.
    int belowCardIndex = -1;
    int storedCoins = 0;
    // -1 stays distinct from a real count of 0 uses.
    int remainingUses = -1;
    // StackerCard gives and takes its save progress in elapsed seconds, not as a share: 1.5
    // seconds into a 2 second fetch is 1.5, not 0.75.
    float stackerProgress = 0.0f;
    float drinkDispenserProgress = 0.0f;
    float beefDispenserProgress = 0.0f;
    float cookedBeefCollectorProgress = 0.0f;
    float fryerProgress = 0.0f;
    float doubleFryerFirstProgress = 0.0f;
    float doubleFryerSecondProgress = 0.0f;
    bool operator==(const CardSaveData&) const = default;
};

struct CardPackSaveData {
    std::string prefabId;
    engine::Vec3 position;
    engine::Quat rotation;
    int generatedCardCount = 0;
    // -1 again lies outside the valid indices, so it cannot be mistaken for the first point.
    int lastPointIndex = -1;
    int bagRandomCursor = 0;
    int bagCopiesPerEntry = 0;
    std::vector<int> bagRandomPrefabIndices;
    std::vector<int> bagAvailablePrefabIndices;
    bool operator==(const CardPackSaveData&) const = default;
};

// Alternatives are compared in order as well: {a, b} and {b, a} make two contents unequal.
struct OrderContentSaveData {
    std::string primaryCardDefinitionId;
    std::vector<std::string> alternativeCardDefinitionIds;
    bool operator==(const OrderContentSaveData&) const = default;
};

struct OrderProductSaveData {
    std::string displayName;
    std::string saleTag;
    bool showThirdLevelContents = false;
    std::vector<OrderContentSaveData> contents;
    bool operator==(const OrderProductSaveData&) const = default;
};

// Holds its products and their contents by value, so an order record carries its full description
// and shares nothing with another copy.
struct OrderDefinitionSaveData {
    std::string title;
    std::vector<OrderProductSaveData> products;
    bool operator==(const OrderDefinitionSaveData&) const = default;
};

// Serves as one row of a list of lists; each row has its own vector, so rows may differ in length.
struct IntListSaveData {
    std::vector<int> values;
    bool operator==(const IntListSaveData&) const = default;
};

struct ActiveCustomerOrderSaveData {
    int runtimeId = 0;
    int customerSuffixIndex = 0;
    int sellAreaSlotIndex = 0;
    int orderColorIndex = -1;  // the palette entry its line and area show; -1: none
    bool usesPatience = false;
    bool patienceStarted = false;
    float patienceDuration = 0.0f;
    float patienceRemainingTime = 0.0f;
    int pendingProductSaleCoins = 0;
    int pendingOrderBonusCoins = 0;
    bool allProductsMatchedExactly = false;
    std::string runtimeTitle;
    OrderDefinitionSaveData sourceOrder;
    // This list, the tip rows and the products of sourceOrder are separate vectors, and the record
    // itself does not keep their lengths equal.
    std::vector<int> completedProductAmounts;
    std::vector<IntListSaveData> productUnitTipCoins;
    bool operator==(const ActiveCustomerOrderSaveData&) const = default;
};

struct PendingCustomerOrderSaveData {
    int sellAreaSlotIndex = 0;
    float duration = 0.0f;
    float remainingTime = 0.0f;
    // Empty differs from an order with no title and no products, also in the comparison.
    std::optional<OrderDefinitionSaveData> completedOrder;
    bool operator==(const PendingCustomerOrderSaveData&) const = default;
};

struct CustomerOrderPanelSaveData {
    bool useExternalOrderControl = false;
    bool replaceCompletedOrdersRandomly = false;
    bool delayRandomOrderReplacements = false;
    // Starts at 1, while a runtimeId without a key reads as 0, so the two defaults do not
    // coincide.
    int nextRuntimeOrderId = 1;
    std::vector<ActiveCustomerOrderSaveData> activeOrders;
    std::optional<PendingCustomerOrderSaveData> pendingReplacement;
    bool operator==(const CustomerOrderPanelSaveData&) const = default;
};

struct MoonYearSaveData {
    int currentMoonYear = 1;
    float elapsedSeconds = 0.0f;
    // The only flag here that defaults to true: a record without keys describes a running,
    // unpaused first year.
    bool isRunning = true;
    bool isManuallyPaused = false;
    bool isWaitingForContinue = false;
    bool operator==(const MoonYearSaveData&) const = default;
};

struct DayEndSaveData {
    bool isDayEndActive = false;
    bool isWaitingForDiscard = false;
    int nextMoonYear = 1;
    bool operator==(const DayEndSaveData&) const = default;
};

struct TaskProgressSaveData {
    std::vector<std::string> completedTaskIds;
    bool operator==(const TaskProgressSaveData&) const = default;
};

struct FinalBurgerOrderSaveData {
    bool isUnlocked = false;
    bool isActive = false;
    bool isCompleted = false;
    bool operator==(const FinalBurgerOrderSaveData&) const = default;
};

struct GameSceneSaveData {
    bool gameWon = false;
    bool gameWinPanelVisible = false;
    bool operator==(const GameSceneSaveData&) const = default;
};

struct CameraSaveData {
    // Tells a stored camera from a default record, whose size of 0 would otherwise look like a
    // real value.
    bool hasValue = false;
    engine::Vec3 position;
    float orthographicSize = 0.0f;
    bool operator==(const CameraSaveData&) const = default;
};

struct BeginnerTutorialSaveData {
    bool hasValue = false;
    // -1 is no step, which keeps an unset record apart from one at the first step, 0.
    int currentStepIndex = -1;
    int cardCountAtStepStart = 0;
    int cardPackCountAtStepStart = 0;
    int completedOrderSerial = 0;
    // Kept beside the running serial so that the difference survives a save: 3 now and 2 at the
    // start leave 1.
    int completedOrderSerialAtStepStart = 0;
    int completedDaySerial = 0;
    int completedDaySerialAtStepStart = 0;
    bool targetObjectWasPresent = false;
    bool manualCompletionRequested = false;
    bool tutorialCompleted = false;
    bool tutorialOrdersStarted = false;
    bool secondTutorialOrderStarted = false;
    bool thirdTutorialOrderStarted = false;
    bool finalTutorialOrderBatchStarted = false;
    bool normalOrderModeStarted = false;
    bool operator==(const BeginnerTutorialSaveData&) const = default;
};

// What a shop still asks, by the shop's stable id; a shop without a record asks its full price.
struct ShopSaveData {
    std::string shopId;
    // A record that lacks this key reads as 0 left to pay, unlike a shop with no record at all.
    int remainingPrice = 0;
    bool operator==(const ShopSaveData&) const = default;
};

struct GameSaveData {
    static constexpr int CurrentSaveVersion = 1;

    // A file without a version key therefore reads as the current version. The static constant
    // above is no part of a record or of its comparison.
    int saveVersion = CurrentSaveVersion;
    std::string sceneName;
    // Takes part in the comparison, so two otherwise equal saves with different times are unequal.
    std::int64_t savedAtUtcTicks = 0;
    std::vector<CardSaveData> cards;
    std::vector<CardPackSaveData> cardPacks;
    CustomerOrderPanelSaveData orders;
    TechnologyTreeSaveData technologies;
    MoonYearSaveData moonYear;
    DayEndSaveData dayEnd;
    TaskProgressSaveData tasks;
    FinalBurgerOrderSaveData finalBurgerOrder;
    GameSceneSaveData gameScene;
    CameraSaveData camera;
    BeginnerTutorialSaveData beginnerTutorial;
    std::vector<ShopSaveData> shops;
    bool operator==(const GameSaveData&) const = default;
};

}  // namespace game
