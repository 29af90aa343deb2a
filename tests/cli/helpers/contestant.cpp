// A contestant for the console front end's tests. It reads "task.in" in its
// working directory; the first word says what it does, the rest of the file
// after one blank (TEXT) is what it writes to "task.out", byte for byte:
//   echo TEXT                  write TEXT and exit 0
//   exit N TEXT                write TEXT and exit with code N
//   crash TEXT                 write TEXT and die of SIGSEGV
//   late MS TEXT               sleep MS milliseconds, then write TEXT
//   nooutput                   exit 0 without writing anything
//   sleep                      never end
//   spawn [detach]             start a child that never ends, then never end
//   leave [detach] TEXT        start a child that never ends, write TEXT, exit 0
//   handles                    write the count of open descriptors above 2 and
//                              where descriptors 0, 1 and 2 lead
// It writes its own pid to "self.pid" and a child's to "child.pid"; a
// detached child runs in a session of its own, out of the program's group.
// Both ignore SIGTERM, so only a real kill ends them.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// Written under another name first, so a reader never sees half a number.
void WritePid(const char* name, pid_t pid) {
    std::string temp = std::string(name) + ".tmp";
    WriteAll(temp.c_str(), std::to_string(pid));
    std::rename(temp.c_str(), name);
}

[[noreturn]] void NeverEnd() {
    for (;;) pause();
}

// Words are taken from the front of the input; TEXT is what follows them.
class Input {
  public:
    explicit Input(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string Word() {
        size_t end = bytes_.find_first_of(" \r\n", pos_);
        if (end == std::string::npos) end = bytes_.size();
        std::string word = bytes_.substr(pos_, end - pos_);
        pos_ = end < bytes_.size() && bytes_[end] == ' ' ? end + 1 : end;
        return word;
    }
    bool NextIs(const std::string& word) {
        if (bytes_.compare(pos_, word.size() + 1, word + " ") != 0) return false;
        pos_ += word.size() + 1;
        return true;
    }
    std::string Rest() const { return bytes_.substr(pos_); }

  private:
    std::string bytes_;
    size_t pos_ = 0;
};

void SpawnChild(bool detach) {
    pid_t child = fork();
    if (child == 0) {
        if (detach) setsid();
        NeverEnd();
    }
    if (child > 0) WritePid("child.pid", child);
}

// What a program under test was given besides its files: "0 /dev/null
// /dev/null /dev/null" when it inherited nothing.
std::string Handles() {
    int open = 0;
    for (int fd = 3; fd < 1024; ++fd) open += fcntl(fd, F_GETFD) != -1;
    std::string text = std::to_string(open);
    for (int fd = 0; fd <= 2; ++fd) {
        char target[PATH_MAX] = {};
        std::string link = "/proc/self/fd/" + std::to_string(fd);
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        text += " " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
    return text + "\n";
}

}  // namespace

int main() {
    signal(SIGTERM, SIG_IGN);
    WritePid("self.pid", getpid());
    Input in(ReadAll("task.in"));
    std::string command = in.Word();
    if (command == "echo") {
        WriteAll("task.out", in.Rest());
    } else if (command == "exit") {
        int code = std::atoi(in.Word().c_str());
        WriteAll("task.out", in.Rest());
        return code;
    } else if (command == "crash") {
        WriteAll("task.out", in.Rest());
        raise(SIGSEGV);
    } else if (command == "late") {
        usleep(static_cast<useconds_t>(std::atoi(in.Word().c_str())) * 1000);
        WriteAll("task.out", in.Rest());
    } else if (command == "sleep") {
        NeverEnd();
    } else if (command == "spawn") {
        SpawnChild(in.Word() == "detach");
        NeverEnd();
    } else if (command == "leave") {
        SpawnChild(in.NextIs("detach"));
        WriteAll("task.out", in.Rest());
    } else if (command == "handles") {
        WriteAll("task.out", Handles());
    } else if (command != "nooutput") {
        std::fprintf(stderr, "contestant: unknown command '%s'\n", command.c_str());
        return 100;
    }
    return 0;
}
