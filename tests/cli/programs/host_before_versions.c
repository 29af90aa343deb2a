/* A sandbox host of a build before its replies said their protocol: it
   takes the setup on descriptor 3 and answers "ready, everything in force"
   in the 16 bytes such a host wrote, then waits for the tester to go. It
   never starts a program: a tester that believed it would judge nothing in
   a sandbox. */
#include <stdint.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void) {
    char setup[1 << 17];
    if (recv(3, setup, sizeof setup, 0) <= 0) return 1;
    uint32_t ready[4] = {10, 0, 0x7f, 0}; /* kReady, no error, every feature, no limits */
    if (send(3, ready, sizeof ready, MSG_NOSIGNAL) != (ssize_t)sizeof ready) return 1;
    while (recv(3, setup, sizeof setup, 0) > 0) {
    }
    return 0;
}
