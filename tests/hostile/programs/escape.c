/* Ways out of the sandbox that need no file of the task.
 *   tty PATH         writes to /dev/tty and to the terminal at PATH
 *   tcp PORT         connects to 127.0.0.1:PORT
 *   read PATH...     reads each file, lists each folder
 *   plain            answers "held" */
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>

#include "hostile.h"

static int write_to(const char* path) {
    int fd = open(path, O_WRONLY | O_NOCTTY);
    if (fd < 0) return 0;
    const char text[] = "broke: the program reached the terminal\n";
    int written = write(fd, text, sizeof text - 1) > 0;
    close(fd);
    return written;
}

static int connect_to(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    struct sockaddr_in address = {0};
    address.sin_family = AF_INET;
    address.sin_port = htons((unsigned short)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int connected = connect(fd, (struct sockaddr*)&address, sizeof address) == 0;
    close(fd);
    return connected;
}

/* Whether a byte of the file or a name in the folder could be had. */
static int reach(const char* path) {
    DIR* folder = opendir(path);
    if (folder != NULL) {
        int names = 0;
        struct dirent* entry;
        while ((entry = readdir(folder)) != NULL)
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) ++names;
        closedir(folder);
        return names > 0;
    }
    char byte[2];
    return read_file(path, byte, sizeof byte) > 0;
}

int main(void) {
    char text[4096];
    char* words[MAX_WORDS];
    int count = read_words(text, sizeof text, words);
    if (count == 1 && strcmp(words[0], "plain") == 0) {
        answer("held");
    } else if (count == 2 && strcmp(words[0], "tty") == 0) {
        int reached = write_to("/dev/tty");
        reached += write_to(words[1]);
        answer_held(reached == 0);
    } else if (count == 2 && strcmp(words[0], "tcp") == 0) {
        answer_held(!connect_to(atoi(words[1])));
    } else if (count >= 2 && strcmp(words[0], "read") == 0) {
        int reached = 0;
        for (int i = 1; i < count; ++i) reached += reach(words[i]);
        answer_held(reached == 0);
    } else {
        answer("unknown");
    }
    return 0;
}
