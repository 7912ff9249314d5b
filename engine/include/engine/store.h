// The persistent key-value store: typed values under flat string keys, kept in SQLite on disk.
// Writes land in memory; flush() makes every earlier write durable in one transaction.
// Every member is safe to call from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class StoreType { Bool, Integer, Float, Double, String };

// When the outermost commit of a store unit makes its writes durable.
enum class UnitCommit { Now, WithNextFlush };

class Store {
 public:
  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens (or creates) the save file at path, creating missing folders. A corrupt or foreign file is
  // moved aside next to it (never deleted), logged, and replaced by a fresh store. A file that can be
  // read but not written, or whose rows are out of order, is handled alike except that every row it
  // still reads is first copied into the fresh store. Unflushed writes of a previously open file are
  // discarded. Returns false only when no file can be used at all; the store then keeps working in
  // memory, with the rows it could read. A save is held by one Store at a time: while another Store or
  // process has it open, open() waits about a second, then returns false.
  bool open(const std::string& path);
  // Drops unflushed writes and closes the file; the store is empty and memory-only afterwards.
  void close();
  bool isOpen() const;
  const std::string& path() const;

  // Reads return the empty value (false, 0, 0.0, "") for a key never written. A key written with
  // another type is converted and the mismatch logged once per key.
  bool getBool(std::string_view key) const;
  std::int32_t getInteger(std::string_view key) const;
  float getFloat(std::string_view key) const;
  double getDouble(std::string_view key) const;
  std::string getString(std::string_view key) const;

  void setBool(std::string_view key, bool value);
  void setInteger(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setDouble(std::string_view key, double value);
  void setString(std::string_view key, std::string_view value);

  // Makes every earlier write durable, all in one transaction. A no-op when nothing is pending.
  void flush();

  // Groups writes so that a crash keeps all of them or none: writes between begin and commit become
  // durable together at commit (which flushes). Nests; only the outermost commit flushes. With
  // WithNextFlush the outermost commit leaves the unit's writes pending: they become durable together
  // with the next flush, for writes that a crash may lose as long as they stay together.
  void beginUnit();
  void commitUnit(UnitCommit when = UnitCommit::Now);

  bool hasKey(std::string_view key) const;
  // Transactions written to the save file since the process started (for measurements).
  std::uint64_t commitCount() const;
  // Type the key was last written with; false when unset.
  bool typeOf(std::string_view key, StoreType& typeOut) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The one shared store of the process (memory-only until opened).
Store& store();

// RAII helper for Store::beginUnit / commitUnit.
class StoreUnit {
 public:
  explicit StoreUnit(Store& s, UnitCommit when = UnitCommit::Now) : store_(s), when_(when) { store_.beginUnit(); }
  ~StoreUnit() { store_.commitUnit(when_); }
  StoreUnit(const StoreUnit&) = delete;
  StoreUnit& operator=(const StoreUnit&) = delete;

 private:
  Store& store_;
  UnitCommit when_;
};

}  // namespace engine
