#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// True when the text is empty or only white space.
inline bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace engine
