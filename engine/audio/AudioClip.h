#pragma once

#include <string>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"

namespace engine {

// A sound the platform can play: a WAV file, its path relative to the content folder.
class AudioClip : public Asset {
public:
    std::string file;

    const std::string& File() const { return file; }

    static void DeclareFields(FieldList<AudioClip>& fields) { fields.Add("file", &AudioClip::file); }
};

}  // namespace engine
