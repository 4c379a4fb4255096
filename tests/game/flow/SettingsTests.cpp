/*
 * Checks the player's settings on three levels: the file on disk, the values the game takes from
 * it at start, and the panel that changes them. The first tests use SettingsFile alone in a
 * temporary folder. The scene tests point the game's data folder at such a folder, load the
 * shipped scene on its start menu, and compare the settings object, the engine services and the
 * file with each other. A test that needs a file in place must write it before calling Load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/flow/GameSettings.h"
#include "game/flow/SettingsFile.h"
#include "game/flow/SettingsPanel.h"
#include "tests/support/ContentSceneFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PlayerSettings;
using game::SettingsFile;

// A missing file is a normal first start: it gives the defaults and leaves the problem text empty,
// unlike a damaged one.
TEST(SettingsFileTest, WhatIsWrittenReadsBackAndNoFileMeansTheDefaults) {
    testing_support::TempFolder folder;
    SettingsFile file(folder.Path().string());
    std::string problem;
    EXPECT_EQ(file.Read(problem), PlayerSettings{});
    EXPECT_EQ(problem, "");
    // The values stand in field order: master, effects and music volume, fullscreen, text scale,
    // FPS display.
    PlayerSettings chosen{0.3f, 0.6f, 0.0f, true, 1.3f, false};
    std::string error;
    ASSERT_TRUE(file.Write(chosen, error)) << error;
    EXPECT_EQ(file.Read(problem), chosen);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(file.Path(), folder / SettingsFile::FileName);
}

struct DamagedCase {
    const char* text;
    // Searched for as a substring of the problem text.
    const char* named;  // what the problem must name
};

class DamagedSettingsTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSettingsTest, FallsBackToEveryDefaultAndSaysWhy) {
    testing_support::TempFolder folder;
    folder.Write(SettingsFile::FileName, GetParam().text);
    std::string problem;
    EXPECT_EQ(SettingsFile(folder.Path().string()).Read(problem), PlayerSettings{})
        << "nothing of a damaged file is used, not even its good fields";
    EXPECT_NE(problem.find(GetParam().named), std::string::npos) << problem;
}

// The rows cover numbers out of range on both sides, a wrong type for a switch, and texts that
// yield no JSON object: an unclosed brace, an array and an empty file. The first also holds a
// valid masterVolume of 0.5, which must be dropped with the rest.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(DamagedCase{"{\"masterVolume\": 0.5, \"effectsVolume\": 1.5}", "effectsVolume"},
                      DamagedCase{"{\"musicVolume\": 0.2, \"fullscreen\": 1}", "fullscreen"},
                      DamagedCase{"{\"textScale\": 9}", "textScale"},
                      DamagedCase{"{\"showFps\": \"yes\"}", "showFps"},
                      DamagedCase{"{\"masterVolume\": -0.1}", "masterVolume"},
                      DamagedCase{"{\"masterVolume\": 0.5", "JSON"}, DamagedCase{"[0.5]", "JSON"},
                      DamagedCase{"", "JSON"}));

// The shipped scene on its start menu, with its player's folder in a temporary folder.
class SettingsSceneTest : public testing_support::ContentSceneFixture {
protected:
    // The data folder has to be set before the scene loads, or the game would not find the
    // settings a test has written.
    void Load() {
        scene.Service<engine::Application>().persistentDataPath = folder.Path().string();
        LoadContentScene();
        harness.Step(2);
    }
    std::string Label(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->GetText(); }
    // Reads through a new SettingsFile, so it shows what was really written and not what the game
    // holds in memory.
    PlayerSettings OnDisk() {
        std::string problem;
        PlayerSettings read = SettingsFile(folder.Path().string()).Read(problem);
        EXPECT_EQ(problem, "");
        return read;
    }

    testing_support::TempFolder folder;
};

TEST_F(SettingsSceneTest, ADamagedFileGivesTheDefaultsWithAWarningNamingTheFile) {
    folder.Write(SettingsFile::FileName, "{\"masterVolume\": 0.2, \"textScale\": \"big\"}");
    Load();
    EXPECT_EQ(game::GameSettings::Instance()->Settings(), PlayerSettings{});
    EXPECT_EQ(scene.Service<engine::AudioOutput>().masterVolume, 1.0f);
    int warnings = 0;
    for (const engine::LogLine& line : harness.Log().Lines()) {
        // Other warnings may be logged while the scene loads, so only those with this prefix are
        // counted.
        if (line.level == engine::LogLevel::Warning &&
            line.message.starts_with(game::GameSettings::DamagedFileWarning)) {
            ++warnings;
            EXPECT_NE(line.message.find(folder / SettingsFile::FileName), std::string::npos) << line.message;
            EXPECT_NE(line.message.find("textScale"), std::string::npos) << line.message;
        }
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(SettingsSceneTest, TheSavedSettingsTakeEffectWhenTheGameStarts) {
    std::string error;
    ASSERT_TRUE(SettingsFile(folder.Path().string()).Write({0.5f, 0.25f, 0.75f, true, 1.15f, false}, error));
    Load();
    const engine::AudioOutput& audio = scene.Service<engine::AudioOutput>();
    EXPECT_EQ(audio.masterVolume, 0.5f);
    EXPECT_EQ(audio.effectsVolume, 0.25f);
    EXPECT_EQ(audio.musicVolume, 0.75f);
    EXPECT_TRUE(scene.Service<engine::Application>().fullscreen);
    EXPECT_EQ(scene.Service<engine::UiScreen>().scale, 1.15f);
    EXPECT_EQ(Find("FPS Debug Overlay"), nullptr) << "the overlay stays away";
}

TEST_F(SettingsSceneTest, ThePanelFromTheStartMenuChangesAndKeepsEachSetting) {
    Load();
    const std::string box = "Canvas/Settings/Panel/Box/";
    EXPECT_FALSE(Find("Canvas/Settings/Panel")->ActiveSelf());
    Click("Canvas/Start Panel/Settings Button");
    ASSERT_TRUE(Find("Canvas/Settings/Panel")->ActiveSelf());
    EXPECT_EQ(Label(box + "Master Value"), "100%");
    Click(box + "Master Down");
    Click(box + "Master Down");
    // One step is 10%: effects go 100, 90, 100, and the second Up must stay at 100 instead of
    // reaching 110.
    Click(box + "Effects Down");
    Click(box + "Effects Up");
    Click(box + "Effects Up");
    Click(box + "Music Down");
    Click(box + "Fullscreen Button");
    Click(box + "Text Scale Button");
    Click(box + "Fps Button");
    EXPECT_EQ(Label(box + "Master Value"), "80%");
    EXPECT_EQ(Label(box + "Effects Value"), "100%") << "no louder than full";
    EXPECT_EQ(Label(box + "Music Value"), "90%");
    EXPECT_EQ(Label(box + "Fullscreen Button/Label"), "开");
    EXPECT_EQ(Label(box + "Text Scale Button/Label"), "115%");
    EXPECT_EQ(Label(box + "Fps Button/Label"), "关");
    PlayerSettings expected{0.8f, 1.0f, 0.9f, true, 1.15f, false};
    EXPECT_EQ(game::GameSettings::Instance()->Settings(), expected);
    // Read before the panel is closed, so saving cannot depend on the Close button.
    EXPECT_EQ(OnDisk(), expected) << "every change is written at once";
    // The comparison is exact, so two steps down from 1 must land on the float 0.8f itself and not
    // merely near it.
    EXPECT_EQ(scene.Service<engine::AudioOutput>().masterVolume, 0.8f);
    EXPECT_EQ(scene.Service<engine::UiScreen>().scale, 1.15f);
    Click(box + "Close Button");
    EXPECT_FALSE(Find("Canvas/Settings/Panel")->ActiveSelf());
}

// Quitting only raises a request on the scene, which is why the test can go on and read it.
TEST_F(SettingsSceneTest, TheStartMenusQuitButtonEndsTheProgram) {
    Load();
    EXPECT_FALSE(scene.QuitRequested());
    Click("Canvas/Start Panel/Quit Button");
    EXPECT_TRUE(scene.QuitRequested());
}

}  // namespace
