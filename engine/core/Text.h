#pragma once

#include <string>

namespace engine {

// True when the text is empty or only white space, Unicode spaces included (the ideographic space
// U+3000 and the no-break space U+00A0 that Chinese input produces, among others).
bool IsBlank(const std::string& text);

// `text` without leading and trailing white space, Unicode spaces included.
std::string Trimmed(const std::string& text);

}  // namespace engine
