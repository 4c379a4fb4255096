#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks text into lines that fit a width.
class TextWrapper {
public:
    using LineWidth = std::function<float(std::string_view line)>;

    // Lines of one paragraph no wider than maxWidth. Lines break at spaces between ASCII words and
    // between any two characters where either is not ASCII (Chinese text); a word wider than a whole line
    // is broken between its letters. Spaces at a break are dropped.
    static std::vector<std::string> Wrap(std::string_view paragraph, float maxWidth, const LineWidth& width);
    // The text cut at each '\n'.
    static std::vector<std::string_view> Paragraphs(std::string_view text);
};

}  // namespace engine
