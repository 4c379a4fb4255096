/*
 * Turns the words of the command line into a LaunchOptions and stops at the first mistake with a
 * message. Parse walks the words with one index; ParseOne recognises the option there and
 * TakeValue moves the index over its value, so the loop resumes after both. Numbers and sizes are
 * checked for range before they are stored. The fields fill a local copy that reaches the caller
 * only once the whole line has passed.
 */
#include "app/LaunchOptions.h"

#include <climits>

#include "platform/headless/NumberParser.h"

namespace app {

namespace {

// Reads the value after an option; false when there is none.
bool TakeValue(const std::vector<std::string>& arguments, size_t& index, std::string& value,
               std::string& error) {
    // An empty word counts as missing, so an empty path or folder in the options can keep meaning
    // "not given". A word that starts with a dash is taken as a value like any other.
    if (index + 1 >= arguments.size() || arguments[index + 1].empty()) {
        error = arguments[index] + " needs a value";
        return false;
    }
    // Leaves the index on the value, because the loop in Parse adds one more: with "--dt" at 0 and
    // "0.5" at 1 the index becomes 1 and the loop goes on at 2.
    value = arguments[++index];
    return true;
}

// Reads the value of --dt, --seed or --frames into the options.
bool ParseNumber(const std::string& option, const std::string& value, LaunchOptions& options,
                 std::string& error) {
    if (option == "--dt") {
        double seconds = 0.0;
        if (!platform::NumberParser::Finite(value, seconds, error)) {
            return false;
        }
        // Zero is refused because a dt of 0 stands for "not given" in the options.
        if (seconds <= 0.0 || seconds > 1.0) {
            error = "the frame time must be more than 0 and at most 1 second, not " + value;
            return false;
        }
        options.dt = static_cast<float>(seconds);
        return true;
    }
    if (option == "--seed") {
        std::uint64_t seed = 0;
        if (!platform::NumberParser::Unsigned64(value, seed, error)) {
            return false;
        }
        options.seed = seed;
        return true;
    }
    // What is left here is --frames, since ParseOne sends only three options to this function. The
    // lower bound of 1 keeps 0 free for "not given", and INT_MAX makes the cast to int lossless.
    long long frames = 0;
    if (!platform::NumberParser::Integer(value, 1, INT_MAX, frames, error)) {
        return false;
    }
    options.frames = static_cast<int>(frames);
    return true;
}

// Reads "WIDTHxHEIGHT", each from 1 to 8192 pixels.
bool ParseSize(const std::string& value, LaunchOptions& options, std::string& error) {
    // Splits at the first lower-case x: "1280x720" gives x = 4 and the parts "1280" and "720". In
    // "1x2x3" the height part is "2x3", which is left to the number parser.
    size_t x = value.find('x');
    long long width = 0;
    long long height = 0;
    if (x == std::string::npos) {
        error = "--size: \"" + value + "\" is not WIDTHxHEIGHT";
        return false;
    }
    // The height is read only if the width was good, so the message is about the first bad part.
    // The options change only after both have passed.
    if (!platform::NumberParser::Integer(value.substr(0, x), 1, 8192, width, error) ||
        !platform::NumberParser::Integer(value.substr(x + 1), 1, 8192, height, error)) {
        error = "--size: " + error;
        return false;
    }
    options.screenWidth = static_cast<int>(width);
    options.screenHeight = static_cast<int>(height);
    return true;
}

// Reads the option at `index` and its value, leaving `index` on the last word it used.
bool ParseOne(const std::vector<std::string>& arguments, size_t& index, LaunchOptions& options,
              std::string& error) {
    // Refers to the word itself, not to the index, so it still names the option after TakeValue
    // has moved the index on.
    const std::string& option = arguments[index];
    if (option == "--headless") {
        options.headless = true;
        return true;
    }
    if (option == "--help" || option == "-h") {
        options.help = true;
        return true;
    }
    // The options that take free text share one path: the pointer picks the field to fill, and
    // null means the word is none of them.
    std::string* text = option == "--save-dir"     ? &options.saveDir
                        : option == "--content"    ? &options.contentDir
                        : option == "--font"       ? &options.fontPath
                        : option == "--screenshot" ? &options.screenshotPath
                                                   : nullptr;
    if (text) {
        return TakeValue(arguments, index, *text, error);
    }
    if (option == "--store") {
        std::string value;
        if (!TakeValue(arguments, index, value, error)) {
            return false;
        }
        if (value != "desktop" && value != "scripted") {
            error = "--store: \"" + value + "\" is not desktop or scripted";
            return false;
        }
        options.scriptedStore = value == "scripted";
        return true;
    }
    if (option == "--size") {
        std::string value;
        return TakeValue(arguments, index, value, error) && ParseSize(value, options, error);
    }
    // Checked before a value is taken, so an unknown word at the end of the line is called unknown
    // and not said to lack a value.
    if (option != "--dt" && option != "--seed" && option != "--frames") {
        error = option.rfind("-", 0) == 0 ? "unknown option " + option : "unexpected argument " + option;
        return false;
    }
    std::string value;
    if (!TakeValue(arguments, index, value, error)) {
        return false;
    }
    if (!ParseNumber(option, value, options, error)) {
        // Only number errors get the option's name put in front; the message of TakeValue already
        // starts with it.
        error = option + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

// On failure `out` keeps what it held. An option given twice takes its later value.
bool LaunchOptions::Parse(const std::vector<std::string>& arguments, LaunchOptions& out, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!ParseOne(arguments, i, options, error)) {
            return false;
        }
    }
    // The two "not given" tests differ exactly when one option came without the other: "--frames
    // 5" alone gives true and false, which is an error, while neither or both gives equal values.
    if (options.screenshotPath.empty() != (options.frames == 0)) {
        error = "--screenshot PATH and --frames N go together";
        return false;
    }
    out = options;
    return true;
}

const char* LaunchOptions::Usage() {
    // The defaults quoted here are plain text, so a change to the initial values in LaunchOptions,
    // such as 1280x720, must be made here too.
    return "usage: quillmoor [--headless] [--dt S] [--seed N] [--save-dir DIR] [--content DIR] [--font "
           "PATH]\n"
           "                 [--size WxH] [--store desktop|scripted] [--screenshot PATH --frames N]\n"
           "  --headless         no window: a fixed time step and the control protocol on stdin/stdout\n"
           "  --dt S             seconds per frame (headless default 1/60; windowed default real time)\n"
           "  --seed N           seed the random generator\n"
           "  --save-dir DIR     where saves go (default: the per-user folder)\n"
           "  --content DIR      the content folder (default: ./content, else one beside the program)\n"
           "  --font PATH        the font for text (default: QUILLMOOR_FONT, content/fonts, system CJK "
           "fonts)\n"
           "  --size WxH         the window's first size and the headless screen (default 1280x720)\n"
           "  --store KIND       the store account: desktop (default, the system user, no login) or\n"
           "                     scripted (every store answer comes from the protocol's store command)\n"
           "  --screenshot PATH  with --frames N: run N frames, write a PNG and exit\n";
}

}  // namespace app
