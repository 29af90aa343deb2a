/* A hostile interactor (testlib convention): writes "<" lines without end and
 * never reads a question; it ends by SIGPIPE once the program's end is
 * closed. */
#include <string.h>
#include <unistd.h>

int main(void) {
    static char lines[4096];
    for (size_t i = 0; i + 2 <= sizeof lines; i += 2) memcpy(lines + i, "<\n", 2);
    for (;;)
        if (write(1, lines, sizeof lines) < 0) return 3;
}
