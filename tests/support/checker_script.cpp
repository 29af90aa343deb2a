// A checker that misbehaves as the first line of its jury answer says, for
// the tests of how the tester takes a checker's end. Run as `checker INPUT
// OUTPUT ANSWER`:
//   exit N TEXT   write TEXT on standard error and exit with code N
//   stdout TEXT   write TEXT on standard output only and exit 0
//   args          write its three arguments, one per line, on standard error
//                 and the input's first line after them, then exit 0
//   crash         die of SIGSEGV
//   hang          never end
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) return 3;
    std::ifstream answer(argv[3]);
    std::string command, text;
    answer >> command;
    std::getline(answer >> std::ws, text);
    if (command == "exit") {
        size_t blank = text.find(' ');
        int code = std::atoi(text.substr(0, blank).c_str());
        std::fprintf(stderr, "%s\n", blank == std::string::npos ? "" : text.c_str() + blank + 1);
        return code;
    }
    if (command == "stdout") return std::printf("%s\n", text.c_str()) < 0;
    if (command == "args") {
        std::string line;
        std::getline(std::ifstream(argv[1]), line);
        std::fprintf(stderr, "%s\n%s\n%s\n%s\n", argv[1], argv[2], argv[3], line.c_str());
        return 0;
    }
    if (command == "crash") {
        signal(SIGSEGV, SIG_DFL);
        raise(SIGSEGV);
    }
    if (command == "hang")
        for (;;) pause();
    return 3;
}
