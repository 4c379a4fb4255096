#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Information, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Information;
    std::string message;
    std::int64_t contextId = 0;  // 0: no context object
    std::string contextName;
};

// Names a level as the log prints it: "info", "warning", "error".
const char* LogLevelName(LogLevel level);

// The game's log: every line goes to standard error (unless muted) and to every attached sink.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(const std::string& message, const Object* context = nullptr);
    static void Warning(const std::string& message, const Object* context = nullptr);
    static void Error(const std::string& message, const Object* context = nullptr);
    static void Write(LogLevel level, const std::string& message, const Object* context);

    // Returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    static void SetStandardErrorEnabled(bool enabled);
};

// Keeps every line logged while it lives; tests read them back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // Number of lines with exactly this level and text.
    int Count(LogLevel level, const std::string& message) const;
    bool Contains(LogLevel level, const std::string& message) const { return Count(level, message) > 0; }
    void Clear() { lines.clear(); }

private:
    int handle;
    std::vector<LogLine> lines;
};

}  // namespace engine
