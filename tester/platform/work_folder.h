// The work folder of a run, opened once and held by its descriptor. Every
// task file is handled through that descriptor, so a program that renames the
// folder, replaces it by a link or plants links, FIFOs or folders at the task
// file names never makes the tester act outside it or block.
#pragma once

#include <cstdint>
#include <string>

#include "platform/last_error.h"
#include "platform/unique_fd.h"

namespace platform {

class WorkFolder {
  public:
    WorkFolder() = default;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    // A private folder goes with everything in it.
    ~WorkFolder() { Close(); }

    // Opens the folder at path (code page 1251, ending in '/'). A link in
    // place of the folder itself is refused. False with LastError() set.
    bool Open(const std::string& path);
    // Makes and opens a fresh folder of our own, "tarnwell-XXXXXX" with mode
    // 0700 under $TMPDIR (or /tmp), locked while it is open. Folders of that
    // name left by killed runs (ours, unlocked, a minute old) are removed
    // first. False with LastError() set.
    bool CreatePrivate();
    // Takes a folder of the sandbox's box, made for one test, in place of
    // this one (a private one is removed). Path() then reaches it through
    // the tester's descriptor, for other processes too (a checker). False
    // with LastError() set.
    bool AdoptBoxFolder(UniqueFd fd);
    // Lets the folder go; a private one is removed with everything in it,
    // links removed, never followed.
    void Close();

    bool IsOpen() const { return fd_.Valid(); }
    bool IsPrivate() const { return private_; }
    // A sandbox's test folder, taken by AdoptBoxFolder.
    bool InBox() const { return box_; }
    int Fd() const { return fd_.Get(); }
    // The path it was opened by, in code page 1251 with a trailing '/'.
    const std::string& Path() const { return path_; }
    // A path that reaches the folder itself through its descriptor, even
    // after the folder was renamed or its name given to a link. Valid in
    // this process and in a child until it executes.
    std::string DescriptorPath() const;

    // Exclusive lock on the folder; false at once (LastError() EWOULDBLOCK)
    // while another open of it holds the lock.
    bool Lock();
    // Lock, where the file system offers locks: false only while another
    // open of the folder holds the lock (a file system without locks lets
    // every run through).
    bool LockUnlessHeld();
    void Unlock();
    // Whether other is open on this very folder.
    bool SameFolder(const WorkFolder& other) const;

    // Names are plain file names; anything with a '/', "." or ".." is
    // refused (EINVAL).
    // Whether something of that name is there: a link or FIFO counts.
    bool Exists(const std::string& name) const;
    // Whether name is a regular file itself (not a link to one).
    bool HoldsRegularFile(const std::string& name) const;
    // Removes name; a link goes, what it points to stays. A folder of that
    // name is not ours to empty: false (EISDIR).
    bool Remove(const std::string& name) const;
    // Puts a copy of the regular file from under name, as a new file of our
    // own: whatever was there is removed first, and nothing is written
    // through a link or into a FIFO. False (LastError()) on failure.
    bool PlaceCopy(const std::string& from, const std::string& name) const;

    // The regular file name opened for reading, never through a link and
    // never waiting on a FIFO; invalid (LastError()) otherwise.
    UniqueFd OpenForReading(const std::string& name) const;
    // A new empty file of our own at name, opened for writing: whatever was
    // there is removed first. Invalid (LastError()) on failure.
    UniqueFd CreateFile(const std::string& name) const;
    // The size of the regular file name itself. False (LastError()) for
    // anything else.
    bool RegularFileSize(const std::string& name, uint64_t& size) const;

  private:
    bool Adopt(UniqueFd fd, const std::string& path, bool isPrivate);

    UniqueFd fd_;
    std::string path_;
    bool private_ = false;
    bool box_ = false;
};

// Whether name can be a file of a work folder: not empty, no '/', no zero
// byte, not "." or "..".
bool IsPlainName(const std::string& name);

}  // namespace platform
