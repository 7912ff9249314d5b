// The store keeps every value in memory, so reads never touch the disk; flush() writes the keys changed
// since the last flush to the SQLite file in one transaction. One mutex guards everything: the game's
// main thread and the Java part's thread use the same store.
#include "engine/store.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/invariant.h"
#include "engine/log.h"
#include "engine/text.h"
#include "store_file.h"

namespace engine {

using store_detail::LogNotes;
using store_detail::StoreValue;

namespace {

constexpr std::string_view kModule = "store";

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct Entry {
  StoreValue value;
  bool pending = false;  // changed since the last successful flush
  bool warned = false;   // a read with another type has been logged
};

using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

// Written after the lock is released, so a log sink may itself use the store.
void emit(const LogNotes& notes) {
  for (const store_detail::LogNote& note : notes) logLine(note.level, kModule, note.message);
}

template <typename T>
constexpr StoreType storeTypeOf() {
  return static_cast<StoreType>(StoreValue(std::in_place_type<T>).index());
}

template <typename T>
T convert(const StoreValue& value) {
  if constexpr (std::is_same_v<T, bool>) return store_detail::toBool(value);
  if constexpr (std::is_same_v<T, std::int32_t>) return store_detail::toInteger(value);
  if constexpr (std::is_same_v<T, float>) return store_detail::toFloat(value);
  if constexpr (std::is_same_v<T, double>) return store_detail::toDouble(value);
  if constexpr (std::is_same_v<T, std::string>) return store_detail::toString(value);
}

}  // namespace

struct Store::Impl {
  std::mutex mutex;
  EntryMap entries;
  // Entries of `entries` with pending set; map nodes never move, and entries are only erased all at once.
  std::vector<EntryMap::value_type*> pending;
  store_detail::StoreFile file;
  std::string path;
  int unitDepth = 0;
  bool flushFailing = false;

  template <typename T>
  T get(std::string_view key) {
    LogNotes notes;
    T result{};
    {
      std::lock_guard lock(mutex);
      const auto found = entries.find(key);
      if (found == entries.end()) return result;
      Entry& entry = found->second;
      result = convert<T>(entry.value);
      const StoreType written = store_detail::typeOfValue(entry.value);
      if (written != storeTypeOf<T>() && !entry.warned) {
        entry.warned = true;
        notes.push_back({LogLevel::Warning, strprintf("key \"%s\" written as %s, read as %s",
                                                      found->first.c_str(), store_detail::typeName(written),
                                                      store_detail::typeName(storeTypeOf<T>()))});
      }
    }
    emit(notes);
    return result;
  }

  void set(std::string_view key, StoreValue value) {
    std::lock_guard lock(mutex);
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(std::string(key), Entry{}).first;
    found->second.value = std::move(value);
    if (!found->second.pending) {
      found->second.pending = true;
      pending.push_back(&*found);
    }
  }

  void clearPending() {
    for (EntryMap::value_type* changed : pending) {
      PW_ASSERT(changed->second.pending, "an entry on the pending list is not marked pending");
      changed->second.pending = false;
    }
    pending.clear();
  }

  std::uint64_t commits = 0;

  void reset() {
    file.close();
    pending.clear();
    entries.clear();
    path.clear();
    unitDepth = 0;
    flushFailing = false;
  }

  void flushLocked(LogNotes& notes) {
    // Inside a unit nothing reaches the disk: the outermost commit writes the whole unit at once.
    if (unitDepth > 0 || pending.empty()) return;
    if (!file.isOpen()) {
      clearPending();
      return;
    }
    bool written = file.beginBatch();
    for (std::size_t i = 0; written && i < pending.size(); ++i) {
      written = file.put(pending[i]->first, pending[i]->second.value);
    }
    written = written && file.commitBatch();
    if (written) {
      ++commits;
      clearPending();
      flushFailing = false;
      return;
    }
    file.rollbackBatch();
    // The writes stay pending and go out with the next flush; one line per run of failures.
    if (!flushFailing) {
      notes.push_back(
          {LogLevel::Error, strprintf("flush to \"%s\" failed: %s; kept in memory for the next flush",
                                      path.c_str(), file.error().c_str())});
    }
    flushFailing = true;
  }
};

Store::Store() : impl_(std::make_unique<Impl>()) {}

// Like close(): writes not flushed by then are dropped, so a unit left open is never half-saved.
Store::~Store() = default;

bool Store::open(const std::string& path) {
  LogNotes notes;
  bool opened = false;
  {
    std::lock_guard lock(impl_->mutex);
    // The file's content replaces whatever was in memory, unflushed writes included.
    impl_->reset();
    store_detail::LoadedEntries loaded;
    opened = impl_->file.open(path, loaded, notes);
    if (opened) impl_->path = path;
    // A save that could be read but not kept in use still gives this session its progress.
    impl_->entries.reserve(loaded.size());
    for (auto& [key, value] : loaded) impl_->entries.emplace(std::move(key), Entry{std::move(value)});
  }
  emit(notes);
  return opened;
}

void Store::close() {
  std::lock_guard lock(impl_->mutex);
  impl_->reset();
}

bool Store::isOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->file.isOpen();
}

const std::string& Store::path() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->path;
}

bool Store::getBool(std::string_view key) const { return impl_->get<bool>(key); }
std::int32_t Store::getInteger(std::string_view key) const { return impl_->get<std::int32_t>(key); }
float Store::getFloat(std::string_view key) const { return impl_->get<float>(key); }
double Store::getDouble(std::string_view key) const { return impl_->get<double>(key); }
std::string Store::getString(std::string_view key) const { return impl_->get<std::string>(key); }

void Store::setBool(std::string_view key, bool value) {
  impl_->set(key, StoreValue(std::in_place_type<bool>, value));
}
void Store::setInteger(std::string_view key, std::int32_t value) {
  impl_->set(key, StoreValue(std::in_place_type<std::int32_t>, value));
}
void Store::setFloat(std::string_view key, float value) {
  impl_->set(key, StoreValue(std::in_place_type<float>, value));
}
void Store::setDouble(std::string_view key, double value) {
  impl_->set(key, StoreValue(std::in_place_type<double>, value));
}
void Store::setString(std::string_view key, std::string_view value) {
  impl_->set(key, StoreValue(std::in_place_type<std::string>, value));
}

void Store::flush() {
  LogNotes notes;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->flushLocked(notes);
  }
  emit(notes);
}

void Store::beginUnit() {
  std::lock_guard lock(impl_->mutex);
  ++impl_->unitDepth;
}

void Store::commitUnit(UnitCommit when) {
  LogNotes notes;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->unitDepth == 0) {
      notes.push_back({LogLevel::Error, "commitUnit without a matching beginUnit ignored"});
    } else if (--impl_->unitDepth == 0 && when == UnitCommit::Now) {
      impl_->flushLocked(notes);
    }
  }
  emit(notes);
}

bool Store::hasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->entries.find(key) != impl_->entries.end();
}

std::uint64_t Store::commitCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->commits;
}

bool Store::typeOf(std::string_view key, StoreType& typeOut) const {
  std::lock_guard lock(impl_->mutex);
  const auto found = impl_->entries.find(key);
  if (found == impl_->entries.end()) return false;
  typeOut = store_detail::typeOfValue(found->second.value);
  return true;
}

Store& store() {
  static Store shared;
  return shared;
}

}  // namespace engine
