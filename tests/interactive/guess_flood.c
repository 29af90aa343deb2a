/* A contestant that writes "? 1" lines without end and never reads an
 * answer; it ends by SIGPIPE once the interactor's end is closed. */
#include <string.h>
#include <unistd.h>

int main(void) {
    static char lines[4096];
    for (size_t i = 0; i + 4 <= sizeof lines; i += 4) memcpy(lines + i, "? 1\n", 4);
    for (;;)
        if (write(1, lines, sizeof lines) < 0) return 1;
}
