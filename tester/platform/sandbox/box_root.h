// The file system of the box: a root of its own in the host's mount
// namespace, into which the host pivots once per run. Only what is bound
// into it resolves inside: the system's folders read-only (nosuid, nodev),
// the files the run names read-only, a few devices, a /proc of the run's
// own PID namespace, the work folder and a private /tmp. Every other path of
// the machine is a missing file to every system call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sandbox_step.h"
#include "platform/unique_fd.h"

namespace platform::sandbox {

// Where the box's work folder lies when the run brings none of its own.
inline constexpr const char* kBoxWorkPath = "/work";

struct BoxPlan {
    std::vector<std::string> system;    // system folders and files (those that exist)
    std::vector<std::string> readable;  // the run's own files and folders, read-only
    int workFd = -1;                    // a work folder of the run's own; -1: a fresh one per test
    std::string workPath;               // its path, where the box shows it too
    bool workInMemory = false;          // shown as a memory file system there, not bound
};

struct BoxSource {
    std::string path;     // where it shows in the box
    std::string outside;  // what it is outside, when that is another path
    UniqueFd fd;          // O_PATH
    bool folder = false;
    bool device = false;

    // The path a failure names it by: what the user knows it as.
    const std::string& Shown() const { return outside.empty() ? path : outside; }
};

class BoxRoot {
  public:
    // Opens what the box will hold, with the caller's rights: call before the
    // namespaces, while the host still has the tester's ids.
    bool Collect(const BoxPlan& plan);
    // Builds the root and pivots into it. Call in the host after it entered
    // its user and mount namespaces. False with errno when the box cannot be
    // built: the run must not go on then.
    bool Build();
    // Whether /proc of the run's PID namespace is there.
    bool OwnProc() const { return ownProc_; }
    // The step at which Collect, Build, Fresh or SizeWork last failed.
    const SandboxFailure& Failure() const { return failure_; }

    // Before each test: a memory-backed file system of capBytes holds the
    // box's /tmp and, without a work folder of the run's own, its work folder,
    // empty: what the last test left there is gone, and the folders are as
    // made. workFd receives that work folder (it is left alone for a run
    // with a work folder of its own), tmpFd a descriptor on the file system,
    // for its usage, when they are new or not yet held; mounted says
    // whether the file system is new (its folders are other folders than the
    // last test's). False with errno.
    bool Fresh(uint64_t capBytes, UniqueFd& workFd, UniqueFd& tmpFd, bool& mounted);
    // The size of the run's own work folder kept in memory (after Fresh,
    // which shows it where it lies under /tmp). False with errno: the file
    // system refuses a size below what it holds.
    bool SizeWork(uint64_t capBytes);

  private:
    // A top folder (or file) of /tmp or the fresh work folder's place that
    // leads to something the box binds there.
    struct Kept {
        std::string base;  // /tmp or the work folder's place
        std::string top;   // its name there
        bool folder = false;
    };
    int KeepUnderFresh(const std::string& path, int fd, bool folder, bool writable);
    bool MountTestFolders(uint64_t capBytes);
    bool TestFolder(const std::string& made, const char* shown, bool sticky);
    bool Rebind(const std::string& freshRoot, const std::string& base);
    bool PlaceWork(const BoxSource& source);

    SandboxFailure failure_;
    std::vector<BoxSource> sources_;
    std::vector<std::string> links_;
    BoxSource work_;
    bool ownProc_ = false;
    bool freshWork_ = true;
    bool workInMemory_ = false;
    uint64_t workSize_ = 0;  // of the kept work folder; 0: as mounted
    uint64_t size_ = 0;      // of the test folders' file system; 0: none mounted
    // What lies under /tmp or the work folder's place: fresh folders would
    // hide it, so each test binds it again.
    std::vector<Kept> kept_;
};

// Bytes in use on the file system of fd (a fresh test folder's).
uint64_t UsedBytes(int fd);

}  // namespace platform::sandbox
