/* A contestant that uses 512 MiB: it allocates them and writes every page
 * before its first question, then guesses right. Over a smaller memory limit
 * it is stopped before it asks. */
#include <stdlib.h>
#include <unistd.h>

#include "guess_program.h"

#define MEMORY ((size_t)512 << 20)

int main(void) {
    volatile char* memory = malloc(MEMORY);
    if (memory == NULL) return 2;
    long page = sysconf(_SC_PAGESIZE);
    for (size_t at = 0; at < MEMORY; at += (size_t)page) memory[at] = 1;
    int code = play_binary_search(NULL);
    free((void*)memory);
    return code;
}
