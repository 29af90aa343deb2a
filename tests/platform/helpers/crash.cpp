// crash: ends by SIGSEGV, as a bad memory access would, without a core file.
#include <signal.h>
#include <sys/resource.h>

int main() {
    rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(SIGSEGV, SIG_DFL);
    raise(SIGSEGV);
    return 0;
}
