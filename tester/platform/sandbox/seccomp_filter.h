// The system-call filter of the program under test: what namespaces and
// Landlock leave open. Calls that could reach beyond the run (ptrace,
// process_vm_*, keys, bpf, mounts, new namespaces, kernel modules, io_uring,
// terminal input injection, sockets) fail with EPERM or EACCES; everything
// else is allowed. Built once per run by the sandbox host as a BPF program,
// loaded by each test's program just before it executes.
#pragma once

#include <linux/filter.h>

#include <vector>

namespace platform::sandbox {

struct FilterOptions {
    // Without a PID namespace the program must stay in its process group (so
    // that ending the group ends it all) and may not signal every process of
    // the user at once.
    bool keepProcessGroup = false;
    // Leaves mount and umount2 to the second filter (MountsFilter): the
    // host takes this one itself, once, and still mounts each run's folders;
    // every program inherits it and adds the small second one.
    bool leaveMounts = false;
};

// False (errno set) when libseccomp cannot build it.
bool BuildFilter(const FilterOptions& options, std::vector<sock_filter>& program);

// The filter that refuses only mount and umount2, for programs whose host
// took the rest.
bool BuildMountsFilter(std::vector<sock_filter>& program);

// Loads the program into the calling thread; no_new_privs must be set.
bool LoadFilter(const std::vector<sock_filter>& program);

}  // namespace platform::sandbox
