#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Where and why a content file's text is not usable JSON.
struct ContentJsonFault {
    std::string path;  // "line 3, column 20" for a syntax error, else the place, e.g. "assets[0].price"
    std::string message;
};

// Parses the text of a content file. Unlike a plain parse it never throws: a syntax error, a number
// too large for a double and nesting deeper than MaxDepth are each a fault with its place.
class ContentJson {
public:
    static constexpr std::size_t MaxDepth = 100;

    // The document, or nothing and the fault.
    static std::optional<nlohmann::json> Parse(const std::string& text, ContentJsonFault& fault);
};

}  // namespace engine
