#pragma once

#include <string>

#include "game/flow/PlayerSettings.h"

namespace game {

// The player's settings as a small JSON file in the player's folder, written safely through the save
// files' store. A missing file means the defaults; a damaged one the defaults and a warning saying why.
class SettingsFile {
public:
    explicit SettingsFile(std::string folder);

    std::string Path() const;
    // The settings in the file; the defaults when there is none, or when it cannot be used, in which
    // case `problem` says why (else it is left empty).
    PlayerSettings Read(std::string& problem) const;
    // Writes the settings; false with the reason in `error`.
    bool Write(const PlayerSettings& settings, std::string& error) const;

    // The settings in a text; false with the field and the reason in `problem`, changing nothing.
    static bool Parse(const std::string& text, PlayerSettings& settings, std::string& problem);
    static std::string Format(const PlayerSettings& settings);

    static constexpr const char* FileName = "settings.json";

private:
    std::string folder;
};

}  // namespace game
