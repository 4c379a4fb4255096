#pragma once

#include <string>

namespace engine {

// An authored, read-only content record looked up by its stable string id.
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& Id() const { return id; }
    // The asset's own object name: its id unless the content gives a name.
    const std::string& Name() const { return name.empty() ? id : name; }

    // Called once all assets of a load are filled in; false with a message refuses the load.
    virtual bool FinishLoading(std::string& error) {
        (void)error;
        return true;
    }

private:
    friend class AssetRegistry;
    std::string id;
    std::string name;
};

}  // namespace engine
