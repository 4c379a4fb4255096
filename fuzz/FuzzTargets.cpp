/*
 * Turns raw fuzzer bytes into text and feeds it to the game's save and content readers. The save
 * target adds a round-trip check, while the content target gathers the errors and drops them.
 */
#include "fuzz/FuzzTargets.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "game/flow/GameContent.h"
#include "game/save/SaveJson.h"

namespace fuzz_targets {

void SaveReader(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    game::GameSaveData read;
    std::string error;
    // Rejected text is a normal outcome and ends the run quietly.
    if (game::SaveJson::Read(text, read, error)) {
        // What was read writes out and reads back to the same record.
        game::GameSaveData again;
        if (!game::SaveJson::Read(game::SaveJson::Write(read, false), again, error) || !(again == read)) {
            // The trap kills the process, which libFuzzer reports as a finding together with the
            // input.
            __builtin_trap();
        }
    }
}

void ContentAssets(const std::uint8_t* data, std::size_t size) {
    // The fuzzer calls this repeatedly in one process, so the static's initialiser registers the
    // types on the first call only.
    static const bool registered = [] {
        game::GameContent::RegisterTypes();
        return true;
    }();
    (void)registered;
    engine::LogCapture quiet;
    engine::AssetRegistry assets;
    std::vector<engine::ContentError> errors;
    std::string text(reinterpret_cast<const char*>(data), size);
    game::GameContent::LoadAssets({{"fuzz.json", text}}, assets, errors);
}

}  // namespace fuzz_targets
