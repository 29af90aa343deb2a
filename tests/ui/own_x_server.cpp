/*
 * Starts Xvfb as a child process, reads the display number it writes into a pipe, and leaves the
 * outcome in the environment for a QApplication made later; the destructor ends the child and
 * reaps it.
 */
#include "own_x_server.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

extern char** environ;

OwnXServer::OwnXServer() {
    int names[2];
    if (pipe(names) == 0) {
        std::string fd = std::to_string(names[1]);
        char xvfb[] = "Xvfb", displayFd[] = "-displayfd", noListen[] = "-nolisten", tcp[] = "tcp";
        char noReset[] = "-noreset";
        char* args[] = {xvfb, displayFd, fd.data(), noListen, tcp, noReset, nullptr};
        const bool started = posix_spawnp(&server_, "Xvfb", nullptr, nullptr, args, environ) == 0;
        if (!started) server_ = 0;
        // With our copy of the write end closed, an Xvfb that dies before writing ends the poll at
        // once, and read returns 0.
        close(names[1]);
        pollfd ready = {names[0], POLLIN, 0};
        char number[32] = {};
        if (started && poll(&ready, 1, 20000) == 1 && read(names[0], number, sizeof number - 1) > 0)
            display_ = ":" + std::to_string(std::atoi(number));
        close(names[0]);
    }
    setenv("QT_QPA_PLATFORM", Running() ? "xcb" : "offscreen", 1);
    if (Running()) setenv("DISPLAY", display_.c_str(), 1);
}

OwnXServer::~OwnXServer() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}
