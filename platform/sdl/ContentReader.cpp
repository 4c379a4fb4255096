/*
 * Loads the content folder in two stages: the index is read, parsed and checked, then the files it
 * names are read into memory. Problems are collected in the caller's error list rather than
 * thrown, and each stage reports as many as it can before giving up. A bad index stops the work
 * before any listed file is opened. ReadText does the actual reading for the index, the assets and
 * the scene alike.
 */
#include "platform/sdl/ContentReader.h"

#include <SDL.h>

#include <filesystem>
#include <string_view>

#include "engine/data/ContentJson.h"

namespace platform {

namespace {

// Whether a listed name stays inside the content folder: a relative path whose parts are names, never
// "", "." or "..".
bool IsNameInsideFolder(const std::string& name) {
    // The search set is built with an explicit length of 2 because it holds a backslash and a NUL
    // byte, and the NUL would otherwise end the literal.
    if (name.empty() || name.front() == '/' || name.find_first_of(std::string("\\\0", 2)) != std::string::npos) {
        return false;
    }
    std::string_view rest = name;
    while (true) {
        // Without a further '/', find gives npos and the part is the whole rest, which ends the
        // loop below. "art/a.json" passes as "art" and "a.json"; "art/" fails because an empty
        // part is left after the slash.
        std::string_view part = rest.substr(0, rest.find('/'));
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (part.size() == rest.size()) {
            return true;
        }
        rest.remove_prefix(part.size() + 1);
    }
}

// Reads one named file of the folder into `file`; adds an error and answers false when it cannot.
bool ReadFile(const std::string& folder, const std::string& name, engine::ContentFile& file,
              std::vector<engine::ContentError>& errors) {
    std::string error;
    file.name = name;
    std::error_code noFolder;
    // Opening a folder for reading can succeed on Linux, and it would then look like an empty
    // file. The error_code form answers false for a path the file system does not know, so SDL
    // still gets to try it.
    if (std::filesystem::is_directory(folder + "/" + name, noFolder)) {
        errors.push_back({name, "", "is a folder, not a file"});
        return false;
    }
    if (!ContentReader::ReadText(folder + "/" + name, file.text, error)) {
        errors.push_back({name, "", error});
        return false;
    }
    return true;
}

// The file names of the index, checked; adds an error for each that is not a usable name.
bool FileNames(const nlohmann::json& index, std::vector<std::string>& names, std::string& scene,
               std::vector<engine::ContentError>& errors) {
    // The list may already hold the caller's earlier errors, so success is judged by whether it
    // grew here, not by whether it is empty.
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
            // The type is tested first because get_ref throws on a value that is not a string.
            if (!name.is_string() || !IsNameInsideFolder(name.get_ref<const std::string&>())) {
                addError("files[" + std::to_string(i) + "]", "must be a file name inside the content folder");
            } else {
                names.push_back(name.get<std::string>());
            }
        }
    }
    const auto sceneName = index.find("scene");
    if (sceneName == index.end() || !sceneName->is_string() ||
        !IsNameInsideFolder(sceneName->get_ref<const std::string&>())) {
        addError("scene", "must be the scene's file name inside the content folder");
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
    // The text is cleared only once the file has opened, so a failed open leaves the caller's
    // string as it was.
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
    engine::ContentJsonFault fault;
    std::optional<nlohmann::json> index = engine::ContentJson::Parse(indexFile.text, fault);
    if (!index) {
        errors.push_back({IndexFileName, fault.path, "is not valid JSON: " + fault.message});
        return false;
    }
    std::vector<std::string> names;
    std::string sceneName;
    if (!FileNames(*index, names, sceneName, errors)) {
        return false;
    }
    ContentSet read;
    bool complete = true;
    for (const std::string& name : names) {
        read.files.emplace_back();
        // ReadFile stands left of && so that it runs even after an earlier failure; swapped round,
        // only the first unreadable file would be reported.
        complete = ReadFile(folder, name, read.files.back(), errors) && complete;
    }
    complete = ReadFile(folder, sceneName, read.scene, errors) && complete;
    if (complete) {
        // The result is handed over only when whole, so a failed read leaves the caller's set
        // untouched.
        out = std::move(read);
    }
    return complete;
}

}  // namespace platform
