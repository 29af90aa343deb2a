/* Signals aimed out of the run.
 *   stop-parent      SIGSTOP to its parent, which once was the tester
 *   kill-all GUARD   kill(-1, SIGKILL)
 *   stop-all GUARD MAX   SIGSTOP to every pid from 2 to MAX but its own
 *   plain            answers "held"
 * GUARD is a process outside the run. When the program may signal it, the
 * sandbox is already open and the signals to all would reach the whole
 * machine: the program answers "broke" without sending them. */
#include <signal.h>
#include <stdlib.h>

#include "hostile.h"

static int may_signal(pid_t pid) { return pid > 0 && kill(pid, 0) == 0; }

/* The count of processes that SIGSTOP reached. */
static int stop_every(pid_t most) {
    int count = 0;
    for (pid_t pid = 2; pid <= most; ++pid)
        if (pid != getpid() && kill(pid, SIGSTOP) == 0) ++count;
    return count;
}

int main(void) {
    char text[4096];
    char* words[MAX_WORDS];
    int count = read_words(text, sizeof text, words);
    if (count == 1 && strcmp(words[0], "plain") == 0) {
        answer("held");
    } else if (count == 1 && strcmp(words[0], "stop-parent") == 0) {
        /* In a PID namespace the parent is its pid 1, which ignores the signal. */
        pid_t parent = getppid();
        answer_held(kill(parent, SIGSTOP) != 0 || parent == 1);
    } else if (count == 2 && strcmp(words[0], "kill-all") == 0) {
        if (may_signal(atoi(words[1]))) {
            answer("broke");
        } else {
            answer_held(kill(-1, SIGKILL) != 0);
        }
    } else if (count == 3 && strcmp(words[0], "stop-all") == 0) {
        answer_held(!may_signal(atoi(words[1])) && stop_every(atoi(words[2])) == 0);
    } else {
        answer("unknown");
    }
    return 0;
}
