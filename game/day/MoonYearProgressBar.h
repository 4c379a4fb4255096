#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/orders/HoverInfoTarget.h"
#include "game/save/GameSaveData.h"

namespace game {

// The game clock: a bar that fills over one day (a "moon year") of game time, the day number, a pause
// button. Every timed process stands still while IsPaused, which any of four
// reasons sets: the player's pause, the wait at the end of a day, the technology screen, the start menu.
class MoonYearProgressBar : public engine::Component,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    float durationSeconds = 120.0f;
    int startingMoonYear = 1;
    bool enablePauseShortcut = true;
    std::string pauseShortcutKey = "Space";
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Text> moonYearText;
    std::string moonYearTextFormat = "{0}月亮天";
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Text> pauseButtonText;
    std::string pauseSymbol = "Ⅱ";
    std::string resumeSymbol = "▶";
    engine::Ref<HoverInfoPanel> hoverInfoPanel;
    std::string hoverTitle = "时间";
    std::string hoverDescriptionFormat =
        "当前时间。这个月亮年还剩下\n{0:0.0}秒。\n\n使用[{1}]暂停或者使用\n[{2}]切换游戏速度";
    // Only named in the hover text: the game speed reads its own key.
    std::string speedShortcutKey = "Tab";

    // Raised with the finished day's number.
    engine::Event<int> onMoonYearCompleted;
    static inline engine::Event<int> MoonYearCompleted;

    static MoonYearProgressBar* Instance() { return instance; }
    // Whether a clock exists and any pause reason is set.
    static bool IsPaused();
    static void DeclareFields(engine::FieldList<MoonYearProgressBar>& fields);

    float DurationSeconds() const { return durationSeconds; }
    float ElapsedSeconds() const { return elapsedSeconds; }
    int CurrentMoonYear() const { return currentMoonYear; }
    bool IsRunning() const { return isRunning; }
    bool IsManuallyPaused() const { return isManuallyPaused; }
    bool IsWaitingForContinue() const { return isWaitingForContinue; }
    bool IsTechnologyPanelPaused() const { return isTechnologyPanelPaused; }
    bool IsStartMenuPaused() const { return isStartMenuPaused; }
    float Progress() const;
    float RemainingSeconds() const;

    void ContinueToNextMoonYear();
    void SetTechnologyPanelPaused(bool paused);
    void SetStartMenuPaused(bool paused);
    void StartTimer();
    void StopTimer() { isRunning = false; }
    void ResetTimer();
    void PauseGame();
    void ResumeGame();
    void TogglePause();
    void SetElapsedSeconds(float seconds);
    // The day and its progress, for the save file.
    MoonYearSaveData CaptureSaveData() const;
    // Takes a saved day back; the start menu's hold stays as it is and the technology screen's is lifted.
    void RestoreSaveData(const MoonYearSaveData& data);

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsBlockedForPlayer() const {
        return isWaitingForContinue || isTechnologyPanelPaused || isStartMenuPaused;
    }
    void ProcessCompletedMoonYears();
    void RefreshAll();
    void RefreshBar();
    void RefreshPauseButton();
    void RefreshHoverInformation();

    float elapsedSeconds = 0.0f;
    int currentMoonYear = 1;
    bool isRunning = false;
    bool isManuallyPaused = false;
    bool isWaitingForContinue = false;
    bool isTechnologyPanelPaused = false;
    bool isStartMenuPaused = false;
    HoverInfoTarget hover{*this, hoverInfoPanel};
    engine::Event<>::Handle clickSubscription = 0;

    static inline MoonYearProgressBar* instance = nullptr;
};

}  // namespace game
