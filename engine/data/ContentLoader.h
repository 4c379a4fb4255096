#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneRequirement.h"

namespace engine {

// A fault in authored content: the file, the place inside it, and what is wrong.
struct ContentError {
    std::string file;
    std::string path;  // e.g. "assets[2].sellPrice" or "objects[0].components[1].type"
    std::string message;

    // "file: path: message" ("file: message" for faults of the whole file).
    std::string ToString() const;
};

// One content file's name (for messages) and text.
struct ContentFile {
    std::string name;
    std::string text;
};

// Reads authored content: assets (records of registered asset types and object templates)
// and scenes. Everything is checked before anything is used.
class ContentLoader {
public:
    // Loads every file; on success `out` holds exactly these assets, otherwise it is left untouched.
    static bool LoadAssets(const std::vector<ContentFile>& files, AssetRegistry& out,
                           std::vector<ContentError>& errors);
    // Builds the objects of a scene file; nothing is created when it has an error or lacks one of the
    // `required` objects.
    static bool LoadScene(const ContentFile& file, const AssetRegistry& assets, Scene& scene,
                          std::vector<ContentError>& errors, const std::vector<SceneRequirement>& required = {});
    // Reads every *.json file of a folder from disk, sorted by name.
    static bool ReadFolder(const std::string& folder, std::vector<ContentFile>& files,
                           std::vector<ContentError>& errors);
};

}  // namespace engine
