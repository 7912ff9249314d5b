// Helpers for the store tests: raw SQLite access and a forked child that cannot outlive a test.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/text.h"

namespace store_testing {

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a connection of its own; returns the first column of every row.
inline std::vector<std::string> rawQuery(const std::string& path, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(columns > 0 && values[0] ? values[0]
                                                                                          : "NULL");
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

// Writes a save shaped like one after some play: per-floor and per-staff-slot keys of every type, about
// 600 in all, closed so that everything is in the main file.
inline void writePlayedSave(const std::string& path) {
  engine::Store store;
  if (!store.open(path)) return;
  for (int n = 0; n < 10; ++n) {
    store.setInteger(engine::strprintf("setHowManyTimeUpgrade_Store%d", n), 8 + n);
    store.setBool(engine::strprintf("setAutoCollectFactory%d", n), n % 2 == 0);
    store.setDouble(engine::strprintf("setPerItemFloorRewardPrize%d", n), 1.5 * (n + 1));
    store.setDouble(engine::strprintf("setLockShuttorPrize%d", n), 250.0 * (n + 1));
    for (int f = 0; f < 5; ++f) {
      for (const char* staff : {"factory%dManager%d", "Factory%dProduct%d", "Factory%dMentor%d"}) {
        const std::string slot = engine::strprintf(staff, f, n);
        store.setDouble(slot + "Prize", 1000.0 * (f + 1) + n);
        store.setInteger(slot + "Level", f + n);
        store.setInteger(slot + "Tag", 100 * f + n);
        store.setFloat(slot + "PosY", 40.0f * static_cast<float>(n));
      }
    }
  }
  store.setDouble("GameTotalCoin", 123456789.25);
  store.setDouble("GameTotalDiamond", 170.0);
  store.setInteger("setWhichFactory", 1);
  store.setString("ActiveDailyMissionTitle", "Upgrade floors");
  store.flush();
}

// Where the store builds the fresh copy of a save it salvages.
inline std::string salvageCopy(const std::string& path) { return path + ".salvage"; }

// Every row a plain scan of the file reads, key to value as text; stops where SQLite stops.
inline std::map<std::string, std::string> scannedRows(const std::string& path) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &scan, nullptr) == SQLITE_OK) {
      while (sqlite3_step(scan) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(scan, 1));
        if (key != nullptr) rows[key] = value == nullptr ? "NULL" : value;
      }
    }
    sqlite3_finalize(scan);
  }
  sqlite3_close(db);
  return rows;
}

// A forked child that reports numbers through a pipe. It is killed when the object goes, however the test
// ends, and also dies with the test process.
class Child {
 public:
  // The body runs in the child with a report function; the child _exit()s when the body returns.
  explicit Child(const std::function<void(const std::function<void(std::uint32_t)>&)>& body) {
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int out = fds[1];
      body([out](std::uint32_t value) {
        if (::write(out, &value, sizeof value) != sizeof value) ::_exit(3);
      });
      ::_exit(0);
    }
    ::close(fds[1]);
    readFd_ = fds[0];
  }
  ~Child() {
    kill();
    if (readFd_ >= 0) ::close(readFd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 && readFd_ >= 0; }

  // Blocks for the next report; false once the child is gone and every report has been read.
  bool read(std::uint32_t& value) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
      const ssize_t n = ::read(readFd_, bytes + got, sizeof value - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  }

  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Waits for the child to end by itself; its exit status, or -1 when it did not exit normally.
  int wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

}  // namespace store_testing
