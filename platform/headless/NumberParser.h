#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads numbers typed on a command line or a protocol line, with messages that say what is wrong.
class NumberParser {
public:
    // A finite decimal number; NaN and infinities are refused. False with the reason in `error`.
    static bool Finite(std::string_view text, double& value, std::string& error);
    // A whole number within [min, max]; false with the reason in `error`.
    static bool Integer(std::string_view text, long long min, long long max, long long& value,
                        std::string& error);
    // A whole number from 0 to 2^64 - 1 (a random seed); false with the reason in `error`.
    static bool Unsigned64(std::string_view text, std::uint64_t& value, std::string& error);
};

}  // namespace platform
