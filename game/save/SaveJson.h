#pragma once

#include <string>

#include "game/save/GameSaveData.h"

namespace game {

// The save file's text: every record by its field names, in the order the records declare them.
class SaveJson {
public:
    // The whole game as JSON text, indented for the file or compact for the change test.
    static std::string Write(const GameSaveData& data, bool indented);
    // Reads a save file's text; a missing key keeps its default and an unknown key is ignored. False,
    // with the place and the fault in `error`, when the text is no JSON or a value has the wrong form.
    static bool Read(const std::string& text, GameSaveData& data, std::string& error);
};

}  // namespace game
