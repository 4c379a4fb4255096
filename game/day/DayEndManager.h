#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/common/ButtonBinding.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/save/GameSaveData.h"
#include "game/technology/TechnologyManager.h"

namespace game {

class TaskPanel;

// The end of a day: when the clock reports a finished day the screen dims and, while the table holds
// more ingredient cards than the warehouse takes, the player is asked to throw the surplus away; then
// the next day (and the technology screen) is offered. The clock waits through the whole day end.
class DayEndManager : public engine::Component {
public:
    engine::Ref<MoonYearProgressBar> moonYearProgressBar;
    engine::Ref<SceneCardCounter> sceneCardCounter;
    engine::Ref<TechnologyManager> technologyManager;
    engine::Ref<TaskPanel> taskPanel;  // hears of each day end; empty: the scene's
    engine::Ref<engine::GameObject> discardPanel;
    engine::Ref<engine::GameObject> goOnPanel;
    engine::Ref<engine::CanvasGroup> dayEndMask;
    float dayEndMaskOpacity = 0.45f;
    float dayEndMaskFadeDuration = 0.25f;
    engine::Ref<engine::Text> discardRequirementText;
    std::string discardRequirementFormat = "丢弃{0}张食材以继续";
    engine::Ref<engine::Text> nextMoonYearText;
    std::string nextMoonYearFormat = "开始{0}月亮天";
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> openTechnologyButton;

    static void DeclareFields(engine::FieldList<DayEndManager>& fields);

    bool IsDayEndActive() const { return isDayEndActive; }
    bool IsWaitingForDiscard() const { return isWaitingForDiscard; }
    int NextMoonYear() const { return nextMoonYear; }

    // Starts the day end of the finished day.
    void BeginDayEnd(int completedMoonYear);
    // Whether a day end runs and waits for the discard, for the save file.
    DayEndSaveData CaptureSaveData() const { return {isDayEndActive, isWaitingForDiscard, nextMoonYear}; }
    // Takes a saved day end back and shows its panel again.
    void RestoreSaveData(const DayEndSaveData& data);
    // Ends the day end and starts the next day; only once nothing is left to discard.
    void ContinueToNextMoonYear();
    // Opens the technology screen; only once nothing is left to discard.
    void OpenTechnologyPanel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResolveReferences();
    void ShowDiscardPanel(int surplus);
    // The continue panel's look, as a restore shows it again.
    void ShowGoOnPanel();
    // The continue panel of a day end that has just come to it: the tutorial hears the day ended.
    void ShowGoOnPanelAndTellTutorial();
    void HidePanels();
    void UpdateDayEndMask();
    // The technology button can be pressed exactly when a technology screen is known.
    void RefreshTechnologyButton();
    int Surplus() const;

    bool isDayEndActive = false;
    bool isWaitingForDiscard = false;
    int nextMoonYear = 1;
    int lastRequiredDiscardCount = -1;
    bool shouldShowDayEndMask = false;
    engine::Event<int>::Handle dayCompletedSubscription = 0;
    ButtonBinding continueBinding;
    ButtonBinding technologyBinding;
};

}  // namespace game
