// Landlock through its three system calls. Debian's kernel headers stop at
// the second ABI, so the later rights and fields are written out here by
// their kernel values.
#include "platform/sandbox/landlock.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform::sandbox {
namespace {

constexpr uint64_t kFsTruncate = 1ull << 14;  // ABI 3
constexpr uint64_t kFsIoctlDev = 1ull << 15;  // ABI 5
constexpr uint64_t kNetBindTcp = 1ull << 0;   // ABI 4
constexpr uint64_t kNetConnectTcp = 1ull << 1;
constexpr uint64_t kScopeAbstractUnix = 1ull << 0;  // ABI 6
constexpr uint64_t kScopeSignal = 1ull << 1;

// The kernel reads this by layout, with newer fields appended at the end, so field order and
// widths must stay as they are.
struct RulesetAttr {
    uint64_t handledAccessFs;
    uint64_t handledAccessNet;
    uint64_t scoped;
};

// Packed to match the kernel's 12-byte layout; natural alignment would pad it to 16.
struct PathBeneathAttr {
    uint64_t allowedAccess;
    int32_t parentFd;
} __attribute__((packed));

constexpr uint64_t kRead = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
// The rights that make sense on something other than a folder; AddPath cuts a rule down to these.
constexpr uint64_t kFileRights = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE |
                                 LANDLOCK_ACCESS_FS_READ_FILE | kFsTruncate | kFsIoctlDev;

// Every file-system right the kernel's ABI knows.
uint64_t HandledFs(int abi) {
    // MAKE_SYM is bit 12, the highest of ABI 1, so this sets bits 0 to 12. ABI 3 then adds bits 13
    // and 14, giving 0x7fff.
    uint64_t all = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;  // ABI 1
    if (abi >= 2) all |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3) all |= kFsTruncate;
    if (abi >= 5) all |= kFsIoctlDev;
    return all;
}

// An older kernel refuses a larger struct whose extra bytes are not zero, so the size passed ends
// at the last field the ABI knows: 8 bytes below ABI 4, 16 for 4 and 5, 24 from 6.
size_t AttrSize(int abi) {
    if (abi >= 6) return sizeof(RulesetAttr);
    if (abi >= 4) return offsetof(RulesetAttr, scoped);
    return offsetof(RulesetAttr, handledAccessNet);
}

bool AddPath(int ruleset, int fd, uint64_t rights, uint64_t handled) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) rights &= kFileRights;  // a file takes only file rights
    // The kernel rejects a rule naming a right its ruleset does not handle, so on ABI 2, for
    // example, truncate is dropped here.
    PathBeneathAttr rule = {rights & handled, fd};
    return syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
}

// A missing path is no error: not every system has every folder.
bool AddNamedPath(int ruleset, const std::string& path, uint64_t rights, uint64_t handled,
                  SandboxFailure& failure) {
    // O_PATH is enough to name the file in a rule and needs no read permission on it. The
    // descriptor may close on return, since the rule does not depend on it.
    UniqueFd fd(open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!fd.Valid() && (errno == ENOENT || errno == ENOTDIR)) return true;
    if (!fd.Valid() || !AddPath(ruleset, fd.Get(), rights, handled))
        return StepFailed(failure, SandboxStep::AddRule, path);
    return true;
}

}  // namespace

// With the version flag, a null attribute and size 0, the call makes no ruleset and returns the
// ABI number. An error becomes 0, which BuildRuleset refuses.
int LandlockAbi() {
    long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : static_cast<int>(abi);
}

const std::vector<std::string>& SystemFolders() {
    // /etc is not given whole: its secrets (shadow, ssh keys) are nobody's
    // business; programs need only the loader's cache, the time zone and the
    // links to installed alternatives.
    static const std::vector<std::string> folders = {
        "/usr",
        "/bin",
        "/sbin",
        "/lib",
        "/lib32",
        "/lib64",
        "/libx32",
        "/etc/ld.so.cache",
        "/etc/ld.so.conf",
        "/etc/ld.so.conf.d",
        "/etc/localtime",
        "/etc/alternatives",
        "/dev/null",
        "/dev/zero",
        "/dev/full",
        "/dev/random",
        "/dev/urandom",
    };
    return folders;
}

bool BuildRuleset(int workFolderFd, const std::string& workPath,
                  const std::vector<std::string>& readable, LandlockRuleset& ruleset,
                  SandboxFailure& failure) {
    int abi = LandlockAbi();
    if (abi < 1) return errno = ENOSYS, StepFailed(failure, SandboxStep::MakeRuleset, "");
    uint64_t handled = HandledFs(abi);
    // Whatever is handled is denied unless a rule allows it. No network rule is added here, so
    // from ABI 4 all TCP bind and connect is refused.
    RulesetAttr attr = {handled, kNetBindTcp | kNetConnectTcp, kScopeAbstractUnix | kScopeSignal};
    long fd = syscall(SYS_landlock_create_ruleset, &attr, AttrSize(abi), 0);
    if (fd < 0) return StepFailed(failure, SandboxStep::MakeRuleset, "");
    // The caller's ruleset owns the descriptor from here on, so a later failure leaves it holding
    // a partly filled ruleset.
    ruleset.fd.Reset(static_cast<int>(fd));
    ruleset.network = abi >= 4;
    ruleset.scoped = abi >= 6;
    uint64_t readExec = kRead | LANDLOCK_ACCESS_FS_EXECUTE;
    for (const std::string& path : SystemFolders()) {
        uint64_t rights = readExec;
        if (path == "/dev/null" || path == "/dev/full") rights |= LANDLOCK_ACCESS_FS_WRITE_FILE;
        if (!AddNamedPath(ruleset.fd.Get(), path, rights, handled, failure)) return false;
    }
    for (const std::string& path : readable) {
        if (!AddNamedPath(ruleset.fd.Get(), path, readExec, handled, failure)) return false;
    }
    ruleset.handled = handled;
    // A negative descriptor means there is no work folder to add; otherwise that folder gets every
    // handled right.
    if (workFolderFd < 0 || AddPath(ruleset.fd.Get(), workFolderFd, handled, handled)) return true;
    return StepFailed(failure, SandboxStep::AddRule, workPath);
}

// Needs a ruleset that BuildRuleset has filled, as it uses the handled rights stored there. A
// folder that is not writable gets no execute right, unlike the readable paths above.
bool AddFolderRule(const LandlockRuleset& ruleset, int folderFd, bool writable) {
    uint64_t rights = writable ? ruleset.handled : kRead;
    return AddPath(ruleset.fd.Get(), folderFd, rights, ruleset.handled);
}

// Binds the calling thread and its later children, and cannot be undone. The kernel wants
// no_new_privs set or CAP_SYS_ADMIN first. Rules added to the ruleset afterwards do not reach a
// thread already bound.
bool EnterRuleset(int rulesetFd) { return syscall(SYS_landlock_restrict_self, rulesetFd, 0) == 0; }

}  // namespace platform::sandbox
