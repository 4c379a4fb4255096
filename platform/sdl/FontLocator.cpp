/*
 * Looks for a usable font by walking a fixed list of sources and stopping at the first file that
 * opens. Each source adds a line to the tried list, whether it was unset, empty or unreadable, and
 * NotFoundMessage joins those lines into the text to log. A source that fails is passed over, so
 * even an unreadable --font path leads on to the next one. Files are only opened here, not parsed
 * as fonts.
 */
#include "platform/sdl/FontLocator.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// The face index is kept with the path because one .ttc file holds several fonts, and the wrong
// face would show another region's glyph shapes.
struct SystemFont {
    const char* path;
    int faceIndex;
};

// Noto Sans CJK is a collection: face 2 is Simplified Chinese (face 0 is Japanese).
constexpr SystemFont SystemFonts[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
};

bool Readable(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    SDL_RWclose(file);
    return true;
}

bool IsFontFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The extension is lowered so that "A.TTF" counts too. The parameter is unsigned char because
    // tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// The first font file of the folder by name, or empty.
std::string FirstFontIn(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::string> fonts;
    // With the error_code form, a folder that does not exist gives an empty walk instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsFontFile(entry.path())) {
            fonts.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified, so sorting makes the same folder give the same font on each
    // run.
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? std::string() : fonts.front();
}

// Takes the path when it can be read; records it as tried either way.
bool Try(FontChoice& choice, const std::string& label, const std::string& path, int faceIndex) {
    // Recording comes before the test so that failures are listed as well.
    choice.tried.push_back(label + " " + path);
    if (!Readable(path)) {
        return false;
    }
    choice.found = true;
    choice.path = path;
    choice.faceIndex = faceIndex;
    return true;
}

}  // namespace

FontChoice FontLocator::Locate(const std::string& optionPath, const std::string& contentFolder) {
    FontChoice choice;
    if (optionPath.empty()) {
        choice.tried.push_back("--font (not given)");
    } else if (Try(choice, "--font", optionPath, 0)) {
        return choice;
    }
    const char* environment = std::getenv(EnvironmentVariable);
    // A variable that is set but empty counts as not set.
    if (!environment || !*environment) {
        choice.tried.push_back(std::string(EnvironmentVariable) + " (not set)");
    } else if (Try(choice, EnvironmentVariable, environment, 0)) {
        return choice;
    }
    const std::filesystem::path shipped = std::filesystem::path(contentFolder) / "fonts";
    // Only the first font by name is tried; if it cannot be read, the search moves on to the
    // system fonts, not to the next file in the folder.
    if (std::string font = FirstFontIn(shipped); font.empty()) {
        choice.tried.push_back(shipped.string() + " (no .ttf, .otf or .ttc file)");
    } else if (Try(choice, "content font", font, 0)) {
        return choice;
    }
    for (const SystemFont& font : SystemFonts) {
        if (Try(choice, "system font", font.path, font.faceIndex)) {
            return choice;
        }
    }
    // Here found is still false and the path empty, so callers must check found before using the
    // choice.
    return choice;
}

std::string FontLocator::NotFoundMessage(const FontChoice& choice) {
    std::string message = "No font for Chinese text was found, so text is not drawn. Tried: ";
    // The separator goes before each entry but the first, so two entries read "a; b" with nothing
    // trailing.
    for (size_t i = 0; i < choice.tried.size(); ++i) {
        message += (i == 0 ? "" : "; ") + choice.tried[i];
    }
    return message;
}

}  // namespace platform
