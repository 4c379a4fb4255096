#pragma once

#include <string>

namespace platform {

// Where the player's saves live.
class SaveFolder {
public:
    // The option when given; else, headless, a fresh temporary folder, so that bots and tests never
    // touch the player's saves; else SDL's per-user folder for Quillmoor (made when missing). Empty when
    // the system offers none.
    static std::string Resolve(const std::string& option, bool headless);
};

}  // namespace platform
