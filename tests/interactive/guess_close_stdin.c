/* A contestant that closes its standard input, asks once and quits a moment
 * later: the interactor's answer has nowhere to go. */
#include <unistd.h>

#include "guess_program.h"

int main(void) {
    close(0);
    ask(GUESS_MAX / 2);
    sleep_ms(300);
    return 0;
}
