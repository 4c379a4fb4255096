/*
 * Reads the game's content into memory, then loads it in two steps: the assets into a registry,
 * and the scene over that registry. Loading leaves the text unchanged, so one read can serve
 * several scenes. A file that cannot be opened throws, while a refused load fails the running test
 * and returns false.
 */
#include "tests/support/GameContentFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/flow/GameContent.h"

namespace testing_support {

namespace {
engine::ContentFile ReadFile(const std::string& name) {
    std::ifstream in(std::string(QUILLMOOR_CONTENT_DIR) + "/" + name);
    if (!in) {
        throw std::runtime_error("cannot read content file " + name);
    }
    std::stringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

// Reports the first fault of a refused load to the running test.
bool Reported(bool loaded, const std::vector<engine::ContentError>& errors) {
    // A refusal with an empty error list still fails the test, with a text of its own.
    if (!loaded) {
        ADD_FAILURE() << (errors.empty() ? std::string("refused without a fault")
                                         : errors.front().ToString());
    }
    return loaded;
}
}  // namespace

GameContentFiles GameContentFiles::Read() {
    // Malformed JSON throws here, and at() throws on an absent key, so a broken index gives no
    // partly filled result.
    nlohmann::json index = nlohmann::json::parse(ReadFile("index.json").text);
    GameContentFiles files;
    for (const auto& name : index.at("files")) {
        files.assets.push_back(ReadFile(name.get<std::string>()));
    }
    files.scene = ReadFile(index.at("scene").get<std::string>());
    return files;
}

bool GameContentFiles::LoadAssets(engine::AssetRegistry& into) const {
    game::GameContent::RegisterTypes();
    std::vector<engine::ContentError> errors;
    // Reported holds the list by reference, so it sees the errors the load wrote, whichever
    // argument is evaluated first.
    return Reported(game::GameContent::LoadAssets(assets, into, errors), errors);
}

bool GameContentFiles::LoadScene(engine::Scene& target, const engine::AssetRegistry& loaded) const {
    std::vector<engine::ContentError> errors;
    return Reported(game::GameContent::LoadScene(target, loaded, scene, errors), errors);
}

}  // namespace testing_support
