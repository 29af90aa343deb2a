/* A program that keeps running while the test looks on.
 *   spin     two children that start sessions of their own, then the file
 *            "up" in the work folder, and all three spin until killed
 *   wait-go  the file "started", then waits (at most 10 s) for the file "go"
 *            and answers "held"
 *   plain    answers "held"
 * Every start adds a line to the file "runs". */
#include <stdlib.h>
#include <time.h>

#include "hostile.h"

static void spin(void) {
    for (volatile unsigned long turn = 0;; ++turn) {
    }
}

static void touch(const char* name) {
    int fd = open(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    (void)!write(fd, "run\n", 4);
    close(fd);
}

static void wait_for(const char* name) {
    struct timespec step = {0, 10 * 1000 * 1000};
    for (int i = 0; i < 1000 && access(name, F_OK) != 0; ++i) nanosleep(&step, NULL);
}

int main(void) {
    char text[256];
    char* words[MAX_WORDS];
    int count = read_words(text, sizeof text, words);
    touch("runs");
    if (count == 1 && strcmp(words[0], "plain") == 0) {
        answer("held");
    } else if (count == 1 && strcmp(words[0], "spin") == 0) {
        for (int child = 0; child < 2; ++child) {
            if (fork() == 0) {
                setsid();
                spin();
            }
        }
        touch("up");
        spin();
    } else if (count == 1 && strcmp(words[0], "wait-go") == 0) {
        touch("started");
        wait_for("go");
        answer("held");
    } else {
        answer("unknown");
    }
    return 0;
}
