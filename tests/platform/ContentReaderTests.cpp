/*
 * Feeds ContentReader small folders and checks either the content it returns or the list of
 * problems it reports. The index decides what is read: the files it names come back in its order,
 * with the scene kept apart from them. The failing cases run from a table, each in a fresh folder,
 * and compare an error's file, its path inside the JSON and the start of its message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/ContentReader.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::ContentReader;
using platform::ContentSet;

TEST(ContentReader, ReadsTheFilesTheIndexNamesInItsOrder) {
    testing_support::TempFolder folder;
    folder.Write("index.json", R"({"files": ["recipes.json", "cards/kinds.json"], "scene": "scene.json"})");
    folder.Write("recipes.json", "[1]");
    folder.Write("cards/kinds.json", "{\"牛肉\": 2}");
    folder.Write("scene.json", "{}");
    // This file is in the folder but not in the index, so the count of two below shows that the
    // folder is not simply scanned.
    folder.Write("unlisted.json", "ignored");

    ContentSet content;
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(ContentReader::Read(folder.Path().string(), content, errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(content.files.size(), 2u);
    EXPECT_EQ(content.files[0].name, "recipes.json");
    EXPECT_EQ(content.files[0].text, "[1]");
    EXPECT_EQ(content.files[1].name, "cards/kinds.json");
    EXPECT_EQ(content.files[1].text, "{\"牛肉\": 2}");
    EXPECT_EQ(content.scene.name, "scene.json");
    EXPECT_EQ(content.scene.text, "{}");
}

TEST(ContentReader, NamesEveryProblemAndLeavesTheResultAlone) {
    struct Expected {
        std::string file;
        std::string path;
        // Only the beginning is compared, so the text that follows, as after "cannot be read from
        // ", is left open.
        std::string message;
    };
    struct Case {
        std::optional<std::string> index;  // none: no index file
        std::vector<Expected> errors;
    };
    auto Repeat = [](const std::string& text, int times) {
        std::string repeated;
        for (int i = 0; i < times; ++i) {
            repeated += text;
        }
        return repeated;
    };
    // The unfinished list is 11 characters long, so its error is at column 12. In the nesting case
    // the object is level 1 and the list for "files" level 2, so the 100th list is level 101 and
    // lies under 99 steps of [0]. A wrong index stops the read before files are opened: the cases
    // with a bad "files" entry name a scene.json that does not exist, yet expect no error for it.
    // When the index itself is valid, both missing files are reported.
    const Case cases[] = {
        {std::nullopt, {{"index.json", "", "cannot be read from "}}},
        {"{\"files\": [", {{"index.json", "line 1, column 12", "is not valid JSON: syntax error"}}},
        {R"({"files": ["a.json"], "scene": "a.json", "size": 1e999})",
         {{"index.json", "size", "is not valid JSON: number out of range"}}},
        {"{\"files\": " + std::string(100, '[') + std::string(100, ']') + ", \"scene\": \"a.json\"}",
         {{"index.json", "files" + Repeat("[0]", 99), "is not valid JSON: nested deeper than 100 levels"}}},
        {R"({"files": [".", "..", "../../../etc/hostname", "/etc/hostname", "sub/../a.json", "sub//x.json"],
             "scene": "a.json"})",
         {{"index.json", "files[0]", "must be a file name inside the content folder"},
          {"index.json", "files[1]", "must be a file name inside the content folder"},
          {"index.json", "files[2]", "must be a file name inside the content folder"},
          {"index.json", "files[3]", "must be a file name inside the content folder"},
          {"index.json", "files[4]", "must be a file name inside the content folder"},
          {"index.json", "files[5]", "must be a file name inside the content folder"}}},
        {R"({"files": ["a.json"], "scene": "../a.json"})",
         {{"index.json", "scene", "must be the scene's file name inside the content folder"}}},
        {R"({"files": ["sub", "sub/x.json"], "scene": "a.json"})", {{"sub", "", "is a folder, not a file"}}},
        {"[]", {{"index.json", "", "must be an object"}}},
        {R"({"files": "a.json", "scene": "scene.json"})",
         {{"index.json", "files", "must be a list of file names"}}},
        {R"({"files": ["a.json", 3, ""], "scene": "scene.json"})",
         {{"index.json", "files[1]", "must be a file name"},
          {"index.json", "files[2]", "must be a file name"}}},
        {R"({"files": []})", {{"index.json", "scene", "must be the scene's file name"}}},
        {R"({"files": ["a.json", "lost.json"], "scene": "gone.json"})",
         {{"lost.json", "", "cannot be read from "}, {"gone.json", "", "cannot be read from "}}},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        // Both files exist in every case; sub/x.json also makes "sub" a real folder, which the
        // folder case needs.
        folder.Write("a.json", "{}");
        folder.Write("sub/x.json", "{}");
        if (c.index) {
            folder.Write("index.json", *c.index);
        }
        ContentSet content;
        // A read that cleared or filled the scene before failing would lose this marker.
        content.scene.name = "untouched";
        std::vector<engine::ContentError> errors;
        const std::string label = c.index.value_or("(no index)");
        EXPECT_FALSE(ContentReader::Read(folder.Path().string(), content, errors)) << label;
        EXPECT_EQ(content.scene.name, "untouched") << label;
        // The loop below indexes both lists by the same number, so unequal sizes have to end the
        // test here.
        ASSERT_EQ(errors.size(), c.errors.size()) << label;
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].file, c.errors[i].file) << label;
            EXPECT_EQ(errors[i].path, c.errors[i].path) << label;
            EXPECT_EQ(errors[i].message.rfind(c.errors[i].message, 0), 0u)
                << label << ": " << errors[i].message;
        }
    }
}

}  // namespace
