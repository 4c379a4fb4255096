/*
 * Turns PlayerSettings into JSON text and back, and leaves the disk work to SaveFileStore. Read
 * fetches the text and hands it to Parse, which checks each known field; Write passes the output
 * of Format to the store. A key that is absent keeps its default and an unknown key is ignored,
 * but one bad value rejects the whole text.
 */
#include "game/flow/SettingsFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/save/SaveFileStore.h"

namespace game {

namespace {

// Reads a number from `min` to `max` under `key`, when the key is there.
bool ReadNumber(const nlohmann::json& json, const char* key, float min, float max, float& value,
                std::string& problem) {
    if (!json.contains(key)) {
        return true;
    }
    const nlohmann::json& field = json[key];
    // The type test comes first because get<double>() throws on a non-number. Whole numbers pass
    // as well, so 1 is a valid volume, and both limits are included. A textScale of 2 fails
    // against 0.75 to 1.5, and the message quotes the value as written.
    if (!field.is_number() || !std::isfinite(field.get<double>()) || field.get<double>() < min ||
        field.get<double>() > max) {
        problem = std::string("\"") + key + "\" must be a number from " + std::to_string(min) + " to " +
                  std::to_string(max) + ", not " + field.dump();
        return false;
    }
    value = field.get<float>();
    return true;
}

// Reads true or false under `key`, when the key is there.
bool ReadFlag(const nlohmann::json& json, const char* key, bool& value, std::string& problem) {
    if (!json.contains(key)) {
        return true;
    }
    if (!json[key].is_boolean()) {
        problem = std::string("\"") + key + "\" must be true or false, not " + json[key].dump();
        return false;
    }
    value = json[key].get<bool>();
    return true;
}

}  // namespace

SettingsFile::SettingsFile(std::string folder) : folder(std::move(folder)) {}

std::string SettingsFile::Path() const {
    return SaveFileStore(folder, FileName).MainPath();
}

bool SettingsFile::Parse(const std::string& text, PlayerSettings& settings, std::string& problem) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // Fields are gathered in a local copy so that a failure halfway leaves the caller's settings
    // untouched. The && chain stops at the first bad field, which is the one `problem` names.
    PlayerSettings read;
    bool ok = ReadNumber(json, "masterVolume", 0.0f, 1.0f, read.masterVolume, problem) &&
              ReadNumber(json, "effectsVolume", 0.0f, 1.0f, read.effectsVolume, problem) &&
              ReadNumber(json, "musicVolume", 0.0f, 1.0f, read.musicVolume, problem) &&
              ReadFlag(json, "fullscreen", read.fullscreen, problem) &&
              ReadNumber(json, "textScale", PlayerSettings::MinimumTextScale, PlayerSettings::MaximumTextScale,
                         read.textScale, problem) &&
              ReadFlag(json, "showFps", read.showFps, problem);
    if (ok) {
        settings = read;
    }
    return ok;
}

std::string SettingsFile::Format(const PlayerSettings& settings) {
    // ordered_json keeps the keys in the order given here, where plain json would sort them.
    nlohmann::ordered_json json{{"masterVolume", settings.masterVolume},
                                {"effectsVolume", settings.effectsVolume},
                                {"musicVolume", settings.musicVolume},
                                {"fullscreen", settings.fullscreen},
                                {"textScale", settings.textScale},
                                {"showFps", settings.showFps}};
    return json.dump(2) + "\n";
}

PlayerSettings SettingsFile::Read(std::string& problem) const {
    PlayerSettings settings;
    SaveFileStore store(folder, FileName);
    // No folder or no file is a normal first run: defaults are returned and `problem` is not
    // touched, so callers pass it in empty.
    if (folder.empty() || !store.HasMainFile()) {
        return settings;
    }
    std::string text;
    std::string error;
    if (!store.Read(false, text, error)) {
        problem = error;
    } else {
        // The result can be ignored: on failure Parse has filled `problem` and left the defaults
        // in place.
        Parse(text, settings, problem);
    }
    return settings;
}

bool SettingsFile::Write(const PlayerSettings& settings, std::string& error) const {
    return SaveFileStore(folder, FileName).Write(Format(settings), error);
}

}  // namespace game
