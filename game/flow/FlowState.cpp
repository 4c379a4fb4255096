/*
 * Describes the game flow as JSON by reading the live managers, the clock and the counter without
 * changing them. Write fills four keys from one helper each, and a helper whose source object does
 * not exist gives null instead of failing.
 */
#include "game/flow/FlowState.h"

#include <nlohmann/json.hpp>

#include "game/day/DayEndManager.h"
#include "game/day/GameSpeed.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameSceneManager.h"
#include "game/flow/GameSettings.h"
#include "game/flow/PauseMenu.h"

namespace game {

namespace {

std::string Phase(engine::Scene& scene) {
    // The order of the tests decides when several states hold: game over wins over won, and a day
    // end that is also paused reads "day end".
    const auto* manager = scene.FindObjectOfType<GameSceneManager>();
    if (!manager || !manager->HasGameStarted()) {
        return "menu";
    }
    if (manager->IsGameOver()) {
        return "game over";
    }
    if (manager->IsWinPanelShown()) {
        return "won";
    }
    const auto* dayEnd = scene.FindObjectOfType<DayEndManager>();
    if (dayEnd && dayEnd->IsDayEndActive()) {
        return "day end";
    }
    const auto* menu = scene.FindObjectOfType<PauseMenu>();
    bool menuOpen = menu && menu->IsOpen();
    const MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    // Only the pause menu and the player's own pause read as "paused". With the technology screen
    // open the phase stays "playing", and the hold shows only in the day's paused list.
    return menuOpen || (clock && clock->IsManuallyPaused()) ? "paused" : "playing";
}

nlohmann::json Day(engine::Scene& scene) {
    const MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    if (!clock) {
        return nullptr;
    }
    // Several reasons can hold at once, so they are listed side by side; an empty array means none
    // of them holds. The last two come from GameSpeed and not from the clock.
    nlohmann::json paused = nlohmann::json::array();
    auto reason = [&](bool held, const char* name) {
        if (held) {
            paused.push_back(name);
        }
    };
    reason(clock->IsManuallyPaused(), "player");
    reason(clock->IsWaitingForContinue(), "day end");
    reason(clock->IsTechnologyPanelPaused(), "technology");
    reason(clock->IsStartMenuPaused(), "start menu");
    const GameSpeed* speed = GameSpeed::Instance();
    if (speed) {
        reason(speed->IsStopped(TimeStopReason::PauseMenu), "pause menu");
        reason(speed->IsStopped(TimeStopReason::AccountGate), "account gate");
    }
    return {{"number", clock->CurrentMoonYear()},
            {"progress", clock->Progress()},
            {"remainingSeconds", clock->RemainingSeconds()},
            {"paused", std::move(paused)},
            {"speed", speed ? speed->PlayerSpeed() : 1.0f},
            {"timeScale", scene.GetTime().TimeScale()}};
}

nlohmann::json Warehouse() {
    const SceneCardCounter* counter = SceneCardCounter::Instance();
    if (!counter) {
        return nullptr;
    }
    // Both numbers come from the counter's last recount, and the capacity includes the bonus.
    return {{"ingredients", counter->IngredientCount()}, {"capacity", counter->IngredientCardLimit()}};
}

// The player's settings, or null without them.
nlohmann::json Settings() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        return nullptr;
    }
    const PlayerSettings& s = settings->Settings();
    return {{"masterVolume", s.masterVolume}, {"effectsVolume", s.effectsVolume}, {"musicVolume", s.musicVolume},
            {"fullscreen", s.fullscreen},     {"textScale", s.textScale},         {"showFps", s.showFps}};
}

}  // namespace

void FlowState::Write(engine::Scene& scene, nlohmann::json& state) {
    state["phase"] = Phase(scene);
    state["day"] = Day(scene);
    state["warehouse"] = Warehouse();
    state["settings"] = Settings();
}

}  // namespace game
