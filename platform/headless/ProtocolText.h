#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text the protocol sends back that may hold bytes of the client's line.
class ProtocolText {
public:
    // The text with every control byte and every byte of an invalid UTF-8 sequence written as \xNN
    // (and a backslash as \\), so nothing is cut or silently replaced.
    static std::string Escape(std::string_view text);
};

}  // namespace platform
