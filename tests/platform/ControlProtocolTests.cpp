/*
 * Sends text commands to ControlProtocol and checks both the JSON answers and what the commands do
 * to a scene. Pointer, touch, wheel and key commands change the input without running a frame;
 * frames run when "step" asks for them, and InputProbe, a component in the scene, then stores what
 * each frame saw. Tests therefore send input first, step, and read the probe's frames by index.
 * "state" hands over the log lines and sounds gathered since the last "state", so asking twice
 * gives different answers. The last test builds its own scene without a camera or callbacks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "platform/headless/ControlProtocol.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec2;
using nlohmann::json;
using platform::ControlProtocol;

// Records what the input looked like during each frame it ran.
class InputProbe : public engine::Component {
public:
    // Update fills this by position, so the order of the members must match the braces there.
    struct Frame {
        Vec2 mouse;
        bool down = false;
        bool held = false;
        bool up = false;
        float wheel = 0.0f;
        std::vector<engine::Touch> touches;
        bool shiftDown = false;
    };
    std::vector<Frame> frames;

protected:
    void Update() override {
        const engine::Input& input = GetScene().GetInput();
        frames.push_back({input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButton(0),
                          input.GetMouseButtonUp(0), input.MouseScrollDelta(), input.Touches(),
                          input.GetKeyDown("Left Shift")});
    }
};

// Screen points come through the camera's float arithmetic.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class ControlProtocolTest : public testing_support::SceneFixture {
protected:
    ControlProtocolTest() {
        // An orthographic size of 5 is half the view's height, so 10 units span the screen from
        // bottom to top.
        harness.MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
        probe = &harness.MakeObject("Probe").AddComponent<InputProbe>();
    }

    // parse throws on text that is not JSON, so a malformed answer fails the test by itself.
    json Send(const std::string& line) { return json::parse(protocol.Handle(line)); }
    void ExpectOk(const std::string& line) {
        json answer = Send(line);
        // Compares the whole object, so an answer with any member besides "ok" fails too.
        EXPECT_EQ(answer, json({{"ok", true}})) << line;
    }

    // Frames run in this scene (the engine counts frames for the whole process).
    int FramesRun() { return scene.GetTime().FrameCount() - firstFrame; }

    // The base class has already built the scene when this is initialised, so it holds the count
    // before the test's first step.
    int firstFrame = scene.GetTime().FrameCount();
    InputProbe* probe;
    std::string screenshotPath;
    ControlProtocol protocol{scene,
                             platform::RunSettings{},
                             [](engine::Scene&, json& state) { state["cards"] = json::array({"bun"}); },
                             [this](engine::Scene&, const std::string& path) {
                                 screenshotPath = path;
                                 // Empty text means saved; other text is the reason, which the
                                 // protocol puts into its refusal.
                                 return path == "full.png" ? std::string("disk full") : std::string();
                             },
                             {{engine::LogLevel::Information, "loaded", 0, ""}}};
};

TEST_F(ControlProtocolTest, MalformedLinesAreRefusedAndChangeNothing) {
    struct Case {
        // A std::string and not a char pointer, because one line holds a zero byte that would end
        // a C string.
        std::string line;
        const char* error;
    };
    // Two limits apply to numbers: 1e39 fits a double but not a float, while 1e999 fits neither,
    // and each has its own message. Bytes that are not valid UTF-8 come back as \x escapes, which
    // keeps the answer valid JSON: in "1é\xC3" the complete é stays and the lone C3 is escaped. A
    // typed backslash is doubled, so the four characters \x00 cannot be mistaken for a zero byte.
    const Case cases[] = {
        {"", "empty line"},
        {"wheel 1e39", "\"1e39\" is out of the float range"},
        {"wheel -3.5e38", "\"-3.5e38\" is out of the float range"},
        {"pointer down 1e38 0", "the point (1e38, 0) is beyond ±1000000"},
        {"pointer-screen move 0 -1000000.5", "the point (0, -1000000.5) is beyond ±1000000"},
        {"touch 1 began 1e18 0", "the point (1e18, 0) is beyond ±1000000"},
        {std::string("st\0ate", 6), "unknown command \"st\\x00ate\""},
        {"j\xFFump\tnow", "unknown command \"j\\xFFump\""},
        {"pointer down 1\xC3\xA9\xC3 0", "\"1é\\xC3\" is not a number"},
        {"a\\x00", "unknown command \"a\\\\x00\""},
        {"   ", "empty line"},
        {"jump 3", "unknown command \"jump\""},
        {"STEP 1", "unknown command \"STEP\""},
        {"step", "wrong number of arguments for \"step\": got 0 (usage: step N)"},
        {"step 1 2", "got 2"},
        {"step x", "\"x\" is not a whole number"},
        {"step 1.5", "\"1.5\" is not a whole number"},
        {"step -1", "\"-1\" is not from 0 to 1000000"},
        {"step 1000001", "is not from 0 to 1000000"},
        {"step 99999999999999999999", "is out of range"},
        {"pointer down 1", "wrong number of arguments for \"pointer\": got 2"},
        {"pointer press 1 2", "unknown pointer action \"press\" (expected down, move, up)"},
        {"pointer down abc 2", "\"abc\" is not a number"},
        {"pointer down 1,5 2", "\"1,5\" is not a number"},
        {"pointer down nan 2", "\"nan\" is not a finite number"},
        {"pointer move 1 inf", "\"inf\" is not a finite number"},
        {"pointer-screen up 1e999 0", "\"1e999\" is out of range"},
        {"pointer-screen down 10", "wrong number of arguments for \"pointer-screen\""},
        {"touch one began 0 0", "\"one\" is not a whole number"},
        {"touch 1 pressed 0 0", "unknown touch phase \"pressed\""},
        {"touch 1 began 0", "wrong number of arguments for \"touch\""},
        {"wheel", "wrong number of arguments for \"wheel\""},
        {"wheel -inf", "\"-inf\" is not a finite number"},
        {"key Space", "wrong number of arguments for \"key\": got 1"},
        {"key Space press", "unknown key action \"press\" (expected down, up)"},
        {"state now", "wrong number of arguments for \"state\""},
        {"quit now", "wrong number of arguments for \"quit\""},
        {"screenshot", "wrong number of arguments for \"screenshot\""},
        {"screenshot full.png", "the screenshot was not saved: disk full"},
    };
    for (const Case& c : cases) {
        json answer = Send(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        ASSERT_TRUE(answer["error"].is_string()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos)
            << c.line << " answered " << answer["error"];
    }
    const engine::Input& input = scene.GetInput();
    // All lines went to the same protocol, so one check covers them: no refused press, touch or
    // quit may leave a trace.
    EXPECT_EQ(FramesRun(), 0);
    EXPECT_EQ(input.MousePosition(), Vec2{});
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(protocol.QuitRequested());

    ExpectOk("step 2");
    EXPECT_EQ(FramesRun(), 2);
    EXPECT_EQ(Send("state")["frame"], firstFrame + 2);
}

TEST_F(ControlProtocolTest, RangedArgumentsTakeBothEndsOfTheirRange) {
    ExpectOk("step 0");
    EXPECT_EQ(FramesRun(), 0) << "no frame for step 0";
    ExpectOk("pointer down 1000000 -1000000");
    ExpectOk("pointer-screen move -1000000 1000000");
    ExpectOk("wheel 3.4e38");
    // Finger ids span the whole int range, negative ones included.
    ExpectOk("touch -2147483648 began 0 0");
    ExpectOk("touch 2147483647 began 1 1");
    ExpectOk("step 1");
    ASSERT_EQ(probe->frames.size(), 1u);
    ASSERT_EQ(probe->frames[0].touches.size(), 2u);
    EXPECT_EQ(probe->frames[0].touches[0].fingerId, INT_MIN);
    EXPECT_EQ(probe->frames[0].touches[1].fingerId, INT_MAX);
}

TEST_F(ControlProtocolTest, PointerInWorldUnitsIsSetBeforeTheFrameThatStepRuns) {
    // A 10-unit-high view on 720 pixels: 72 pixels per unit, the camera's position at the centre.
    ExpectOk("pointer down 2 1");
    EXPECT_EQ(FramesRun(), 0) << "pointer commands do not run frames";
    // The centre is (640, 360); 2 units right add 144 pixels and 1 unit up adds 72.
    ExpectNear(scene.GetInput().MousePosition(), {784.0f, 432.0f});

    ExpectOk("step 1");
    ASSERT_EQ(probe->frames.size(), 1u);
    EXPECT_TRUE(probe->frames[0].down);
    ExpectNear(probe->frames[0].mouse, {784.0f, 432.0f});

    ExpectOk("pointer move -1 -0.5");
    ExpectOk("step 1");
    ExpectOk("pointer up -1 -0.5");
    ExpectOk("step 2");
    // Steps of 1, 1 and 2 give four frames: press, move, release and the one after.
    ASSERT_EQ(probe->frames.size(), 4u);
    EXPECT_FALSE(probe->frames[1].down);
    EXPECT_TRUE(probe->frames[1].held);
    ExpectNear(probe->frames[1].mouse, {568.0f, 324.0f});
    EXPECT_TRUE(probe->frames[2].up);
    EXPECT_FALSE(probe->frames[2].held);
    EXPECT_FALSE(probe->frames[3].up) << "an edge lasts one frame";
}

TEST_F(ControlProtocolTest, PointerOnTheScreenCountsFromTheTopLeft) {
    ExpectOk("pointer-screen down 100 20");
    ExpectOk("step 1");
    ASSERT_EQ(probe->frames.size(), 1u);
    // The input counts y from the bottom, so 20 from the top of 720 is 700; no camera arithmetic
    // is involved, so the match is exact.
    EXPECT_EQ(probe->frames[0].mouse, (Vec2{100.0f, 700.0f}));
    EXPECT_TRUE(probe->frames[0].down);
}

TEST_F(ControlProtocolTest, TouchesWheelAndKeysReachTheNextFrame) {
    ExpectOk("touch 7 began 0 0");
    ExpectOk("wheel -1.5");
    // The last word is the action and everything before it the key's name.
    ExpectOk("key Left Shift down");
    ExpectOk("step 1");
    ExpectOk("touch 7 moved 1 0");
    ExpectOk("step 1");
    ExpectOk("touch 7 ended 1 0");
    ExpectOk("step 1");
    ASSERT_EQ(probe->frames.size(), 3u);
    ASSERT_EQ(probe->frames[0].touches.size(), 1u);
    EXPECT_EQ(probe->frames[0].touches[0].fingerId, 7);
    EXPECT_EQ(probe->frames[0].touches[0].phase, engine::TouchPhase::Began);
    ExpectNear(probe->frames[0].touches[0].position, {640.0f, 360.0f});
    EXPECT_EQ(probe->frames[0].wheel, -1.5f);
    EXPECT_TRUE(probe->frames[0].shiftDown) << "key names may hold spaces";
    EXPECT_EQ(probe->frames[1].touches[0].phase, engine::TouchPhase::Moved);
    ExpectNear(probe->frames[1].touches[0].deltaPosition, {72.0f, 0.0f});
    // No command resets the wheel or the key between the steps; both last one frame by themselves.
    EXPECT_EQ(probe->frames[1].wheel, 0.0f);
    EXPECT_FALSE(probe->frames[1].shiftDown);
    EXPECT_EQ(probe->frames[2].touches[0].phase, engine::TouchPhase::Ended);
    // A touch still shows in the frame that ends it and is gone once that step is over.
    EXPECT_EQ(scene.GetInput().TouchCount(), 0);
}

TEST_F(ControlProtocolTest, StateReportsTheFrameCameraScreenAndLogSinceTheLastState) {
    scene.FindWithTag("MainCamera")->GetTransform().SetPosition({1.5f, -2.0f, -10.0f});
    // 4.2 has no exact float; widened to a double it would print as 4.199999809265137, which the
    // search below would not find.
    scene.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->orthographicSize = 4.2f;
    ExpectOk("step 3");
    engine::Log::Warning("the oven is cold", &probe->Owner());

    const std::string text = protocol.Handle("state");
    const size_t size = text.find("\"size\":4.2");
    ASSERT_NE(size, std::string::npos) << text;
    // The searched text is 10 characters long, so this is the character after it; a digit there
    // would mean a longer number such as 4.20001.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(text[size + 10])))
        << "floats are written as typed: " << text;
    json state = json::parse(text);
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["protocol"], 2);
    EXPECT_EQ(state["frame"], firstFrame + 3);
    EXPECT_NEAR(state["time"].get<double>(), 3.0 / 60.0, 1e-6);
    EXPECT_EQ(state["camera"]["position"], json({1.5, -2.0, -10.0}));
    EXPECT_EQ(state["screen"], json({1280, 720}));
    EXPECT_EQ(state["cards"], json({"bun"}));
    EXPECT_EQ(state["ui"], json::array()) << "a scene without a canvas shows no UI";
    // The first line was given to the constructor; the second takes its context from the object
    // passed to Warning.
    EXPECT_EQ(state["log"], json::parse(R"([
        {"level": "info", "message": "loaded", "context": ""},
        {"level": "warning", "message": "the oven is cold", "context": "Probe"}])"));

    EXPECT_EQ(Send("state")["log"], json::array()) << "each line is reported once";
}

TEST_F(ControlProtocolTest, AClientThatNeverAsksKeepsOnlyTheNewestLogLines) {
    // Takes the "loaded" line out first, so that only the lines logged below are counted.
    Send("state");
    for (int i = 0; i < 1500; ++i) {
        engine::Log::Info("line " + std::to_string(i));
    }
    json state = Send("state");
    ASSERT_EQ(state["log"].size(), 1000u);
    EXPECT_EQ(state["log"][0]["message"], "line 500");
    EXPECT_EQ(state["logDropped"], 500);
    // The dropped count starts again after each report.
    EXPECT_EQ(Send("state")["logDropped"], 0);
}

TEST_F(ControlProtocolTest, StateReportsTheSoundsPlayedSinceTheLastStateByClipName) {
    engine::AssetRegistry registry;
    registry.Add(std::make_unique<engine::AudioClip>(), "bell", "", {});
    auto& output = scene.Service<engine::AudioOutput>();
    EXPECT_EQ(Send("state")["sounds"], json::array());
    output.Play(*registry.Find<engine::AudioClip>("bell"), 1.0f);
    output.Play(*registry.Find<engine::AudioClip>("bell"), 0.5f);
    // Each play is listed, so the same clip appears twice, whatever its volume.
    EXPECT_EQ(Send("state")["sounds"], json({"bell", "bell"}));
    EXPECT_EQ(Send("state")["sounds"], json::array());
}

TEST_F(ControlProtocolTest, ScreenshotTakesTheRestOfTheLineAsThePath) {
    // Spaces around the path are trimmed, those inside it kept.
    ExpectOk("screenshot   shots/first frame.png  ");
    EXPECT_EQ(screenshotPath, "shots/first frame.png");
}

TEST_F(ControlProtocolTest, QuitIsAnsweredAndAsksTheRunnerToStop) {
    // The carriage return of a Windows line end must not count as part of the command.
    ExpectOk("quit\r");
    EXPECT_TRUE(protocol.QuitRequested());
}

TEST(ControlProtocolWithoutCamera, WorldPointsAreRefusedButScreenPointsWork) {
    testing_support::SceneHarness harness;
    const int firstFrame = harness.GetScene().GetTime().FrameCount();
    // Without callbacks, "state" still answers, while "screenshot" is refused.
    ControlProtocol protocol(harness.GetScene(), platform::RunSettings{}, nullptr, nullptr);
    struct Case {
        const char* line;
        bool ok;
    };
    // World points need a camera to become pixels; screen points are already in pixels.
    const Case cases[] = {
        {"pointer down 0 0", false},
        {"touch 1 began 0 0", false},
        {"pointer-screen down 5 5", true},
        {"screenshot shot.png", false},
        {"step 1", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::parse(protocol.Handle(c.line))["ok"], c.ok) << c.line;
    }
    json state = json::parse(protocol.Handle("state"));
    EXPECT_TRUE(state["camera"].is_null());
    EXPECT_EQ(state["frame"], firstFrame + 1);
}

}  // namespace
