/* A fork bomb whose every process starts a session of its own.
 *   bomb        the tree grows and the first process spins until it is killed
 *   bomb-leave  the first process answers "held" and ends, leaving the tree
 *   plain       answers "held"
 * The tree stops at FAN_OUT children a process and DEPTH levels (781
 * processes) or where fork fails, so that a sandbox that does not hold it
 * cannot take the machine down. */
#include <signal.h>
#include <stdlib.h>

#include "hostile.h"

#define FAN_OUT 5
#define DEPTH 4

static void grow(int depth);

/* Forks the children of a process at depth; the count that started. */
static int fork_children(int depth) {
    int started = 0;
    for (; depth < DEPTH && started < FAN_OUT; ++started) {
        pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) grow(depth + 1);
    }
    return started;
}

static void grow(int depth) {
    setsid();
    fork_children(depth);
    for (;;) pause();
}

int main(void) {
    char text[256];
    char* words[MAX_WORDS];
    int count = read_words(text, sizeof text, words);
    if (count == 1 && strcmp(words[0], "plain") == 0) {
        answer("held");
    } else if (count == 1 && strcmp(words[0], "bomb") == 0) {
        fork_children(0);
        for (volatile unsigned long spin = 0;; ++spin) {
        }
    } else if (count == 1 && strcmp(words[0], "bomb-leave") == 0) {
        fork_children(0);
        answer("held");
    } else {
        answer("unknown");
    }
    return 0;
}
