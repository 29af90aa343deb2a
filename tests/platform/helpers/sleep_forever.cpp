// sleep_forever [--ignore-term]: sleeps until killed. With --ignore-term it
// ignores the signals that ask politely (SIGTERM, SIGINT, SIGHUP).
#include <signal.h>
#include <unistd.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--ignore-term") == 0) {
        signal(SIGTERM, SIG_IGN);
        signal(SIGINT, SIG_IGN);
        signal(SIGHUP, SIG_IGN);
    }
    for (;;) pause();
}
