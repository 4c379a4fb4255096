#pragma once

#include <string>

namespace platform {

// Finds the folder the game's content is read from.
class ContentFolder {
public:
    // The option when given; else "content" in the working directory when it holds an index; else
    // the first "content" folder with an index beside the executable or beside one of its parent
    // folders; else "content" (reading it will then say what is missing).
    static std::string Locate(const std::string& option);
};

}  // namespace platform
