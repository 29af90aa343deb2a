// A run's own work folder (-w) kept in the sandbox's box: copied into the
// box's memory file system before the first test and back after the run,
// so that the programs never write the disk beyond the box's size, and the
// folder comes back with nothing of the box's in it: its own mode and owner
// as they were, no set-id or sticky bit, no file of the box's uid.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace platform {

class KeptFolder {
  public:
    // What may be kept: the box's memory holds it all.
    static constexpr uint64_t kMaxBytes = 1ull << 30;
    static constexpr size_t kMaxEntries = 65536;

    // What the regular files under folder hold, links not followed, and how
    // many entries there are (counted up to a little past kMaxEntries).
    static uint64_t Bytes(int folder, size_t* entries = nullptr);

    // Copies the folders, regular files and links under from into box, as
    // the caller's own files with their permission bits only. What cannot
    // be read (and FIFOs, sockets, devices) stays out, and is never touched
    // by CopyBack. False with errno.
    bool CopyIn(int from, int box);

    // Puts what box holds now back under to: what changed since CopyIn is
    // written anew (permission bits only; run as root, owned by the owner
    // of what it replaces, else of to), what CopyIn brought and is gone is
    // removed, links are never followed. At most box's own size is written.
    // False (errno) when something could not be handed back: the rest is.
    bool CopyBack(int box, int to);

    // The first entry that CopyIn or CopyBack could not copy (its path under
    // the folder, "" for the folder itself or none) and the errno it met.
    const std::string& FailedEntry() const { return failedEntry_; }
    int FailedError() const { return failedError_; }

  private:
    struct Entry {
        ino_t ino = 0;
        timespec ctime = {};
        mode_t type = 0;
        bool seen = false;
    };
    bool In(int from, int box, const std::string& prefix, int depth);
    bool Back(int box, int to, const std::string& prefix, int depth, uint64_t& budget);
    bool BackEntry(int box, int to, const std::string& rel, const struct stat& st, int depth,
                   uint64_t& budget);
    void Record(int box, const std::string& name, const std::string& rel);
    bool RemoveGone(int to);
    bool Failed(const std::string& rel);

    std::map<std::string, Entry> copied_;  // relative path -> the box's copy
    size_t entries_ = 0;
    std::string failedEntry_;
    int failedError_ = 0;
};

}  // namespace platform
