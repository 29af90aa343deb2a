// Files the tester writes for the user (protocols, JSON, the run log), put in
// place so that a failure never leaves a cut or emptied file behind: the
// bytes go into a new file beside the destination, reach the disk, and only
// then is that file renamed over the destination. A link at the destination
// is replaced, never followed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/unique_fd.h"

namespace platform {

// Replaces the file at path (code page 1251) by one holding bytes. On failure
// the old file stays as it was and no temporary file is left.
FileError ReplaceFile(const std::string& path, std::string_view bytes);

// Permission bits for ReplaceNativeFile that keep those of the replaced file.
inline constexpr int kKeepMode = -1;

// ReplaceFile for a path in the file system's own UTF-8 form; the new file
// gets the permission bits mode (kKeepMode: those of the file it replaces).
FileError ReplaceNativeFile(const std::string& utf8, std::string_view bytes, int mode);

// A file that grows while it is in place, such as the run log: created empty
// beside the destination, on the disk and renamed over it at once (the old
// file stays whole until the new one exists), then written piece by piece.
// What Append added is in the file when it returns, so a killed tester loses
// none of it; Sync puts it on the disk, which only a power cut needs.
class FreshFile {
  public:
    // Puts a new empty file in place of path. On failure the old file stays.
    FileError Create(const std::string& path);
    // Adds bytes at the end, without waiting for the disk. On failure the
    // file is cut back to what it held before, so it keeps whole lines.
    FileError Append(std::string_view bytes);
    // Waits until everything appended is on the disk.
    FileError Sync();
    // Syncs, then closes; the file is closed even when the sync fails.
    FileError Close();
    bool IsOpen() const { return fd_.Valid(); }
    // Nothing appended waits for Sync.
    bool Synced() const { return synced_ == size_; }

  private:
    UniqueFd fd_;
    uint64_t size_ = 0;
    uint64_t synced_ = 0;
};

}  // namespace platform
