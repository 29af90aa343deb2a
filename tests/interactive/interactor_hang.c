/* A hostile interactor (testlib convention): reads one question and then
 * sleeps for ever without answering it. */
#include <unistd.h>

#include "guess_judge.h"

int main(void) {
    long long x;
    read_question(stdin, &x);
    for (;;) pause();
}
