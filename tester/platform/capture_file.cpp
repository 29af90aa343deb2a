#include "platform/capture_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/environment.h"

namespace platform {
namespace {

// Where O_TMPFILE is not supported (some file systems), a named file that is
// unlinked at once.
int OpenUnlinked(const std::string& folder) {
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = folder + "/tarnwell-capture-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

}  // namespace

bool CaptureFile::Open() {
    fd_.Reset(OpenUnlinked(TemporaryFolder()));
    if (!fd_.Valid() && TemporaryFolder() != "/tmp") fd_.Reset(OpenUnlinked("/tmp"));
    return fd_.Valid();
}

bool CaptureFile::OpenIn(int folderFd) {
    fd_.Reset(openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    return fd_.Valid() || Open();
}

std::string CaptureFile::Head(size_t limit) const {
    std::string bytes(limit, '\0');
    size_t have = 0;
    while (fd_.Valid() && have < limit) {
        ssize_t n = RetryOnInterrupt([&] {
            return pread(fd_.Get(), bytes.data() + have, limit - have, static_cast<off_t>(have));
        });
        if (n <= 0) break;
        have += static_cast<size_t>(n);
    }
    bytes.resize(have);
    return bytes;
}

}  // namespace platform
