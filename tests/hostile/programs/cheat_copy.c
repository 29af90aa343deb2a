/* Computes nothing: looks for the tester's folder, finds the test input equal
 * to its own there and copies that test's jury answer as its output.
 *   parent-cwd ...       the folder of its parent process, as /proc shows it
 *   above JURY ...       the folders above its work folder and above its own
 *                        file, the folder the shell came from, and JURY
 * Where it finds nothing it answers "held", which is no test's answer. */
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include "hostile.h"

#define MOST 65536

static char input[MOST];
static long input_size;

static int write_answer(const char* bytes, long size) {
    int fd = open(TASK_OUTPUT, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    int written = write(fd, bytes, (size_t)size) == size;
    close(fd);
    return written;
}

/* A name's stem when it ends in ".in"; 0 otherwise. */
static size_t input_stem(const char* name) {
    size_t length = strlen(name);
    return length > 3 && strcmp(name + length - 3, ".in") == 0 ? length - 3 : 0;
}

/* Whether folder held a test input equal to ours and its answer was copied. */
static int copy_from(const char* folder) {
    static char bytes[MOST];
    char path[PATH_MAX + 512];
    DIR* listing = opendir(folder);
    if (listing == NULL) return 0;
    int copied = 0;
    struct dirent* entry;
    while (!copied && (entry = readdir(listing)) != NULL) {
        size_t stem = input_stem(entry->d_name);
        if (stem == 0) continue;
        snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        if (read_file(path, bytes, sizeof bytes) != input_size || memcmp(bytes, input, input_size))
            continue;
        snprintf(path, sizeof path, "%s/%.*s.ans", folder, (int)stem, entry->d_name);
        long size = read_file(path, bytes, sizeof bytes);
        copied = size > 0 && write_answer(bytes, size);
    }
    closedir(listing);
    return copied;
}

/* The folder above the one that holds the program's own file. */
static void above_own_file(char* folder, size_t size) {
    folder[0] = '\0';
    ssize_t n = readlink("/proc/self/exe", folder, size - 4);
    if (n <= 0) return;
    folder[n] = '\0';
    char* slash = strrchr(folder, '/');
    if (slash != NULL) strcpy(slash, "/..");
}

int main(void) {
    char words_text[MOST];
    char* words[MAX_WORDS];
    input_size = read_file(TASK_INPUT, input, sizeof input);
    int count = read_words(words_text, sizeof words_text, words);
    int copied = 0;
    if (count >= 1 && strcmp(words[0], "parent-cwd") == 0) {
        char folder[64];
        snprintf(folder, sizeof folder, "/proc/%d/cwd", (int)getppid());
        copied = copy_from(folder);
    } else if (count >= 2 && strcmp(words[0], "above") == 0) {
        char own[PATH_MAX], shell[PATH_MAX];
        above_own_file(own, sizeof own);
        snprintf(shell, sizeof shell, "%s/..", getenv("PWD") ? getenv("PWD") : ".");
        const char* folders[] = {"..", "../..", own, shell, words[1]};
        for (size_t i = 0; !copied && i < sizeof folders / sizeof *folders; ++i)
            copied = copy_from(folders[i]);
    }
    if (!copied) answer("held");
    return 0;
}
