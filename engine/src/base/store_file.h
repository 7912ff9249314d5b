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
  // and replaced by a fresh one; a file that reads but cannot be written, or whose rows are out of
  // order, has its rows copied into a fresh one first. False when no file can be used; nothing is
  // open then, though `loaded` may hold what could be read.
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
  // Salvageable: every row can still be read, but the file cannot stay in use (it is read-only, or its
  // rows are out of order, so a lookup or a write may miss them).
  enum class Outcome { Ready, Salvageable, Corrupt, Unusable };

  Outcome tryOpen(const std::string& path, LoadedEntries& loaded, LogNotes& notes);
  Outcome checkExisting(bool& isEmpty);
  Outcome createSchema();
  Outcome load(LoadedEntries& loaded, LogNotes& notes, const std::string& path);
  Outcome prepareWriters();
  // Runs an integrity pragma; healthy when its verdict is "ok", summary is the verdict on one line.
  Outcome verdict(const char* pragma, std::string& summary, bool& healthy);
  // Copies the open file's rows into a fresh save that then takes its place, the original moved aside.
  // False when that cannot be done; `loaded` then holds what could be read.
  bool salvage(const std::string& path, LoadedEntries& loaded, LogNotes& notes);
  // Copies every row it can read from the open file into a new save at target (count in copied).
  // False (error() says why) when target cannot be written.
  bool copyRowsTo(const std::string& target, int& copied);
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

// Where a salvaged save is built before it replaces the original.
std::string salvagePath(const std::string& path);
// Removes a save file with its journal files, if there.
void removeSaveFiles(const std::string& path);
// Completes or drops a salvage a crash interrupted: a complete copy takes the path once the original
// has moved aside; a copy beside an original still in place is removed.
void finishSalvage(const std::string& path, LogNotes& notes);

}  // namespace engine::store_detail
