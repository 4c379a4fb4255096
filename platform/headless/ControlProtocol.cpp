/*
 * Turns one line of text into one action on the scene and one line of JSON. `Handle` cleans the
 * line, `Split` cuts it into words, and `Dispatch` finds the command in its table or among the
 * game's own commands and calls it. Helpers report a bad word by throwing `CommandError`, which
 * `Handle` turns into the error answer. Log lines collect in `unreported` between commands, and
 * `State` hands them over and empties the queue. Input commands leave their effect in the scene's
 * input, where it waits for the frames that `Step` runs.
 */
#include "platform/headless/ControlProtocol.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiDrawList.h"
#include "platform/headless/NumberParser.h"
#include "platform/headless/ProtocolText.h"
#include "platform/headless/StopSignal.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

namespace {

// A mistake in a command line; becomes the error answer. The text is kept whole: a word of the line
// may hold a NUL byte, which a C string would cut.
struct CommandError {
    explicit CommandError(std::string message) : message(std::move(message)) {}
    std::string message;
};

// An indent of -1 keeps the JSON on one line, which the protocol needs. The replace handler swaps
// invalid UTF-8 for U+FFFD where the default would throw; a throw from `Failure` inside a catch
// block would escape `Handle`.
std::string Answer(const nlohmann::json& answer) {
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Ok() {
    return Answer({{"ok", true}});
}

// The message may quote raw bytes of the command line. Escaping them first keeps them readable as
// \xNN instead of losing them to the replacement character.
std::string Failure(const std::string& message) {
    return Answer({{"ok", false}, {"error", ProtocolText::Escape(message)}});
}

// A float as the shortest decimal that reads back as it, rather than its widened double digits.
double Decimal(float value) {
    // 0.1f widened directly would print as 0.10000000149011612. Here it becomes the text "0.1" and
    // then the double 0.1, which JSON prints as 0.1. 32 characters hold the shortest form of any
    // float.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = 0.0;
    std::from_chars(text, end, widened);
    return widened;
}

float Number(const std::string& text) {
    double value = 0.0;
    std::string error;
    if (!NumberParser::Finite(text, value, error)) {
        throw CommandError(error);
    }
    // Checked before the cast, since converting a double beyond the float range is undefined.
    // 1e39, for example, is a finite double but is refused here.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        throw CommandError("\"" + text + "\" is out of the float range");
    }
    return static_cast<float>(value);
}

// A point of two numbers, each within ±ControlProtocol::MaxCoordinate.
engine::Vec2 Point(const std::string& x, const std::string& y) {
    const engine::Vec2 point{Number(x), Number(y)};
    for (float value : {point.x, point.y}) {
        // Tested on the narrowed floats, the values the scene will get. The message repeats the
        // client's own words rather than the rounded numbers.
        if (std::fabs(value) > ControlProtocol::MaxCoordinate) {
            throw CommandError("the point (" + x + ", " + y + ") is beyond ±" +
                               std::to_string(static_cast<long long>(ControlProtocol::MaxCoordinate)));
        }
    }
    return point;
}

long long WholeNumber(const std::string& text, long long min, long long max) {
    long long value = 0;
    std::string error;
    if (!NumberParser::Integer(text, min, max, value, error)) {
        throw CommandError(error);
    }
    return value;
}

// The index of `word` among the choices; an error listing them when it is none of them.
template <size_t N>
size_t Choice(const std::string& what, const std::string& word, const char* const (&choices)[N]) {
    // The list is only complete when no choice matched, which is the only case that uses it.
    // "move" among the pointer actions returns 1 before "up" is added.
    std::string list;
    for (size_t i = 0; i < N; ++i) {
        if (word == choices[i]) {
            return i;
        }
        list += (i == 0 ? "" : ", ") + std::string(choices[i]);
    }
    throw CommandError("unknown " + what + " \"" + word + "\" (expected " + list + ")");
}

constexpr const char* PointerActions[] = {"down", "move", "up"};
// Indices into `PointerActions`, so they must follow its order. "move" needs none, because
// `ApplyPointer` sets the position for every action.
constexpr size_t PointerDown = 0;
constexpr size_t PointerUp = 2;
constexpr const char* TouchPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};
// Read with the index found in `TouchPhases`: both arrays must keep the same order and length, or
// a word would select the wrong phase.
constexpr engine::TouchPhase TouchPhaseValues[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                   engine::TouchPhase::Stationary, engine::TouchPhase::Ended,
                                                   engine::TouchPhase::Cancelled};
constexpr const char* KeyActions[] = {"down", "up"};

// What the UI shows, in drawing order: each image and each text with something written, by its visible
// rectangle in pixels from the top-left corner of a screen `screenHeight` tall.
nlohmann::json UiMember(engine::Scene& scene, float screenHeight) {
    nlohmann::json items = nlohmann::json::array();
    for (const engine::UiDrawItem& item : engine::UiDrawList::Build(scene)) {
        const bool text = item.kind == engine::UiDrawItem::Kind::Text;
        if (text && item.text.empty()) {
            continue;
        }
        // A clipped item reports only the part inside its clip rectangle, so a client does not aim
        // at a part that is cut off.
        const engine::Rect visible =
            item.clipped ? item.screenRect.Intersection(item.clipRect) : item.screenRect;
        // The engine's Y grows upwards, so the top edge in client pixels is the screen height
        // minus `YMax`. On a screen 720 tall, a rectangle at y 100 with height 50 has its top at
        // 720 - 150 = 570.
        nlohmann::json entry = {{"name", item.objectName},
                                {"kind", text ? "text" : "image"},
                                {"rect",
                                 {Decimal(visible.x), Decimal(screenHeight - visible.YMax()),
                                  Decimal(visible.width), Decimal(visible.height)}},
                                {"interactable", item.interactable}};
        if (text) {
            entry["text"] = item.text;
        }
        items.push_back(std::move(entry));
    }
    return items;
}

ControlProtocol::Command Split(const std::string& line) {
    ControlProtocol::Command command;
    std::istringstream words(line);
    words >> command.name;
    std::string word;
    while (words >> word) {
        command.arguments.push_back(word);
    }
    // `rest` is cut from the line itself, so spaces inside it survive. "screenshot my  shot.png"
    // gives the words "my" and "shot.png" but the rest "my  shot.png" with both spaces. Only
    // spaces and tabs are trimmed from its ends.
    const size_t start = line.find_first_not_of(" \t", line.find(command.name) + command.name.size());
    if (start != std::string::npos) {
        command.rest = line.substr(start, line.find_last_not_of(" \t") + 1 - start);
    }
    return command;
}

}  // namespace

// The sink is added after `unreported` and `droppedLines` are initialised, because members are set
// up in their order of declaration and a line may be logged as soon as the sink exists. Keep
// `sinkHandle` declared below them.
ControlProtocol::ControlProtocol(engine::Scene& scene, const RunSettings& settings, StateWriter writeState,
                                 ScreenshotWriter writeScreenshot, std::vector<engine::LogLine> earlierLog,
                                 std::vector<GameCommand> gameCommands)
    : scene(scene),
      stepSeconds(settings.HeadlessStep()),
      screenWidth(settings.screenWidth),
      screenHeight(settings.screenHeight),
      writeState(std::move(writeState)),
      writeScreenshot(std::move(writeScreenshot)),
      gameCommands(std::move(gameCommands)),
      unreported(earlierLog.begin(), earlierLog.end()),
      sinkHandle(engine::Log::AddSink([this](const engine::LogLine& line) { Keep(line); })) {}

void ControlProtocol::Keep(const engine::LogLine& line) {
    // A client that never asks for the state must not make the game grow without end.
    if (unreported.size() >= MaximumUnreportedLines) {
        // The oldest line makes room, and the count lets the next state tell the client how many
        // it missed.
        unreported.pop_front();
        ++droppedLines;
    }
    unreported.push_back(line);
}

// Asked before each frame in `Step` as well as between commands, so a long step ends early when
// the game or the process is told to stop.
bool ControlProtocol::QuitRequested() const {
    return quitRequested || scene.QuitRequested() || StopSignal::Received();
}

// The sink's lambda holds `this`; left in place, the next logged line would call into a destroyed
// object.
ControlProtocol::~ControlProtocol() {
    engine::Log::RemoveSink(sinkHandle);
}

std::string ControlProtocol::Handle(const std::string& line) {
    std::string text = line;
    // A client that ends lines with CR LF leaves the CR here. `Split` does not trim it from
    // `rest`, so it would become part of a screenshot's path.
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    // `CommandError` does not derive from `std::exception`, so it needs its own catch. The second
    // one turns other standard exceptions, such as those from a game command, into an answer too,
    // and the session goes on.
    try {
        Command command = Split(text);
        if (command.name.empty()) {
            return Failure("empty line: send one command per line");
        }
        return Dispatch(command);
    } catch (const CommandError& error) {
        return Failure(error.message);
    } catch (const std::exception& error) {
        return Failure(std::string("the command failed: ") + error.what());
    }
}

std::string ControlProtocol::Dispatch(const Command& command) {
    struct Entry {
        const char* name;
        size_t minArguments;
        size_t maxArguments;
        const char* usage;
        std::string (ControlProtocol::*handler)(const Command&);
    };
    // The argument limits are what let the handlers index `arguments` without checking. `key` and
    // `screenshot` have no upper limit because key names and paths may hold spaces. A new command
    // needs only a row here and its handler.
    static const Entry Commands[] = {
        {"step", 1, 1, "step N", &ControlProtocol::Step},
        {"pointer", 3, 3, "pointer down|move|up X Y", &ControlProtocol::Pointer},
        {"pointer-screen", 3, 3, "pointer-screen down|move|up X Y", &ControlProtocol::PointerScreen},
        {"touch", 4, 4, "touch ID began|moved|stationary|ended|cancelled X Y",
         &ControlProtocol::TouchCommand},
        {"wheel", 1, 1, "wheel DY", &ControlProtocol::Wheel},
        {"key", 2, SIZE_MAX, "key NAME down|up", &ControlProtocol::Key},
        {"state", 0, 0, "state", &ControlProtocol::State},
        {"screenshot", 1, SIZE_MAX, "screenshot PATH", &ControlProtocol::Screenshot},
        {"quit", 0, 0, "quit", &ControlProtocol::Quit},
    };
    // Collects the names passed over, so that the unknown-command error can list them all once
    // both loops have found nothing.
    std::string names;
    for (const Entry& entry : Commands) {
        if (command.name != entry.name) {
            names += (names.empty() ? "" : ", ") + std::string(entry.name);
            continue;
        }
        const size_t count = command.arguments.size();
        if (count < entry.minArguments || count > entry.maxArguments) {
            throw CommandError("wrong number of arguments for \"" + command.name + "\": got " +
                               std::to_string(count) + " (usage: " + entry.usage + ")");
        }
        return (this->*entry.handler)(command);
    }
    // Searched after the built-in table, so a game command that shares a built-in name is never
    // reached. Argument counts are not checked here: `run` must do it and answer with an error
    // text.
    for (const GameCommand& game : gameCommands) {
        if (command.name != game.name) {
            names += ", " + game.name;
            continue;
        }
        if (std::string error = game.run(command.arguments); !error.empty()) {
            throw CommandError(error);
        }
        return Ok();
    }
    throw CommandError("unknown command \"" + command.name + "\" (commands: " + names + ")");
}

// Repeated before frames, world point conversions, states and screenshots instead of once at the
// start, so a main camera that has changed since then gets the size too.
void ControlProtocol::FitScreen() {
    ScreenSpace::SetScreenSize(scene, screenWidth, screenHeight);
}

// The size is set first because the projection depends on it. World points are taken to lie in the
// plane z = 0.
engine::Vec2 ControlProtocol::WorldToScreen(engine::Vec2 world) {
    FitScreen();
    engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) {
        throw CommandError("the scene has no main camera to place world points with");
    }
    return camera->WorldToScreenPoint({world, 0.0f}).XY();
}

void ControlProtocol::ApplyPointer(size_t action, engine::Vec2 screen) {
    engine::Input& input = scene.GetInput();
    // Set before the button changes, so that a press or release happens at the new point and not
    // at the previous one.
    input.SetMousePosition(screen);
    if (action == PointerDown) {
        input.PressMouseButton(0);
    } else if (action == PointerUp) {
        input.ReleaseMouseButton(0);
    }
}

std::string ControlProtocol::Step(const Command& command) {
    const long long frames = WholeNumber(command.arguments[0], 0, MaxStepsPerCommand);
    // `step 0` is allowed and runs nothing. A quit during the loop ends it early and still answers
    // ok, so a client that needs the number of frames run must read `frame` from the state.
    for (long long i = 0; i < frames && !QuitRequested(); ++i) {
        FitScreen();
        scene.Step(stepSeconds);
    }
    return Ok();
}

std::string ControlProtocol::Pointer(const Command& command) {
    const size_t action = Choice("pointer action", command.arguments[0], PointerActions);
    // The action and the point are both checked before `ApplyPointer` touches the input, so a bad
    // word leaves no half-made press behind.
    ApplyPointer(action, WorldToScreen(Point(command.arguments[1], command.arguments[2])));
    return Ok();
}

std::string ControlProtocol::PointerScreen(const Command& command) {
    const size_t action = Choice("pointer action", command.arguments[0], PointerActions);
    const engine::Vec2 topLeft = Point(command.arguments[1], command.arguments[2]);
    // Clients count Y from the top, as in the `ui` rectangles of the state, so a point inside such
    // a rectangle can be sent back unchanged. This way needs no camera.
    ApplyPointer(action, ScreenSpace::FlipY(topLeft, static_cast<float>(screenHeight)));
    return Ok();
}

std::string ControlProtocol::TouchCommand(const Command& command) {
    // The int limits make the cast lossless. Negative finger numbers are accepted.
    const int finger = static_cast<int>(WholeNumber(command.arguments[0], INT_MIN, INT_MAX));
    const engine::TouchPhase phase =
        TouchPhaseValues[Choice("touch phase", command.arguments[1], TouchPhases)];
    const engine::Vec2 world = Point(command.arguments[2], command.arguments[3]);
    scene.GetInput().UpdateTouch(finger, WorldToScreen(world), phase);
    return Ok();
}

std::string ControlProtocol::Wheel(const Command& command) {
    // Only the float range limits the amount; `MaxCoordinate` applies to points alone.
    scene.GetInput().AddWheel(Number(command.arguments[0]));
    return Ok();
}

std::string ControlProtocol::Key(const Command& command) {
    // Key names may hold spaces ("Left Shift"): the action is the last word.
    const std::vector<std::string>& words = command.arguments;
    const bool down = Choice("key action", words.back(), KeyActions) == 0;
    std::string name = words.front();
    // Joins the words between the first and the last with single spaces: "key Left Shift down"
    // gives "Left Shift". With just a name and an action the loop does not run.
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        name += " " + words[i];
    }
    if (down) {
        scene.GetInput().PressKey(name);
    } else {
        scene.GetInput().ReleaseKey(name);
    }
    return Ok();
}

std::string ControlProtocol::State(const Command&) {
    FitScreen();
    const engine::Time& time = scene.GetTime();
    nlohmann::json state = {{"ok", true},
                            {"protocol", Version},
                            {"frame", time.FrameCount()},
                            {"time", time.TimeSinceStart()},
                            {"screen", {screenWidth, screenHeight}}};
    if (const engine::Camera* camera = engine::Camera::Main(scene)) {
        const engine::Vec3 position = camera->GetTransform().Position();
        state["camera"] = {{"position", {Decimal(position.x), Decimal(position.y), Decimal(position.z)}},
                           {"size", Decimal(camera->orthographicSize)}};
    } else {
        // The member is present even without a camera, as null, so clients can test its value
        // rather than its existence.
        state["camera"] = nullptr;
    }
    nlohmann::json log = nlohmann::json::array();
    for (const engine::LogLine& line : unreported) {
        log.push_back({{"level", engine::LogLevelName(line.level)},
                       {"message", line.message},
                       {"context", line.contextName}});
    }
    // Each line is reported once. This makes `state` more than a query: asking twice in a row does
    // not repeat the log.
    unreported.clear();
    state["log"] = std::move(log);
    state["logDropped"] = droppedLines;
    droppedLines = 0;
    state["ui"] = UiMember(scene, static_cast<float>(screenHeight));
    nlohmann::json sounds = nlohmann::json::array();
    for (const engine::PlayedSound& sound : scene.Service<engine::AudioOutput>().TakePlayed()) {
        sounds.push_back(sound.clipId);
    }
    state["sounds"] = std::move(sounds);
    // Called last, so the game's writer finds the common members already in place. An empty writer
    // is allowed.
    if (writeState) {
        writeState(scene, state);
    }
    return Answer(state);
}

std::string ControlProtocol::Screenshot(const Command& command) {
    if (!writeScreenshot) {
        throw CommandError("screenshots are not available here");
    }
    FitScreen();
    // Takes `rest` rather than the arguments, so a path keeps its inner spaces exactly as sent.
    if (std::string error = writeScreenshot(scene, command.rest); !error.empty()) {
        throw CommandError("the screenshot was not saved: " + error);
    }
    return Ok();
}

std::string ControlProtocol::Quit(const Command&) {
    // Only a flag, so this command is still answered before the serving loop sees it and ends.
    quitRequested = true;
    return Ok();
}

}  // namespace platform
