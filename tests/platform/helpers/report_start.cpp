// report_start REPORT [ARG...]: writes what it was started with to REPORT, one fact
// a line:
//   cwd <current directory>
//   arg <argument>            one line per argument, argv[0] included
//   stdio <fd0> <fd1> <fd2>   "null-rw" for /dev/null open to read and write
//   fds <open descriptors>
//   own-group <1 when it leads a process group of its own, else 0>
//   blocked <blocked signals>
//   ignored <ignored signals>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string DescribeStdio(int fd) {
    struct stat st, null;
    if (fstat(fd, &st) != 0) return "closed";
    if (stat("/dev/null", &null) != 0 || !S_ISCHR(st.st_mode) || st.st_rdev != null.st_rdev) {
        return "other";
    }
    return (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR ? "null-rw" : "null";
}

std::string OpenDescriptors() {
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return "?";
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(dir)) continue;
        list += std::string(list.empty() ? "" : " ") + entry->d_name;
    }
    closedir(dir);
    return list;
}

// The signals 1..64 for which test says yes.
template <typename Test>
std::string Signals(Test test) {
    std::string list;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (test(sig)) list += (list.empty() ? "" : " ") + std::to_string(sig);
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 100;
    std::string report;
    char cwd[4096];
    report += std::string("cwd ") + (getcwd(cwd, sizeof cwd) ? cwd : "?") + "\n";
    for (int i = 0; i < argc; ++i) report += std::string("arg ") + argv[i] + "\n";
    report += "stdio " + DescribeStdio(0) + " " + DescribeStdio(1) + " " + DescribeStdio(2) + "\n";
    report += "fds " + OpenDescriptors() + "\n";
    report += std::string("own-group ") + (getpgid(0) == getpid() ? "1" : "0") + "\n";
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    report += "blocked " + Signals([&](int sig) { return sigismember(&blocked, sig) == 1; }) + "\n";
    report += "ignored " + Signals([](int sig) {
                  struct sigaction action;
                  return sigaction(sig, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
              }) +
              "\n";

    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr) return 101;
    std::fputs(report.c_str(), file);
    std::fclose(file);
    return 0;
}
