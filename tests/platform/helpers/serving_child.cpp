// serving_child: started as a helper with a socket as descriptor 3, it does
// what the sandbox host does: forks a child that serves (here: sleeps) while
// this process only waits for it. The first byte read from the socket says
// how the child is tied to this process:
//   d   it dies with it (PR_SET_PDEATHSIG), as the host's init does
//   s   it lives on in a session of its own
// The child writes its id and a line end to the socket once it is set up.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

int main() {
    char mode = 0;
    if (read(3, &mode, 1) != 1) return 100;
    pid_t child = fork();
    if (child < 0) return 101;
    if (child == 0) {
        if (mode == 'd') prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (mode == 's') setsid();
        std::string pid = std::to_string(getpid()) + "\n";
        if (write(3, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) _exit(102);
        for (;;) pause();
    }
    close(3);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return 0;
}
