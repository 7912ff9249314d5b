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
        engine::setLogSink([this](engine::LogLevel, std::string_view module, std::string_view message) {
          std::lock_guard lock(mutex_);
          lines_.push_back(std::string(module) + ": " + std::string(message));
        });
  }
  ~LogCapture() { engine::setLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy: lines may arrive from other threads meanwhile.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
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
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  engine::LogSink previous_;
};

}  // namespace testing_support
