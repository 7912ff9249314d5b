// Helpers for the store tests: raw SQLite access and a forked child that cannot outlive a test.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace store_testing {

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
