/*
 * Builds a line from a level, a message and an optional context object, prints it to standard
 * error unless muted, and hands it to each sink in the order they were added. LogCapture is one
 * such sink, attached for as long as it lives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

struct SinkEntry {
    int handle;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    // Built on first use, so a sink added during another file's static initialisation finds the
    // list ready.
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextHandle = 1;
bool standardErrorEnabled = true;

std::string NameOf(const Object* context) {
    // A null context fails both casts and gives an empty name, which Write prints without
    // brackets.
    if (const auto* object = dynamic_cast<const GameObject*>(context)) {
        return object->Name();
    }
    if (const auto* component = dynamic_cast<const Component*>(context)) {
        return component->Owner().Name();
    }
    return {};
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Information:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

void Log::Info(const std::string& message, const Object* context) {
    Write(LogLevel::Information, message, context);
}

void Log::Warning(const std::string& message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}

void Log::Error(const std::string& message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
    LogLine line{level, message, context ? context->InstanceId() : 0, NameOf(context)};
    if (standardErrorEnabled) {
        if (line.contextName.empty()) {
            // The message is an argument and not the format, so a percent sign in it prints as it
            // is.
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), message.c_str(),
                         line.contextName.c_str());
        }
    }
    // A sink may remove itself while being called: iterate over a copy.
    std::vector<SinkEntry> sinks = Sinks();
    // A sink added during this loop gets its first line from the next Write.
    for (const SinkEntry& entry : sinks) {
        entry.sink(line);
    }
}

int Log::AddSink(Sink sink) {
    int handle = nextHandle++;
    Sinks().push_back({handle, std::move(sink)});
    return handle;
}

void Log::RemoveSink(int handle) {
    std::erase_if(Sinks(), [handle](const SinkEntry& e) { return e.handle == handle; });
}

void Log::SetStandardErrorEnabled(bool enabled) {
    standardErrorEnabled = enabled;
}

// The sink holds this object's address, so the object must stay where it is; copying is deleted
// for that reason.
LogCapture::LogCapture() : handle(Log::AddSink([this](const LogLine& line) { lines.push_back(line); })) {}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, so later lines are not pushed into a vector that is
    // gone.
    Log::RemoveSink(handle);
}

int LogCapture::Count(LogLevel level, const std::string& message) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        // The whole text must match: "card lost" does not count a line reading "card lost again".
        return l.level == level && l.message == message;
    }));
}

}  // namespace engine
