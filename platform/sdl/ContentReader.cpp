#include "platform/sdl/ContentReader.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Reads one named file of the folder into `file`; adds an error and answers false when it cannot.
bool ReadFile(const std::string& folder, const std::string& name, engine::ContentFile& file,
              std::vector<engine::ContentError>& errors) {
    std::string error;
    file.name = name;
    if (!ContentReader::ReadText(folder + "/" + name, file.text, error)) {
        errors.push_back({name, "", error});
        return false;
    }
    return true;
}

// The file names of the index, checked; adds an error for each that is not a usable name.
bool FileNames(const nlohmann::json& index, std::vector<std::string>& names, std::string& scene,
               std::vector<engine::ContentError>& errors) {
    const size_t before = errors.size();
    auto addError = [&](const std::string& path, const std::string& message) {
        errors.push_back({ContentReader::IndexFileName, path, message});
    };
    if (!index.is_object()) {
        addError("", "must be an object with \"files\" and \"scene\"");
        return false;
    }
    const auto files = index.find("files");
    if (files == index.end() || !files->is_array()) {
        addError("files", "must be a list of file names");
    } else {
        for (size_t i = 0; i < files->size(); ++i) {
            const nlohmann::json& name = (*files)[i];
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                addError("files[" + std::to_string(i) + "]", "must be a file name");
            } else {
                names.push_back(name.get<std::string>());
            }
        }
    }
    const auto sceneName = index.find("scene");
    if (sceneName == index.end() || !sceneName->is_string() ||
        sceneName->get_ref<const std::string&>().empty()) {
        addError("scene", "must be the scene's file name");
    } else {
        scene = sceneName->get<std::string>();
    }
    return errors.size() == before;
}

}  // namespace

bool ContentReader::ReadText(const std::string& path, std::string& text, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = "cannot be read from " + path + " (" + SDL_GetError() + ")";
        return false;
    }
    text.clear();
    char buffer[64 * 1024];
    size_t count = 0;
    while ((count = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) {
        text.append(buffer, count);
    }
    SDL_RWclose(file);
    return true;
}

bool ContentReader::Read(const std::string& folder, ContentSet& out,
                         std::vector<engine::ContentError>& errors) {
    engine::ContentFile indexFile;
    if (!ReadFile(folder, IndexFileName, indexFile, errors)) {
        return false;
    }
    nlohmann::json index;
    try {
        index = nlohmann::json::parse(indexFile.text);
    } catch (const nlohmann::json::parse_error& error) {
        errors.push_back({IndexFileName, "", std::string("is not valid JSON: ") + error.what()});
        return false;
    }
    std::vector<std::string> names;
    std::string sceneName;
    if (!FileNames(index, names, sceneName, errors)) {
        return false;
    }
    ContentSet read;
    bool complete = true;
    for (const std::string& name : names) {
        read.files.emplace_back();
        complete = ReadFile(folder, name, read.files.back(), errors) && complete;
    }
    complete = ReadFile(folder, sceneName, read.scene, errors) && complete;
    if (complete) {
        out = std::move(read);
    }
    return complete;
}

}  // namespace platform
