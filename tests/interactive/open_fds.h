/* Which descriptors a process holds, from /proc/self/fd: for the fixtures
 * that check that no pipe end or other descriptor leaked into them. */
#ifndef OPEN_FDS_H
#define OPEN_FDS_H

#include <dirent.h>
#include <stdlib.h>

/* The first descriptor above 2 this process holds, other than the one that
 * lists them; -1 when there is none, -2 when they cannot be listed. */
static inline int first_extra_fd(void) {
    DIR* fds = opendir("/proc/self/fd");
    if (fds == NULL) return -2;
    int found = -1;
    struct dirent* entry;
    while (found < 0 && (entry = readdir(fds)) != NULL) {
        if (entry->d_name[0] == '.') continue;
        int fd = atoi(entry->d_name);
        if (fd > 2 && fd != dirfd(fds)) found = fd;
    }
    closedir(fds);
    return found;
}

#endif
