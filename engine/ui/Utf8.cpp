/*
 * Finds code point boundaries from the lead byte's promised length, cut short where the
 * continuation bytes stop or the text ends.
 */
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {

std::size_t Utf8Next(std::string_view text, std::size_t index) {
    // The index must lie inside the text, as this read is unchecked.
    auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t next = index + 1;
    // Only continuation bytes (10xxxxxx) extend the sequence.
    while (next < std::min(index + length, text.size()) &&
           (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
        ++next;
    }
    return next;
}

}  // namespace engine
