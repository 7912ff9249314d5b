// One replaceable log sink for the whole process. Lines carry the module that wrote them.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Receives every log line; called on whichever thread logged (the sink must be thread-safe).
using LogSink = std::function<void(LogLevel level, std::string_view module, std::string_view message)>;

// Replaces the sink; an empty function restores the default (stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);

// "info", "warning" or "error": how the default sink names a level ("module: level: message").
const char* logLevelName(LogLevel level);

// Writes "module: message" to the sink. Thread-safe.
void logLine(LogLevel level, std::string_view module, std::string_view message);

inline void logInfo(std::string_view module, std::string_view message) { logLine(LogLevel::Info, module, message); }
inline void logWarning(std::string_view module, std::string_view message) { logLine(LogLevel::Warning, module, message); }
inline void logError(std::string_view module, std::string_view message) { logLine(LogLevel::Error, module, message); }

}  // namespace engine
