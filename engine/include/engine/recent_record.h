// A record kept for tests and the runner that stays bounded however long the process runs.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The newest entries, oldest first: at least the last `keep` of them and never more than twice that.
template <typename T>
class RecentRecord {
 public:
  explicit RecentRecord(std::size_t keep) : keep_(keep) {}

  void push(T entry) {
    // Dropping the older half at once keeps a push cheap and the entries in one vector.
    if (entries_.size() >= 2 * keep_) {
      entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(keep_));
    }
    entries_.push_back(std::move(entry));
  }
  const std::vector<T>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::size_t keep_;
  std::vector<T> entries_;
};

}  // namespace engine
