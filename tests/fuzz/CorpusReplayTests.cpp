/*
 * Feeds saved fuzz inputs to the save reader and the content loader as ordinary tests. The targets
 * return nothing, so a file passes when its target comes back without crashing or failing a check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

// Every file of a corpus folder, run once through its fuzz target as the fuzzer would.
void Replay(const std::string& folder, void (*target)(const std::uint8_t*, std::size_t)) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUILLMOOR_FUZZ_CORPUS_DIR) + "/" + folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++files;
    }
    // Without this an empty folder would pass, as the loop would run zero times.
    EXPECT_GT(files, 0) << "the corpus folder " << folder << " is empty";
}

TEST(FuzzCorpus, EverySavedFindingOfTheSaveReaderRunsClean) {
    Replay("save", &fuzz_targets::SaveReader);
}

TEST(FuzzCorpus, EverySavedFindingOfTheContentLoaderRunsClean) {
    Replay("content", &fuzz_targets::ContentAssets);
}

}  // namespace
