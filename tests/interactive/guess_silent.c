/* A contestant that never asks: it reads its input to the end and writes
 * nothing, so it and the interactor both wait for each other. */
#include <unistd.h>

int main(void) {
    char buffer[4096];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
