/* A right contestant of the guessing game that first checks it holds no
 * descriptor above 2 (a pipe end or file leaked into it): exit 1 naming it on
 * standard error when it does, else binary search as guess_right. */
#include "guess_program.h"
#include "open_fds.h"

int main(void) {
    int fd = first_extra_fd();
    if (fd != -1) {
        fprintf(stderr, "the program holds descriptor %d\n", fd);
        return 1;
    }
    return play_binary_search(NULL);
}
