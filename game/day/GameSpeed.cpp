/*
 * Computes the engine's time scale from the chosen list entry and a bit mask of stops. The key and
 * the button both go through CycleGameSpeed, the game flow through SetStopped, and each change
 * ends in Apply, which writes the scale and the label together.
 */
#include "game/day/GameSpeed.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "game/common/SingleInstance.h"

namespace game {

void GameSpeed::DeclareFields(engine::FieldList<GameSpeed>& fields) {
    fields.Add("speedShortcutKey", &GameSpeed::speedShortcutKey)
        .Add("gameSpeeds", &GameSpeed::gameSpeeds).NotEmpty().AtLeast(0)
        .Add("speedText", &GameSpeed::speedText)
        .Add("speedButton", &GameSpeed::speedButton)
        .Add("speedTextFormat", &GameSpeed::speedTextFormat);
}

// An index outside the list, or an entry that is zero, negative or not finite, counts as 1, so a
// list entry can't freeze the table.
float GameSpeed::PlayerSpeed() const {
    if (gameSpeedIndex >= gameSpeeds.size()) {
        return 1.0f;
    }
    float speed = gameSpeeds[gameSpeedIndex];
    return std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
}

void GameSpeed::Awake() {
    if (!ClaimSingleInstance(instance, *this, "GameSpeed")) {
        return;
    }
    speedBinding.Bind(speedButton.Get(), [this] { CycleGameSpeed(); });
    Apply();
}

void GameSpeed::Update() {
    if (GetScene().GetInput().GetKeyDown(speedShortcutKey)) {
        CycleGameSpeed();
    }
}

void GameSpeed::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameSpeed::CycleGameSpeed() {
    if (gameSpeeds.empty()) {
        return;
    }
    // Wraps around: with three speeds, index 2 goes to (2 + 1) % 3 = 0.
    gameSpeedIndex = (gameSpeedIndex + 1) % gameSpeeds.size();
    Apply();
}

void GameSpeed::SetStopped(TimeStopReason reason, bool stopped) {
    // Each reason has one bit, so stops don't nest: setting one twice needs a single release. With
    // both held the mask is 3; releasing PauseMenu leaves 1 and time stays frozen.
    stops = stopped ? (stops | Bit(reason)) : (stops & ~Bit(reason));
    Apply();
}

void GameSpeed::Apply() {
    GetScene().GetTime().SetTimeScale(TimeScale());
    if (speedText) {
        // Shows the chosen speed rather than the time scale, so the label does not drop to 0
        // during a stop.
        speedText->SetText(engine::FormatText(speedTextFormat, {static_cast<double>(PlayerSpeed())}));
    }
}

}  // namespace game
