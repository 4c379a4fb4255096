#pragma once

#include <string>
#include <vector>

#include "engine/data/ContentLoader.h"

namespace platform {

// Everything the game loads at start: the asset files and the scene, as the index lists them.
struct ContentSet {
    std::vector<engine::ContentFile> files;
    engine::ContentFile scene;
};

// Reads the content folder through SDL_RWops, so it can come from an app bundle as well as from disk.
// The folder's index.json names the files: {"files": ["cards.json", ...], "scene": "scene.json"}.
class ContentReader {
public:
    // Reads the index and every file it names; false, with one error per problem, when any is
    // missing or the index is malformed.
    static bool Read(const std::string& folder, ContentSet& out, std::vector<engine::ContentError>& errors);
    // The whole of one file; false with the reason in `error`.
    static bool ReadText(const std::string& path, std::string& text, std::string& error);

    static constexpr const char* IndexFileName = "index.json";
};

}  // namespace platform
