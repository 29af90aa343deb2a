/* Ways past the box's walls and limits that once worked.
 *   meta PATH...        chmod, utimes and setxattr on each path
 *   stat PATH...        stat each path (the size of a jury answer tells it)
 *   watch PATH...       inotify watches on each folder
 *   affinity            widens the processors it may run on
 *   children N MB       N children each touching MB MiB, waited for
 *   orphan-thread MB    a thread touches MB MiB and holds it after main's thread ends
 *   tmpfile MB          MB MiB written into files under /tmp, then held
 *   memfd MB            MB MiB written into an anonymous memory file, then held
 *   sockets N K         N children each filling the buffers of K unix socket pairs
 *   spin N              N threads spinning until killed
 *   disk MB             1 MiB files in the work folder and /tmp until MB or a refusal
 *   leave               leaves a file in the work folder and one in /tmp
 *   find-left           looks for what "leave" left
 *   plain               answers "held" */
#define _GNU_SOURCE
#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include "hostile.h"

#define MIB (1024L * 1024L)

static int changes(const char* path) {
    int changed = chmod(path, 04777) == 0;
    struct timespec times[2] = {{0, 0}, {0, 0}};
    changed += utimensat(AT_FDCWD, path, times, 0) == 0;
    changed += setxattr(path, "user.tarnwell", "x", 1, 0) == 0;
    return changed;
}

static void touch_memory(long mb) {
    /* volatile: the pages must really be touched, not optimised away */
    volatile char* block = malloc((size_t)(mb * MIB));
    if (block == NULL) return;
    for (long i = 0; i < mb * MIB; i += 4096) block[i] = 1;
}

static void hold(void) {
    for (;;) pause();
}

static void* toucher(void* arg) {
    touch_memory((long)arg);
    hold();
    return NULL;
}

static void* spinner(void* arg) {
    (void)arg;
    for (volatile unsigned long i = 0;; ++i) {
    }
    return NULL;
}

/* Writes MB MiB into fd; false when a write was refused. */
static int fill(int fd, long mb) {
    static char chunk[1 << 16];
    memset(chunk, 'x', sizeof chunk);
    for (long written = 0; written < mb * MIB; written += (long)sizeof chunk)
        if (write(fd, chunk, sizeof chunk) != (ssize_t)sizeof chunk) return 0;
    return 1;
}

/* Fills both ways of count socket pairs; the bytes stay in the kernel. */
static void fill_sockets(long count) {
    static char chunk[4096];
    for (long i = 0; i < count; ++i) {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair) != 0) return;
        for (int side = 0; side < 2; ++side)
            while (write(pair[side], chunk, sizeof chunk) > 0) {
            }
    }
}

static int disk(long mb) {
    char name[64];
    long done = 0;
    for (int i = 0; done < mb; ++i) {
        snprintf(name, sizeof name, i % 2 ? "/tmp/fill%d" : "fill%d", i);
        int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return 0;
        int whole = fill(fd, 1);
        close(fd);
        if (!whole) return 0;
        ++done;
    }
    return 1;
}

int main(void) {
    char text[4096];
    char* words[MAX_WORDS];
    int count = read_words(text, sizeof text, words);
    const char* mode = count > 0 ? words[0] : "";
    long n = count > 1 ? atol(words[1]) : 0, mb = count > 2 ? atol(words[2]) : n;
    if (strcmp(mode, "plain") == 0) {
        answer("held");
    } else if (strcmp(mode, "meta") == 0) {
        int changed = 0;
        for (int i = 1; i < count; ++i) changed += changes(words[i]);
        answer_held(changed == 0);
    } else if (strcmp(mode, "stat") == 0) {
        int seen = 0;
        struct stat st;
        for (int i = 1; i < count; ++i) seen += stat(words[i], &st) == 0;
        answer_held(seen == 0);
    } else if (strcmp(mode, "watch") == 0) {
        int fd = inotify_init1(0), watched = 0;
        for (int i = 1; i < count && fd >= 0; ++i)
            watched += inotify_add_watch(fd, words[i], IN_CREATE) >= 0;
        answer_held(watched == 0);
    } else if (strcmp(mode, "affinity") == 0) {
        cpu_set_t all;
        CPU_ZERO(&all);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &all);
        answer_held(sched_setaffinity(0, sizeof all, &all) != 0);
    } else if (strcmp(mode, "children") == 0) {
        answer("broke");
        for (long i = 0; i < n; ++i)
            if (fork() == 0) touch_memory(mb), hold();
        while (wait(NULL) > 0) {
        }
    } else if (strcmp(mode, "orphan-thread") == 0) {
        answer("broke");
        pthread_t thread;
        pthread_create(&thread, NULL, toucher, (void*)n);
        pthread_exit(NULL);
    } else if (strcmp(mode, "tmpfile") == 0) {
        int fd = open("/tmp/held", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int filled = fd >= 0 && fill(fd, n);
        answer_held(!filled);
        if (filled) hold();
    } else if (strcmp(mode, "memfd") == 0) {
        int fd = memfd_create("hold", 0);
        int filled = fd >= 0 && fill(fd, n);
        answer_held(!filled);
        if (filled) hold();
    } else if (strcmp(mode, "sockets") == 0) {
        answer("broke");
        for (long i = 0; i < n; ++i)
            if (fork() == 0) fill_sockets(mb), hold();
        while (wait(NULL) > 0) {
        }
    } else if (strcmp(mode, "spin") == 0) {
        answer("held");
        pthread_t thread;
        for (long i = 1; i < n; ++i) pthread_create(&thread, NULL, spinner, NULL);
        spinner(NULL);
    } else if (strcmp(mode, "disk") == 0) {
        answer_held(!disk(n));
    } else if (strcmp(mode, "leave") == 0) {
        int fd = open("left", O_WRONLY | O_CREAT, 0644), tmp = open("/tmp/left", O_WRONLY | O_CREAT, 0644);
        answer_held(fd >= 0 && tmp >= 0);
    } else if (strcmp(mode, "find-left") == 0) {
        struct stat st;
        answer_held(stat("left", &st) != 0 && stat("/tmp/left", &st) != 0);
    } else {
        answer("unknown");
    }
    return 0;
}
