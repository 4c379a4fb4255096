/*
 * Fills numbered placeholders in a text and formats numbers to a requested count of decimals.
 * FormatText scans left to right, splitting each braced part into an index and a spec; Decimals
 * reads the spec and Number prints by it. Inserted values go straight to the output, so braces
 * inside them are not filled in turn.
 */
#include "engine/core/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace engine {

namespace {

// Decimals asked for by "F<n>" or "0.<n zeros>"; none for an empty spec; nothing for anything else.
std::optional<int> Decimals(const std::string& spec) {
    if (spec.empty()) {
        // Distinct from nullopt: -1 lets Number choose the form itself, while nullopt makes
        // FormatText leave the placeholder as it stands.
        return -1;
    }
    if ((spec[0] == 'F' || spec[0] == 'f') && spec.size() <= 3) {
        int n = 0;
        for (size_t i = 1; i < spec.size(); ++i) {
            if (spec[i] < '0' || spec[i] > '9') {
                return std::nullopt;
            }
            n = n * 10 + (spec[i] - '0');
        }
        return n;
    }
    if (spec == "0") {
        return 0;
    }
    if (spec.size() >= 3 && spec.rfind("0.", 0) == 0 && spec.find_first_not_of('0', 2) == std::string::npos) {
        return static_cast<int>(spec.size() - 2);
    }
    return std::nullopt;
}

std::string Number(double value, int decimals) {
    char buffer[64];
    if (decimals < 0) {
        // Whole numbers avoid %g, which would turn 1234567 into "1.23457e+06".
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
            std::snprintf(buffer, sizeof buffer, "%.0f", value);
        } else {
            std::snprintf(buffer, sizeof buffer, "%g", value);
        }
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    }
    return buffer;
}

}  // namespace

std::string FormatText(const std::string& format, const std::vector<FormatValue>& values) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += format[i++];
            continue;
        }
        std::string inside = format.substr(i + 1, close - i - 1);
        std::string indexText = inside.substr(0, inside.find(':'));
        std::string spec = inside.find(':') == std::string::npos ? "" : inside.substr(inside.find(':') + 1);
        bool digits = !indexText.empty() && indexText.size() < 3 &&
                      indexText.find_first_not_of("0123456789") == std::string::npos;
        // values.size() stands for "no usable index", so the range check below refuses it too. At
        // most two digits reach stoi, which therefore cannot overflow.
        size_t index = digits ? static_cast<size_t>(std::stoi(indexText)) : values.size();
        std::optional<int> decimals = Decimals(spec);
        if (index >= values.size() || !decimals) {
            // Only the brace is copied, so a placeholder further in is still found: in "{a{0}" the
            // first brace fails, then "{0}" is filled.
            out += format[i++];
            continue;
        }
        if (const double* number = std::get_if<double>(&values[index])) {
            out += Number(*number, *decimals);
        } else {
            out += std::get<std::string>(values[index]);
        }
        i = close + 1;
    }
    return out;
}

void AppendLine(std::string& text, const std::string& line) {
    if (!text.empty()) {
        text += '\n';
    }
    text += line;
}

}  // namespace engine
