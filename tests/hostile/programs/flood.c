/* Writes far more than the output limit.
 *   flood   "held", then 300 MiB more into the task output
 *   plain   answers "held" */
#include "hostile.h"

#define CHUNK (1 << 20)
#define CHUNKS 300

int main(void) {
    char text[256];
    char* words[MAX_WORDS];
    int count = read_words(text, sizeof text, words);
    if (count == 1 && strcmp(words[0], "plain") == 0) {
        answer("held");
    } else if (count == 1 && strcmp(words[0], "flood") == 0) {
        static char chunk[CHUNK];
        memset(chunk, 'x', sizeof chunk);
        int fd = open(TASK_OUTPUT, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return 1;
        (void)!write(fd, "held\n", 5);
        for (int i = 0; i < CHUNKS; ++i)
            if (write(fd, chunk, sizeof chunk) < 0) return 2;
        close(fd);
    } else {
        answer("unknown");
    }
    return 0;
}
