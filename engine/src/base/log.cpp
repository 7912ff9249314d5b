/*
 * Sends each log line to one process-wide sink, or to stderr while none is set. A single mutex
 * covers both replacing the sink and calling it, so lines from several threads reach it one at a
 * time.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void logLine(LogLevel level, std::string_view module, std::string_view message) {
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(level, module, message);
    return;
  }
  // The views need not end in NUL, so their lengths are passed as precision.
  std::fprintf(stderr, "%.*s: %s: %.*s\n", static_cast<int>(module.size()), module.data(), logLevelName(level),
               static_cast<int>(message.size()), message.data());
}

}  // namespace engine
