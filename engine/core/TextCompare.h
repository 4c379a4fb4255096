#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// Ordinal comparison ignoring the case of ASCII letters.
inline bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace engine
