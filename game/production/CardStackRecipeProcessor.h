#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDraggable.h"
#include "game/production/CardStackRecipe.h"
#include "game/production/CardStackRecipeProgressBar.h"

namespace game {

// The scene's one recipe runner: finds stacks that read exactly like a recipe, shows a progress bar over
// each while it stays unchanged, and turns the consumed cards into the product when the bar is full.
// Extra cards on top pause a stack; any other change cancels it.
class CardStackRecipeProcessor : public engine::Component {
public:
    enum class ProcessStackState : std::int32_t { Invalid = 0, ExactMatch = 1, ExtraCardsOnTop = 2 };
    enum class CompletionState : std::int32_t { Invalid = 0, WaitingForIdle = 1, Completed = 2 };

    // One stack on its way to a recipe's product.
    struct ActiveRecipeProcess {
        engine::Ref<CardDraggable> stackRoot;
        int recipeIndex = -1;                                // into `recipes`
        std::vector<engine::Ref<CardDraggable>> stackCards;  // bottom to top, as the process started
        float elapsedTime = 0.0f;
        bool isPausedByExtraTopCards = false;
        engine::Ref<CardStackRecipeProgressBar> progressBar;
    };

    // Settings.
    std::vector<CardStackRecipe> recipes;  // the first that matches a stack wins
    float scanInterval = 0.1f;
    engine::Vec2 progressBarOffsetFromRootTop{0.0f, 0.08f};
    engine::Vec2 styledProgressBarSize{1.2f, 0.16f};
    float progressBarBorderThickness = 0.025f;
    float progressBarInnerPadding = 0.012f;
    engine::Color progressBarBorderColor{0.08f, 0.075f, 0.065f, 1.0f};
    engine::Color progressBarTrackColor{0.9f, 0.88f, 0.8f, 1.0f};
    engine::Color progressBarInkColor{0.18f, 0.18f, 0.17f, 1.0f};
    engine::Color progressBarShadowColor{0.0f, 0.0f, 0.0f, 0.24f};
    engine::Vec2 progressBarShadowOffset{0.025f, -0.025f};
    int progressBarSortingOffset = 20;

    static constexpr float MinimumScanInterval = 0.02f;
    static constexpr const char* FailureWarning = "牌堆配方执行失败：";

    int ExecutionPriority() const override { return 500; }
    // The settings content authors for the processor.
    static void DeclareFields(engine::FieldList<CardStackRecipeProcessor>& fields);

    // The running processes, oldest first.
    const std::vector<ActiveRecipeProcess>& ActiveProcesses() const { return activeProcesses; }
    // The recipe a process makes; none when the recipe list no longer holds it.
    const CardStackRecipe* RecipeOf(const ActiveRecipeProcess& process) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void AdvanceProcesses();
    void ScanAllStacks();
    // Takes the first recipe that fits the listed stack: applies it at once or starts its process.
    void TryStartRecipe(CardDraggable& root);
    void StartProcess(CardDraggable& root, int recipeIndex);
    ProcessStackState StackStateOf(const ActiveRecipeProcess& process);
    CompletionState TryComplete(const ActiveRecipeProcess& process);
    // Replaces the collected consumed cards of the listed stack with a new product card.
    void ApplyRecipe(CardDraggable& root, const CardStackRecipe& recipe);
    void PlaceBar(const ActiveRecipeProcess& process);
    // Shows the remaining time of the process under the pointer in the information panel.
    void RefreshHoverInformation();
    ActiveRecipeProcess* FindProcess(const CardDraggable* root);
    void CancelProcess(size_t index);
    void CancelAllProcesses();

    static bool MatchesRecipe(const std::vector<CardDraggable*>& stack, const CardStackRecipe& recipe);
    static bool CollectConsumedCards(const std::vector<CardDraggable*>& stack, const CardStackRecipe& recipe,
                                     std::vector<CardDraggable*>& consumed);
    static bool SameCards(const std::vector<engine::Ref<CardDraggable>>& recorded,
                          const std::vector<CardDraggable*>& stack);
    static bool IsGone(const CardDraggable* card);
    static bool AnyGoneOrBusy(const std::vector<CardDraggable*>& stack);

    // Run-time state.
    std::vector<CardDraggable*> listedCards;
    std::vector<CardDraggable*> stackSnapshot;
    std::vector<CardDraggable*> consumedSnapshot;
    std::vector<ActiveRecipeProcess> activeProcesses;
    std::unordered_set<const CardDraggable*> matchedRoots;
    double nextScanTime = 0.0;
};

}  // namespace game
