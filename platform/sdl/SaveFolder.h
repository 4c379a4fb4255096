#pragma once

#include <string>

namespace platform {

// Where the player's saves live.
class SaveFolder {
public:
    // The option when given, else SDL's per-user folder for Quillmoor (made when missing); empty when
    // the system offers none.
    static std::string Resolve(const std::string& option);
};

}  // namespace platform
