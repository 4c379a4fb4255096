#include "engine/core/Text.h"

#include <cstdint>
#include <string_view>

namespace engine {

namespace {

// Whether the code point is white space in Unicode.
bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The white-space character starting at `index`: its length in bytes, or 0 when none starts there.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t index) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index);
    if (lead < 0x80) {
        return IsWhiteSpace(lead) ? 1 : 0;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || index + length > text.size()) {
        return 0;
    }
    std::uint32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(index + i) & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (byte(index + i) & 0x3F);
    }
    return IsWhiteSpace(c) ? length : 0;
}

// Where the white space ending at `end` begins (`end` when none ends there).
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    for (std::size_t length = 1; length <= 4 && length <= end; ++length) {
        if (WhiteSpaceAt(text, end - length) == length) {
            return end - length;
        }
    }
    return end;
}

}  // namespace

bool IsBlank(const std::string& text) {
    std::size_t index = 0;
    for (std::size_t step = 0; index < text.size() && (step = WhiteSpaceAt(text, index)) > 0;) {
        index += step;
    }
    return index == text.size();
}

std::string Trimmed(const std::string& text) {
    std::size_t first = 0;
    for (std::size_t step = 0; first < text.size() && (step = WhiteSpaceAt(text, first)) > 0;) {
        first += step;
    }
    std::size_t last = text.size();
    for (std::size_t before = 0; last > first && (before = WhiteSpaceBefore(text, last)) < last;) {
        last = before;
    }
    return text.substr(first, last - first);
}

}  // namespace engine
