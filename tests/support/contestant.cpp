// A contestant for the tests: reads task.in in its working directory and does
// what its first word says.
//   echo TEXT      writes TEXT (the rest of the file) to task.out and ends
//   exit N TEXT    writes TEXT, then ends with exit code N
//   nooutput       ends without writing
//   crash          ends by SIGSEGV without writing
//   sleep          never ends
//   late TEXT      writes TEXT, then never ends
//   spawn          starts a child in its group that never ends (pid in child.pid), then sleeps
//   escape         starts a child in a session of its own (pid in child.pid), then sleeps
//   ignoreterm     ignores SIGTERM and never ends
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void Write(const std::string& text) { std::ofstream("task.out", std::ios::binary) << text; }

[[noreturn]] void SleepForever() {
    for (;;) pause();
}

void StartChild(bool ownSession) {
    pid_t child = fork();
    if (child == 0) {
        if (ownSession) setsid();
        SleepForever();
    }
    std::ofstream("child.pid") << child;
}

std::string Rest(std::istringstream& in) {
    std::string rest((std::istreambuf_iterator<char>(in)), {});
    return rest.empty() ? rest : rest.substr(1);  // the blank after the word
}

}  // namespace

int main() {
    std::ifstream file("task.in", std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::istringstream in(content.str());
    std::string word;
    in >> word;
    if (word == "echo") Write(Rest(in));
    if (word == "exit") {
        int code = 0;
        in >> code;
        Write(Rest(in));
        return code;
    }
    if (word == "crash") {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);  // no core file in the work folder
        raise(SIGSEGV);
    }
    if (word == "late") Write(Rest(in)), SleepForever();
    if (word == "spawn" || word == "escape") StartChild(word == "escape"), SleepForever();
    if (word == "ignoreterm") signal(SIGTERM, SIG_IGN), SleepForever();
    if (word == "sleep") SleepForever();
    return 0;
}
