// SQLite persistence for the store: one STRICT table of typed values, marked as ours by its application id.
//
// Durability: WAL journal with synchronous=NORMAL. A commit returns once its frames are in the WAL file
// (handed to the OS), so a process that is killed at any moment -- crash, SIGKILL, the OS reclaiming the
// app -- never loses a flushed write. Only a power cut or kernel crash may roll back the newest commits,
// and the file stays consistent even then. FULL would add an fsync to every flush (milliseconds per write)
// for no gain against process death, which is the failure a phone game meets.
//
// Locking: EXCLUSIVE, taken at open and held until close. One process owns the save; a second one (or a
// second Store on the same file) gets SQLITE_BUSY and keeps its progress in memory instead of writing
// over a file whose content it does not hold. It also spares each flush its lock calls on the
// shared-memory index, which halves the cost of a write plus flush.
#include "store_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/text.h"

namespace engine::store_detail {
namespace {

// "PWKS": marks the file as a Parcelworks save; anything else at the path is foreign.
constexpr int kApplicationId = 0x50574B53;
constexpr int kSchemaVersion = 1;
// Long enough for an earlier instance that is just closing the save to let go of it.
constexpr int kBusyTimeoutMs = 1000;
// Unreadable keys the log names by name; the rest are counted.
constexpr int kNamedUnreadableKeys = 5;

// ANY in a STRICT table keeps each value exactly as bound; in an ordinary table the column would get
// NUMERIC affinity and turn the String "007" into the number 7.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID";

int prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  out.reset(raw);
  return rc;
}

// "file:" URI of path with immutable=1: read without locks or journal files.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += strprintf("%%%02X", byte);
    }
  }
  return uri + "?immutable=1";
}

bool isDamage(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int bindValue(sqlite3_stmt* statement, int index, const StoreValue& value) {
  return std::visit(
      [&](const auto& v) -> int {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return sqlite3_bind_int(statement, index, v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return sqlite3_bind_int(statement, index, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
          // A Float is kept as the double of the float, which converts back exactly. NaN is stored as NULL.
          return sqlite3_bind_double(statement, index, static_cast<double>(v));
        }
      },
      value);
}

// Reads column `index` as a value of `type`; false when the stored value cannot be one.
bool readValue(sqlite3_stmt* statement, int index, long long type, StoreValue& out) {
  const int storage = sqlite3_column_type(statement, index);
  const bool isNumber = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  switch (type) {
    case static_cast<long long>(StoreType::Bool):
    case static_cast<long long>(StoreType::Integer): {
      if (storage != SQLITE_INTEGER) return false;
      const sqlite3_int64 number = sqlite3_column_int64(statement, index);
      if (number < INT32_MIN || number > INT32_MAX) return false;
      if (type == static_cast<long long>(StoreType::Bool)) {
        out.emplace<bool>(number != 0);
      } else {
        out.emplace<std::int32_t>(static_cast<std::int32_t>(number));
      }
      return true;
    }
    case static_cast<long long>(StoreType::Float):
    case static_cast<long long>(StoreType::Double): {
      if (!isNumber && storage != SQLITE_NULL) return false;
      const double number = storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                   : sqlite3_column_double(statement, index);
      if (type == static_cast<long long>(StoreType::Float)) {
        out.emplace<float>(narrowToFloat(number));
      } else {
        out.emplace<double>(number);
      }
      return true;
    }
    case static_cast<long long>(StoreType::String): {
      if (storage != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      const int bytes = sqlite3_column_bytes(statement, index);
      out.emplace<std::string>(text == nullptr ? "" : std::string(text, static_cast<std::size_t>(bytes)));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool StoreFile::open(const std::string& path, LoadedEntries& loaded, LogNotes& notes) {
  close();
  loaded.clear();
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  // A folder that cannot be made shows up as SQLite's failure to open, which names the cause.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  finishSalvage(path, notes);

  Outcome outcome = tryOpen(path, loaded, notes);
  if (outcome == Outcome::Salvageable) {
    if (!salvage(path, loaded, notes)) {
      close();
      return false;
    }
    outcome = tryOpen(path, loaded, notes);
  }
  if (outcome == Outcome::Corrupt) {
    const std::string reason = error_;
    close();
    loaded.clear();
    const std::string moved = moveAside(path);
    if (moved.empty()) {
      notes.push_back({LogLevel::Error, strprintf("save \"%s\" is unreadable (%s) and cannot be moved aside; "
                                                  "progress is kept in memory only",
                                                  path.c_str(), reason.c_str())});
      return false;
    }
    notes.push_back({LogLevel::Warning, strprintf("moved corrupt save \"%s\" aside to \"%s\" (%s)",
                                                  path.c_str(), moved.c_str(), reason.c_str())});
    outcome = tryOpen(path, loaded, notes);
  }
  if (outcome != Outcome::Ready) {
    notes.push_back(
        {LogLevel::Error, strprintf("cannot open save \"%s\": %s; progress is kept in memory only",
                                    path.c_str(), error_.c_str())});
    close();
    loaded.clear();
    return false;
  }
  return true;
}

// Order of a salvage, so that a crash at any moment leaves the progress at the path or in the copy:
// the copy is complete before the original moves aside, and takes the path only after that.
bool StoreFile::salvage(const std::string& path, LoadedEntries& loaded, LogNotes& notes) {
  const std::string reason = error_;
  // Read now, so that a salvage that fails still leaves this session its progress.
  LoadedEntries readable;
  LogNotes loadNotes;
  load(readable, loadNotes, path);
  const std::string copy = salvagePath(path);
  int copied = 0;
  std::string failed;
  if (!copyRowsTo(copy, copied)) {
    failed = "no fresh copy can be written beside it: " + error_;
    removeSaveFiles(copy);
  } else {
    close();
    const std::string moved = moveAside(path);
    if (moved.empty()) {
      failed = "it cannot be moved aside";
      removeSaveFiles(copy);
    } else if (std::rename(copy.c_str(), path.c_str()) != 0) {
      // The next open puts the copy in place.
      failed = "the fresh copy cannot take its place";
    } else {
      notes.push_back({LogLevel::Warning,
                       strprintf("moved save \"%s\" aside to \"%s\" (%s); copied %d %s into a fresh save",
                                 path.c_str(), moved.c_str(), reason.c_str(), copied,
                                 copied == 1 ? "entry" : "entries")});
      loaded.clear();
      return true;
    }
  }
  notes.insert(notes.end(), loadNotes.begin(), loadNotes.end());
  notes.push_back({LogLevel::Error, strprintf("save \"%s\" cannot stay in use (%s) and %s; progress is kept in "
                                              "memory only",
                                              path.c_str(), reason.c_str(), failed.c_str())});
  loaded = std::move(readable);
  return false;
}

bool StoreFile::copyRowsTo(const std::string& target, int& copied) {
  copied = 0;
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<sqlite3, DatabaseCloser> fresh(raw);
  const auto fail = [&](int rc) {
    error_ = fresh != nullptr ? sqlite3_errmsg(fresh.get()) : sqlite3_errstr(rc);
    return false;
  };
  if (opened != SQLITE_OK) return fail(opened);
  const std::string schema =
      strprintf("PRAGMA page_size=1024; BEGIN IMMEDIATE; %s; PRAGMA application_id = %d; PRAGMA user_version = %d",
                kCreateTable, kApplicationId, kSchemaVersion);
  if (const int rc = sqlite3_exec(fresh.get(), schema.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail(rc);
  Statement insert;
  if (const int rc = prepare(fresh.get(), "INSERT OR IGNORE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", insert);
      rc != SQLITE_OK)
    return fail(rc);
  // The scan walks the table's pages without comparing keys, so rows out of order are read too. A scan
  // that stops at a damaged page is repeated from the other end for the rows past the damage.
  for (const char* sql : {"SELECT key, type, value FROM kv", "SELECT key, type, value FROM kv ORDER BY key DESC"}) {
    Statement select;
    int rc = prepare(db_.get(), sql, select);
    if (rc != SQLITE_OK) break;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      // Values are copied as stored, unreadable ones too: the game may still write their keys.
      for (int column = 0; column < 3; ++column) {
        sqlite3_bind_value(insert.get(), column + 1, sqlite3_column_value(select.get(), column));
      }
      const int step = sqlite3_step(insert.get());
      sqlite3_reset(insert.get());
      // A row the fresh table refuses (a missing key, a type that is no number) is left behind.
      if (step != SQLITE_DONE && (step & 0xFF) != SQLITE_CONSTRAINT) return fail(step);
      if (step == SQLITE_DONE && sqlite3_changes(fresh.get()) > 0) ++copied;
    }
    if (rc == SQLITE_DONE) break;
  }
  if (const int rc = sqlite3_exec(fresh.get(), "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
  // COMMIT has synced the copy (a rollback journal at its default synchronous=FULL).
  return true;
}

void StoreFile::close() {
  upsert_.reset();
  rollback_.reset();
  commit_.reset();
  begin_.reset();
  db_.reset();
}

StoreFile::Outcome StoreFile::tryOpen(const std::string& path, LoadedEntries& loaded, LogNotes& notes) {
  close();
  sqlite3* raw = nullptr;
  // A save the process may not write opens read-only and as it stands on disk: SQLite's own read-only
  // open of a save in WAL mode would need journal files it may not make, and fails.
  const bool writable = ::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0;
  const int rc = writable ? sqlite3_open_v2(path.c_str(), &raw,
                                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
                          : sqlite3_open_v2(immutableUri(path).c_str(), &raw,
                                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  // Even a failed open may hand back a handle, which must be closed.
  db_.reset(raw);
  if (rc != SQLITE_OK) return failure(rc);
  if (const int busy = sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs); busy != SQLITE_OK)
    return failure(busy);
  // Before the first read, so that the write-ahead log never uses a shared-memory index.
  if (const int locking = exec("PRAGMA locking_mode=EXCLUSIVE"); locking != SQLITE_OK)
    return failure(locking);

  bool isEmpty = false;
  if (const Outcome o = checkExisting(isEmpty); o != Outcome::Ready) return o;

  // Small pages for a new save (only possible before its first write): a flush appends each changed
  // page to the log, and copying 1 KiB instead of 4 KiB halves the cost of a write plus flush.
  if (isEmpty) {
    if (const int page = exec("PRAGMA page_size=1024"); page != SQLITE_OK) return failure(page);
  }
  Statement mode;
  int modeRc = prepare(db_.get(), "PRAGMA journal_mode=WAL", mode);
  if (modeRc == SQLITE_OK) modeRc = sqlite3_step(mode.get());
  if (modeRc != SQLITE_ROW) return failure(modeRc);
  const auto* modeName = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
  if (modeName == nullptr || std::string_view(modeName) != "wal") {
    notes.push_back(
        {LogLevel::Warning, strprintf("save \"%s\" runs without a write-ahead log (journal mode %s)",
                                      path.c_str(), modeName == nullptr ? "?" : modeName)});
  }
  mode.reset();
  if (const int sync = exec("PRAGMA synchronous=NORMAL"); sync != SQLITE_OK) return failure(sync);

  if (isEmpty) {
    if (const Outcome o = createSchema(); o != Outcome::Ready) return o;
  }
  if (const Outcome o = load(loaded, notes, path); o != Outcome::Ready) return o;
  return prepareWriters();
}

StoreFile::Outcome StoreFile::checkExisting(bool& isEmpty) {
  long long applicationId = 0, version = 0, objects = 0;
  int rc = SQLITE_OK;
  if (!queryInteger("PRAGMA application_id", applicationId, rc)) return failure(rc);
  if (!queryInteger("PRAGMA user_version", version, rc)) return failure(rc);
  if (!queryInteger("SELECT count(*) FROM sqlite_schema", objects, rc)) return failure(rc);
  // A zero-length file, or one left by a crash before its schema was committed, is simply new.
  isEmpty = objects == 0 && applicationId == 0 && version == 0;
  if (isEmpty) return Outcome::Ready;
  if (applicationId != kApplicationId) {
    return corrupt(strprintf("not a Parcelworks save: application id %lld", applicationId));
  }
  if (version != kSchemaVersion) return corrupt(strprintf("unknown schema version %lld", version));

  // integrity_check also finds rows out of key order (one changed byte in a key), which quick_check
  // passes and which would make lookups and writes miss the row. quick_check then tells damage that
  // leaves every row readable from damage to the pages themselves.
  std::string summary;
  bool healthy = false;
  if (const Outcome o = verdict("PRAGMA integrity_check", summary, healthy); o != Outcome::Ready) return o;
  if (healthy) {
    // A file SQLite may read but not write (a newer format's write version, no write permission).
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
      error_ = "the file cannot be written";
      return Outcome::Salvageable;
    }
    return Outcome::Ready;
  }
  const std::string failed = "integrity check failed: " + summary;
  if (const Outcome o = verdict("PRAGMA quick_check", summary, healthy); o != Outcome::Ready) return o;
  if (!healthy) return corrupt("integrity check failed: " + summary);
  error_ = failed;
  return Outcome::Salvageable;
}

StoreFile::Outcome StoreFile::verdict(const char* pragma, std::string& summary, bool& healthy) {
  Statement check;
  int rc = prepare(db_.get(), pragma, check);
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return failure(rc);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  healthy = text != nullptr && std::string_view(text) == "ok";
  // The verdict spans several lines; the log gets one.
  summary = text == nullptr ? "no verdict" : text;
  for (char& c : summary) {
    if (c == '\n') c = ' ';
  }
  constexpr std::size_t kMaxSummary = 200;
  if (summary.size() > kMaxSummary) summary = summary.substr(0, kMaxSummary) + "...";
  return Outcome::Ready;
}

StoreFile::Outcome StoreFile::createSchema() {
  const std::string sql =
      strprintf("BEGIN IMMEDIATE; %s; PRAGMA application_id = %d; PRAGMA user_version = %d; COMMIT",
                kCreateTable, kApplicationId, kSchemaVersion);
  const int rc = exec(sql.c_str());
  if (rc == SQLITE_OK) return Outcome::Ready;
  const Outcome outcome = failure(rc);
  if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
  return outcome;
}

StoreFile::Outcome StoreFile::load(LoadedEntries& loaded, LogNotes& notes, const std::string& path) {
  Statement select;
  int rc = prepare(db_.get(), "SELECT key, type, value FROM kv", select);
  if (rc != SQLITE_OK) {
    // A missing table or column: the file carries our mark but not our layout.
    if (isDamage(rc)) return failure(rc);
    setError();
    return corrupt("unreadable schema: " + error_);
  }
  int rows = 0;
  int skipped = 0;
  std::string named;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    ++rows;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const int keyBytes = sqlite3_column_bytes(select.get(), 0);
    StoreValue value;
    if (key == nullptr || !readValue(select.get(), 2, sqlite3_column_int64(select.get(), 1), value)) {
      // The row stays in the file untouched until the game writes that key; the log names a few.
      if (++skipped <= kNamedUnreadableKeys) {
        named += (named.empty() ? ": " : ", ") +
                 quotedForLog(key == nullptr ? std::string_view()
                                             : std::string_view(key, static_cast<std::size_t>(keyBytes)));
      }
      continue;
    }
    loaded.emplace_back(std::string(key, static_cast<std::size_t>(keyBytes)), std::move(value));
  }
  if (rc != SQLITE_DONE) return failure(rc);
  // A save that is mostly unreadable is damage, not a few stray rows: starting over in place would
  // overwrite it with no copy kept.
  if (skipped * 2 > rows) return corrupt(strprintf("%d of %d entries unreadable", skipped, rows));
  if (skipped > 0) {
    if (skipped > kNamedUnreadableKeys) named += strprintf(" and %d more", skipped - kNamedUnreadableKeys);
    notes.push_back(
        {LogLevel::Warning, strprintf("skipped %d unreadable %s of save \"%s\"%s", skipped,
                                      skipped == 1 ? "entry" : "entries", path.c_str(), named.c_str())});
  }
  return Outcome::Ready;
}

StoreFile::Outcome StoreFile::prepareWriters() {
  const std::pair<Statement*, const char*> writers[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
  };
  for (const auto& [statement, sql] : writers) {
    const int rc = prepare(db_.get(), sql, *statement, SQLITE_PREPARE_PERSISTENT);
    if (rc != SQLITE_OK) return failure(rc);
  }
  return Outcome::Ready;
}

StoreFile::Outcome StoreFile::failure(int rc) {
  setError();
  if (error_.empty()) error_ = sqlite3_errstr(rc);
  return isDamage(rc) ? Outcome::Corrupt : Outcome::Unusable;
}

StoreFile::Outcome StoreFile::corrupt(std::string reason) {
  error_ = std::move(reason);
  return Outcome::Corrupt;
}

bool StoreFile::beginBatch() { return stepDone(begin_.get()); }

bool StoreFile::put(const std::string& key, const StoreValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) rc = bindValue(statement, 3, value);
  const bool written = rc == SQLITE_OK ? stepDone(statement) : (setError(), false);
  // The bindings point into the caller's strings; drop them before those can go away.
  sqlite3_clear_bindings(statement);
  return written;
}

bool StoreFile::commitBatch() { return stepDone(commit_.get()); }

void StoreFile::rollbackBatch() {
  if (db_ == nullptr || sqlite3_get_autocommit(db_.get()) != 0) return;
  const std::string cause = error_;
  stepDone(rollback_.get());
  error_ = cause;
}

int StoreFile::exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); }

bool StoreFile::queryInteger(const char* sql, long long& out, int& rc) {
  Statement statement;
  rc = prepare(db_.get(), sql, statement);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return false;
  out = sqlite3_column_int64(statement.get(), 0);
  return true;
}

bool StoreFile::stepDone(sqlite3_stmt* statement) {
  if (statement == nullptr) {
    error_ = "no save file is open";
    return false;
  }
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) setError();
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

void StoreFile::setError() { error_ = db_ != nullptr ? sqlite3_errmsg(db_.get()) : "out of memory"; }

namespace {

constexpr const char* kSidecars[] = {"-wal", "-journal", "-shm"};

std::string asideName(const std::string& path, int n) { return path + ".corrupt-" + std::to_string(n); }

// Moves the journal files of the save at from, those that are there, to go with the save at to.
void moveJournalFiles(const std::string& from, const std::string& to) {
  std::error_code ec;
  for (const char* suffix : kSidecars) {
    const std::string sidecar = from + suffix;
    if (std::filesystem::exists(sidecar, ec)) std::rename(sidecar.c_str(), (to + suffix).c_str());
  }
}

}  // namespace

std::string salvagePath(const std::string& path) { return path + ".salvage"; }

void removeSaveFiles(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  for (const char* suffix : kSidecars) std::filesystem::remove(path + suffix, ignored);
}

void finishSalvage(const std::string& path, LogNotes& notes) {
  namespace fs = std::filesystem;
  const std::string copy = salvagePath(path);
  std::error_code ec;
  if (fs::symlink_status(copy, ec).type() == fs::file_type::not_found) return;
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
    // Unfinished: the original is still in place and is salvaged again.
    removeSaveFiles(copy);
    return;
  }
  // The original was moved aside; journal files a crash left behind go after it, never into the copy.
  int last = 0;
  while (fs::symlink_status(asideName(path, last + 1), ec).type() != fs::file_type::not_found) ++last;
  if (last > 0) moveJournalFiles(path, asideName(path, last));
  if (std::rename(copy.c_str(), path.c_str()) == 0) {
    notes.push_back({LogLevel::Warning, strprintf("finished moving the salvaged copy \"%s\" to \"%s\"",
                                                  copy.c_str(), path.c_str())});
  }
}

std::string moveAside(const std::string& path) {
  namespace fs = std::filesystem;
  for (int n = 1; n < 100000; ++n) {
    const std::string target = asideName(path, n);
    std::error_code ec;
    // A name that cannot even be looked at (type none) counts as taken: a moved file is never overwritten.
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    // The journal files belong to the moved content; left behind they would be replayed into the new save.
    moveJournalFiles(path, target);
    return target;
  }
  return {};
}

}  // namespace engine::store_detail
