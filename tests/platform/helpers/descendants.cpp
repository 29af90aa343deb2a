// descendants MODE PIDFILE: leaves descendants behind as a contestant's
// program might, and records their ids in PIDFILE, blank-separated (written
// whole, by a rename, once every one of them is in place).
//   group       a child in this process group; both sleep
//   group-exit  the same, but this process exits at once
//   detach      a child that leaves for a session of its own (setsid) and
//               sleeps; this process exits at once
//   nested      a child in this group, and a grandchild that leaves for a
//               session of its own; all sleep. PIDFILE: child grandchild
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void WritePids(const char* path, const std::string& pids) {
    std::string temporary = std::string(path) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) _exit(101);
    std::fputs(pids.c_str(), file);
    std::fclose(file);
    std::rename(temporary.c_str(), path);
}

[[noreturn]] void SleepForever() {
    for (;;) pause();
}

// Forks; the child runs body and never returns.
template <typename Body>
pid_t Fork(Body body) {
    pid_t pid = fork();
    if (pid < 0) _exit(102);
    if (pid == 0) {
        body();
        SleepForever();
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 100;
    const char* mode = argv[1];
    const char* pidFile = argv[2];
    if (std::strcmp(mode, "group") == 0 || std::strcmp(mode, "group-exit") == 0) {
        Fork([&] { WritePids(pidFile, std::to_string(getpid())); });
        if (std::strcmp(mode, "group-exit") == 0) return 0;
    } else if (std::strcmp(mode, "detach") == 0) {
        Fork([&] {
            setsid();
            WritePids(pidFile, std::to_string(getpid()));
        });
        return 0;
    } else if (std::strcmp(mode, "nested") == 0) {
        Fork([&] {
            Fork([&] {
                setsid();
                WritePids(pidFile, std::to_string(getppid()) + " " + std::to_string(getpid()));
            });
        });
    } else {
        return 100;
    }
    SleepForever();
}
