/*
 * Makes bytes of unknown origin printable: valid UTF-8 passes through, while control characters
 * and invalid bytes become \xNN. The text is consumed from the front, one sequence or one bad byte
 * at a time.
 */
#include "platform/headless/ProtocolText.h"

#include <cstdint>

namespace platform {

namespace {

// The length of the valid UTF-8 sequence starting the text, or 0 when it does not start with one.
std::size_t ValidSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Needs a non-empty text, which the loop in `Escape` ensures.
    const std::uint8_t lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, UTF-16 surrogates and code points beyond U+10FFFF.
    const std::uint8_t second = length > 1 ? byte(1) : 0;
    // The second byte alone decides these cases. ED A0 80, for example, has the right shape but
    // would encode the surrogate U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string ProtocolText::Escape(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = ValidSequence(text);
        const auto first = static_cast<std::uint8_t>(text.front());
        if (length == 0 || first < 0x20 || first == 0x7F) {
            // A tab becomes \x09. Only one byte is dropped, so good text after a bad byte
            // survives: C3 41 gives \xC3 followed by "A".
            escaped += {'\\', 'x', Hex[first >> 4], Hex[first & 0x0F]};
            text.remove_prefix(1);
        } else if (first == '\\') {
            // Doubled so that a backslash in the text cannot be mistaken for the start of an
            // escape.
            escaped += "\\\\";
            text.remove_prefix(1);
        } else {
            escaped += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return escaped;
}

}  // namespace platform
