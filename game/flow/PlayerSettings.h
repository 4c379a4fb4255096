#pragma once

namespace game {

// What the player chose in the settings panel, kept in the settings file between runs.
struct PlayerSettings {
    float masterVolume = 1.0f;   // 0 to 1
    float effectsVolume = 1.0f;  // 0 to 1
    float musicVolume = 1.0f;    // 0 to 1
    bool fullscreen = false;
    float textScale = 1.0f;  // the size of the HUD and its text, MinimumTextScale to MaximumTextScale
    bool showFps = true;

    static constexpr float MinimumTextScale = 0.75f;
    static constexpr float MaximumTextScale = 1.5f;

    bool operator==(const PlayerSettings&) const = default;
};

}  // namespace game
