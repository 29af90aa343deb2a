/* An interactor that accepts at once, leaving a child behind that holds its
 * streams (the program's input among them) for half a minute. */
#include <unistd.h>

int main(void) {
    if (fork() == 0) {
        sleep(30);
        return 0;
    }
    return 0;
}
