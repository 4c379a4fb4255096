#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

// A value put into a text format: a number or a text.
using FormatValue = std::variant<double, std::string>;

// Fills "{0}", "{1}"... with the values. A number takes an optional spec after a colon: "F1" or "0.0"
// give one decimal ("F2", "0.00" two...), none prints it as short as it is exact. The decimal point is
// always '.'. A placeholder without a value, or with a malformed spec, is left as it stands.
std::string FormatText(const std::string& format, const std::vector<FormatValue>& values);

// Adds a line at the end of a text, after a line break unless the text is still empty.
void AppendLine(std::string& text, const std::string& line);

}  // namespace engine
