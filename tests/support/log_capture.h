// Records every log line ("module: message") while it lives; puts the previous sink back afterwards.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    previous_ =
        engine::setLogSink([this](engine::LogLevel level, std::string_view module, std::string_view message) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, std::string(module) + ": " + std::string(message)});
        });
  }
  ~LogCapture() { engine::setLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy: lines may arrive from other threads meanwhile.
  std::vector<std::string> lines() const { return linesAtLeast(engine::LogLevel::Info); }
  // The lines of level or a graver one (Warning: warnings and errors).
  std::vector<std::string> linesAtLeast(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const Line& line : lines_) {
      if (line.level >= level) found.push_back(line.text);
    }
    return found;
  }
  std::size_t countContaining(std::string_view part) const {
    std::size_t count = 0;
    for (const std::string& line : lines()) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  engine::LogSink previous_;
};

}  // namespace testing_support
