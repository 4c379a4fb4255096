#pragma once

#include <string>
#include <vector>

namespace platform {

// The font text is drawn with, and every place that was looked at to find it.
struct FontChoice {
    bool found = false;
    std::string path;
    int faceIndex = 0;  // the face inside a font collection (.ttc)
    std::vector<std::string> tried;
};

// Finds a font that can draw Chinese text.
class FontLocator {
public:
    // The first readable font of: the --font option, the QUILLMOOR_FONT environment variable, a font
    // shipped in <content>/fonts/, then the CJK fonts Debian installs.
    static FontChoice Locate(const std::string& optionPath, const std::string& contentFolder);
    // The error to log when nothing was found, naming every place tried.
    static std::string NotFoundMessage(const FontChoice& choice);

    static constexpr const char* EnvironmentVariable = "QUILLMOOR_FONT";
};

}  // namespace platform
