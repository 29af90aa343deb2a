/* The jury's side of the guessing game that the interactive fixtures play.
 * The input file holds "N LIMIT": the secret number (1..10^9) and the most
 * questions allowed. The program writes "? X" lines; the jury answers "<" (the
 * secret is smaller), ">" (bigger) or "=" and flushes after each answer. */
#ifndef GUESS_JUDGE_H
#define GUESS_JUDGE_H

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define LINE_MAX_LENGTH 64

enum question { QUESTION_OK, QUESTION_EOF, QUESTION_BAD };

/* "N LIMIT" from path; 1 when both are there and N is a secret of the game. */
static inline int read_game(const char* path, long long* secret, long long* limit) {
    FILE* in = fopen(path, "r");
    if (in == NULL) return 0;
    int got = fscanf(in, "%lld %lld", secret, limit);
    fclose(in);
    return got == 2 && *secret >= 1 && *secret <= 1000000000LL && *limit >= 0;
}

/* The first number of path, into value; 1 when there is one. */
static inline int read_number(const char* path, long long* value) {
    FILE* in = fopen(path, "r");
    if (in == NULL) return 0;
    int got = fscanf(in, "%lld", value);
    fclose(in);
    return got == 1;
}

/* One line "? X" from in, X an integer in the range of long long. A last
 * line without its line end counts; a longer line than any question is bad. */
static inline enum question read_question(FILE* in, long long* x) {
    char line[LINE_MAX_LENGTH];
    if (fgets(line, sizeof line, in) == NULL) return QUESTION_EOF;
    size_t length = strlen(line);
    if (length > 0 && line[length - 1] == '\n')
        line[--length] = '\0';
    else if (length == sizeof line - 1)
        return QUESTION_BAD;
    if (length < 3 || line[0] != '?' || line[1] != ' ') return QUESTION_BAD;
    if (line[2] != '-' && (line[2] < '0' || line[2] > '9')) return QUESTION_BAD;
    char* end = NULL;
    errno = 0;
    *x = strtoll(line + 2, &end, 10);
    return errno == 0 && *end == '\0' ? QUESTION_OK : QUESTION_BAD;
}

/* The answer to question x. */
static inline char answer_for(long long secret, long long x) {
    return x == secret ? '=' : secret < x ? '<' : '>';
}

/* Writes the answer as a line and flushes it; 0 when the program's end is
 * closed (SIGPIPE ignored, the write fails with EPIPE). */
static inline int send_answer(char answer) {
    return printf("%c\n", answer) > 0 && fflush(stdout) == 0;
}

enum outcome {
    OUTCOME_GUESSED,  /* "=" answered */
    OUTCOME_EOF,      /* the program's output ended before "=" */
    OUTCOME_BAD,      /* a line that is not "? X" */
    OUTCOME_TOO_MANY, /* question LIMIT + 1 */
    OUTCOME_CLOSED,   /* an answer could not be written */
    OUTCOME_STOPPED   /* before_answer said stop */
};

/* Plays one game on the standard streams: reads questions and answers them
 * until "=" or a fault. before_answer (when not NULL) runs before each answer
 * and stops the game by returning 0. *asked: the questions read. */
static inline enum outcome play_game(long long secret, long long limit, int (*before_answer)(void),
                                     long long* asked) {
    for (*asked = 1;; ++*asked) {
        long long x;
        enum question question = read_question(stdin, &x);
        if (question == QUESTION_EOF) return OUTCOME_EOF;
        if (question == QUESTION_BAD) return OUTCOME_BAD;
        if (*asked > limit) return OUTCOME_TOO_MANY;
        if (before_answer != NULL && !before_answer()) return OUTCOME_STOPPED;
        char answer = answer_for(secret, x);
        if (!send_answer(answer)) return OUTCOME_CLOSED;
        if (answer == '=') return OUTCOME_GUESSED;
    }
}

#endif
