#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"
#include "game/day/FinalBurgerIngredientRequirement.h"
#include "game/save/GameSaveData.h"

namespace game {

class CardDraggable;

// The game's goal: one giant burger. It stays hidden and locked until the warehouse capacity reaches
// a threshold; then its area shows and a stack holding exactly the required cards, in any order,
// completes it and wins the game.
class FinalBurgerOrderManager : public engine::Component {
public:
    // What a save keeps of the goal.
    using SaveData = FinalBurgerOrderSaveData;

    int requiredWarehouseCapacity = 40;
    engine::Ref<engine::GameObject> finalGoalRoot;
    std::string lockedTaskTitle = DefaultLockedTitle;
    std::string lockedTaskDescription = DefaultLockedDescription;
    std::string orderTitle = "至尊牛肉皇堡";
    std::string orderIntroduction = "制作并提交以下汉堡（只考虑内容和数量，不考虑排列顺序）：";
    std::string completedTitle = "最终目标已完成";
    std::string completedDescription = "你已经成功提交至尊牛肉皇堡！";
    // One requirement line of the goal's hover text: {0} the amount, {1} the card's name.
    std::string requirementLineFormat = "{0}x {1}";
    std::vector<FinalBurgerIngredientRequirement> requirements{
        FinalBurgerIngredientRequirement(1), FinalBurgerIngredientRequirement(30),
        FinalBurgerIngredientRequirement(1), FinalBurgerIngredientRequirement(1),
        FinalBurgerIngredientRequirement(1), FinalBurgerIngredientRequirement(1),
        FinalBurgerIngredientRequirement(1)};

    engine::Event<> FinalOrderCompleted;
    engine::Event<> FinalOrderUnlocked;
    engine::Event<> onFinalOrderCompleted;

    static constexpr const char* DefaultLockedTitle = "？？？？";
    static constexpr const char* DefaultLockedDescription = "仓库容量达到{0}以解锁最终目标";

    static FinalBurgerOrderManager* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<FinalBurgerOrderManager>& fields);

    bool IsActive() const { return orderIsActive; }
    bool IsUnlocked() const { return orderIsUnlocked; }
    bool IsCompleted() const { return orderIsCompleted; }
    // Every line is there with a card.
    bool HasValidConfiguration() const;
    bool CanSubmit() const {
        return orderIsUnlocked && orderIsActive && !orderIsCompleted && HasValidConfiguration();
    }
    // The capacity at which the goal unlocks, at least 1.
    int Threshold() const { return std::max(1, requiredWarehouseCapacity); }

    std::string CurrentTaskTitle() const;
    std::string CurrentOrderDescription() const;
    std::string CurrentHoverTitle() const;
    std::string CurrentHoverDescription() const;
    // The requirement lines as the player reads them, one a line.
    std::string RequirementLines() const;

    // Whether the cards are exactly the required ones in the required numbers, in any order.
    bool MatchesExactly(const std::vector<CardDraggable*>& cards);
    // Completes the goal with these cards when they match; raises the completion.
    bool TryCompleteOrder(const std::vector<CardDraggable*>& cards);
    void ActivateOrder();
    void DeactivateOrder() { orderIsActive = false; }

    SaveData CaptureSaveData() const { return {orderIsUnlocked, orderIsActive, orderIsCompleted}; }
    void RestoreSaveData(const SaveData& data);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TryUnlockOrder();
    void SetFinalGoalVisible(bool visible);
    void WarnIfConfigurationInvalid();
    std::string LockedTitle() const;
    std::string LockedDescription() const;

    std::unordered_map<const CardDefinition*, int> expectedCounts;
    std::unordered_map<const CardDefinition*, int> submittedCounts;
    bool orderIsActive = false;
    bool orderIsUnlocked = false;
    bool orderIsCompleted = false;
    bool configurationWarningShown = false;
    bool invalidGoalRootWarningShown = false;

    static inline FinalBurgerOrderManager* instance = nullptr;
};

}  // namespace game
