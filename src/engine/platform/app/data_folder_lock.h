// One running game per data folder: a lock the system drops when the process ends, however
// it ends (a kill included), so two copies started on one folder cannot overwrite each
// other's progress.
//
//   bool busy = false;
//   auto lock = zv::DataFolderLock::Acquire(dataDir, &busy);
//   if (busy) { /* "already running" */ }
#pragma once

#include <memory>
#include <string>

namespace zv {

class DataFolderLock {
  public:
    // The lock on `dataDir` (its file "zevora.lock"), or nullptr: with `busy` set when another
    // process holds it, unset when the folder cannot take a lock file at all (a read-only
    // folder; the game then runs without one).
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& dataDir, bool* busy);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace zv
