#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// True when the text is empty or only white space.
inline bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// `text` without leading and trailing white space.
inline std::string Trimmed(const std::string& text) {
    constexpr const char* whiteSpace = " \t\n\v\f\r";
    std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

}  // namespace engine
