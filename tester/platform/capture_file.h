// A file that takes what a program writes to one of its streams (its
// standard error) and gives back the first bytes of it: an unlinked
// temporary file in $TMPDIR or /tmp, gone with its descriptor.
#pragma once

#include <cstddef>
#include <string>

#include "platform/unique_fd.h"

namespace platform {

class CaptureFile {
  public:
    // Makes a new, empty file; the previous one is dropped. False when none
    // can be made (the stream then goes nowhere).
    bool Open();
    // The same in the folder folderFd (a sandbox's test folder, so that
    // what the program writes there counts where its other files do);
    // where that cannot be, as Open does.
    bool OpenIn(int folderFd);
    // The descriptor to hand to the program; -1 when none is open.
    int Fd() const { return fd_.Get(); }
    // Up to limit bytes from the start of what was written.
    std::string Head(size_t limit) const;
    void Close() { fd_.Reset(); }

  private:
    UniqueFd fd_;
};

}  // namespace platform
