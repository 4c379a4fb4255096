// libFuzzer's entry for the save reader.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_targets::SaveReader(data, size);
    return 0;
}
