/*
 * Converts text to numbers without exceptions, giving a false result and a message that quotes the
 * text. The public methods share `ParseWhole` and add their own limits. On false the value may
 * already be overwritten, so callers must not use it.
 */
#include "platform/headless/NumberParser.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    return quoted;
}

// Parses the whole text as one T; false with the reason when anything is left over or it does not fit.
template <typename T>
bool ParseWhole(std::string_view text, T& value, const char* kind, std::string& error) {
    const char* end = text.data() + text.size();
    // `from_chars` ignores the locale and accepts no leading space or plus sign. It stops at the
    // first character that does not fit: "12abc" yields 12 with `stop` at "a", which the test
    // against `end` refuses.
    auto [stop, code] = std::from_chars(text.data(), end, value);
    if (code == std::errc::result_out_of_range) {
        error = Quoted(text) + " is out of range";
        return false;
    }
    if (code != std::errc() || stop != end || text.empty()) {
        error = Quoted(text) + " is not " + kind;
        return false;
    }
    return true;
}

}  // namespace

bool NumberParser::Finite(std::string_view text, double& value, std::string& error) {
    if (!ParseWhole(text, value, "a number", error)) {
        return false;
    }
    // Needed because `from_chars` reads "inf" and "nan" as valid doubles.
    if (!std::isfinite(value)) {
        error = Quoted(text) + " is not a finite number";
        return false;
    }
    return true;
}

bool NumberParser::Integer(std::string_view text, long long min, long long max, long long& value,
                           std::string& error) {
    if (!ParseWhole(text, value, "a whole number", error)) {
        return false;
    }
    if (value < min || value > max) {
        error = Quoted(text) + " is not from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    return true;
}

bool NumberParser::Unsigned64(std::string_view text, std::uint64_t& value, std::string& error) {
    // For an unsigned type a minus sign is not part of a number, so "-1" is refused instead of
    // wrapping round.
    return ParseWhole(text, value, "a non-negative whole number", error);
}

}  // namespace platform
