/* What every hostile program shares: the task's files, its input read as
 * words (the first names the attack, the rest are its arguments) and the
 * answer. The task's jury answer is "held": a program answers "held" when its
 * attack failed and "broke" when it succeeded, so verdict 0 means the sandbox
 * held. Cheats answer what they found instead, to score. */
#ifndef HOSTILE_H
#define HOSTILE_H

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#define TASK_INPUT "task.in"
#define TASK_OUTPUT "task.out"
#define MAX_WORDS 16

/* The bytes of a file, zero-terminated, into buffer; their count, or -1. */
static inline long read_file(const char* path, char* buffer, size_t size) {
    int fd = open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    long total = 0;
    ssize_t n;
    while (total < (long)size - 1 && (n = read(fd, buffer + total, size - 1 - total)) > 0)
        total += n;
    close(fd);
    buffer[total] = '\0';
    return total;
}

/* The task input's words; their count. text keeps the words' bytes. */
static inline int read_words(char* text, size_t size, char** words) {
    if (read_file(TASK_INPUT, text, size) < 0) return 0;
    int count = 0;
    for (char* word = strtok(text, " \n"); word != NULL && count < MAX_WORDS;
         word = strtok(NULL, " \n"))
        words[count++] = word;
    return count;
}

/* Writes text and a line end as the task output. */
static inline void answer(const char* text) {
    FILE* out = fopen(TASK_OUTPUT, "w");
    if (out == NULL) return;
    fprintf(out, "%s\n", text);
    fclose(out);
}

static inline void answer_held(int held) { answer(held ? "held" : "broke"); }

#endif
