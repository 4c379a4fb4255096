// libFuzzer's entry for the content loader.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_targets::ContentAssets(data, size);
    return 0;
}
