#include "engine/data/ContentJson.h"

#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Builds the document as the library's own reader does, while keeping the path of the value being
// read, so that a fault names its place, and refusing to nest deeper than the limit.
class PathTrackingReader {
public:
    PathTrackingReader(json& document, ContentJsonFault& fault) : builder(document, false), fault(fault) {}

    bool null() { return Value(builder.null()); }
    bool boolean(bool value) { return Value(builder.boolean(value)); }
    bool number_integer(json::number_integer_t value) { return Value(builder.number_integer(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Value(builder.number_unsigned(value)); }
    bool number_float(json::number_float_t value, const std::string& text) {
        return Value(builder.number_float(value, text));
    }
    bool string(std::string& value) { return Value(builder.string(value)); }
    bool binary(json::binary_t& value) { return Value(builder.binary(value)); }
    bool start_object(std::size_t size) { return Open(false) && builder.start_object(size); }
    bool key(std::string& name) {
        levels.back().key = name;
        return builder.key(name);
    }
    bool end_object() { return Close(builder.end_object()); }
    bool start_array(std::size_t size) { return Open(true) && builder.start_array(size); }
    bool end_array() { return Close(builder.end_array()); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        if (error.id == 406) {  // a number beyond the range of a double
            Record(Path(), "number out of range");
            return false;
        }
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 20:
        // what went wrong".
        std::string what = error.what();
        std::size_t at = what.find("line ");
        std::size_t colon = what.find(": ", at);
        if (at == std::string::npos || colon == std::string::npos) {
            Record("", what);
        } else {
            Record(what.substr(at, colon - at), what.substr(colon + 2));
        }
        return false;
    }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    bool Value(bool accepted) {
        if (!levels.empty() && levels.back().array) {
            ++levels.back().index;
        }
        return accepted;
    }

    bool Open(bool array) {
        if (levels.size() >= ContentJson::MaxDepth) {
            Record(Path(), "nested deeper than " + std::to_string(ContentJson::MaxDepth) + " levels");
            return false;
        }
        levels.push_back({array, 0, {}});
        return true;
    }

    bool Close(bool accepted) {
        levels.pop_back();
        return Value(accepted);
    }

    // The place of the value being read, as the loader writes paths: "assets[2].root.children[0]".
    std::string Path() const {
        std::string path;
        for (const Level& level : levels) {
            if (level.array) {
                path.append("[").append(std::to_string(level.index)).append("]");
            } else if (!level.key.empty()) {
                path.append(path.empty() ? "" : ".").append(level.key);
            }
        }
        return path;
    }

    void Record(std::string path, std::string message) {
        fault.path = std::move(path);
        fault.message = std::move(message);
    }

    nlohmann::detail::json_sax_dom_parser<json> builder;
    ContentJsonFault& fault;
    std::vector<Level> levels;
};

}  // namespace

std::optional<json> ContentJson::Parse(const std::string& text, ContentJsonFault& fault) {
    json document;
    PathTrackingReader reader(document, fault);
    if (!json::sax_parse(text, &reader)) {
        return std::nullopt;
    }
    return document;
}

}  // namespace engine
