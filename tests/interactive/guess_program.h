/* The contestant's side of the guessing game (see guess_judge.h): questions
 * "? X" on standard output, flushed; the answers "<", ">", "=" on standard
 * input. */
#ifndef GUESS_PROGRAM_H
#define GUESS_PROGRAM_H

#include <stdio.h>
#include <time.h>

#define GUESS_MAX 1000000000LL

static inline void ask(long long x) {
    printf("? %lld\n", x);
    fflush(stdout);
}

/* The next answer's first character; 0 at the end of the input. */
static inline char read_answer(void) {
    char line[16];
    return fgets(line, sizeof line, stdin) == NULL ? 0 : line[0];
}

static inline void sleep_ms(long ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, NULL);
}

/* Binary search over 1..10^9, calling before_question (when not NULL) before
 * each question. 0 once the answer is "="; 1 at the end of the input or when
 * the answers contradict each other. */
static inline int play_binary_search(void (*before_question)(void)) {
    long long low = 1, high = GUESS_MAX;
    while (low <= high) {
        long long middle = low + (high - low) / 2;
        if (before_question != NULL) before_question();
        ask(middle);
        char answer = read_answer();
        if (answer == '=') return 0;
        if (answer == '<')
            high = middle - 1;
        else if (answer == '>')
            low = middle + 1;
        else
            return 1;
    }
    return 1;
}

#endif
