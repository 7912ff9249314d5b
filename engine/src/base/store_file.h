// The SQLite file behind the store: opening with corruption checks, loading, and batched writes.
// Private to the engine. Not thread-safe: the store serialises every call under its own mutex.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store_detail {

// Log lines gathered while the store's lock is held and written after it is released, so a log sink
// may use the store.
struct LogNote {
  LogLevel level = LogLevel::Info;
  std::string message;
};
using LogNotes = std::vector<LogNote>;

using LoadedEntries = std::vector<std::pair<std::string, StoreValue>>;

struct DatabaseCloser {
  void operator()(sqlite3* db) const;
};

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class StoreFile {
 public:
  // Opens or creates the save at path and loads every entry. A corrupt or foreign file is moved aside
  // and replaced by a fresh one. False when no file can be used; nothing is open then.
  bool open(const std::string& path, LoadedEntries& loaded, LogNotes& notes);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // One batch is one transaction; after a failed put or commit call rollbackBatch. Errors are in error().
  bool beginBatch();
  bool put(const std::string& key, const StoreValue& value);
  bool commitBatch();
  void rollbackBatch();
  const std::string& error() const { return error_; }

 private:
  enum class Outcome { Ready, Corrupt, Unusable };

  Outcome tryOpen(const std::string& path, LoadedEntries& loaded, LogNotes& notes);
  Outcome checkExisting(bool& isEmpty);
  Outcome createSchema();
  Outcome load(LoadedEntries& loaded, LogNotes& notes, const std::string& path);
  Outcome prepareWriters();
  // Classifies a failed SQLite call: damaged content or a file that cannot be reached at all.
  Outcome failure(int rc);
  Outcome corrupt(std::string reason);

  int exec(const char* sql);
  bool queryInteger(const char* sql, long long& out, int& rc);
  bool stepDone(sqlite3_stmt* statement);
  void setError();

  // Declared before the statements so that they are finalised first.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  std::string error_;
};

// Renames path (and its journal files) to "<path>.corrupt-<n>" with the first n not taken.
// Returns the new name, or an empty string when the rename failed.
std::string moveAside(const std::string& path);

}  // namespace engine::store_detail
