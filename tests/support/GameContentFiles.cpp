#include "tests/support/GameContentFiles.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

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
}  // namespace

GameContentFiles GameContentFiles::Read() {
    nlohmann::json index = nlohmann::json::parse(ReadFile("index.json").text);
    GameContentFiles files;
    for (const auto& name : index.at("files")) {
        files.assets.push_back(ReadFile(name.get<std::string>()));
    }
    files.scene = ReadFile(index.at("scene").get<std::string>());
    return files;
}

}  // namespace testing_support
