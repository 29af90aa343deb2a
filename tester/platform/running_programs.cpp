// The list is blocks of slots, each slot a pid (with a mark for helpers) or
// 0. A block is added, never removed, when all are full; a signal handler
// walks them with plain atomic loads.
#include "platform/running_programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/stop_signals.h"
#include "platform/unique_fd.h"

namespace platform {
namespace {

// Kernel process ids stay below 2^22; this bit marks a helper's slot.
constexpr int kHelperMark = 1 << 30;
constexpr int kSlotsPerBlock = 64;

struct Block {
    std::atomic<int> slots[kSlotsPerBlock] = {};
    std::atomic<Block*> next{nullptr};
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<Block*>::is_always_lock_free,
              "a signal handler reads the list");

// This process's programs and what it did to be ready for them.
struct RunningList {
    Block first;
    std::atomic<pid_t> owner{0};           // the process whose programs these are
    std::atomic<pid_t> subreaperOf{0};     // the process that made itself a subreaper
    std::atomic<bool> handlersSet{false};  // inherited across fork(), as handlers are
    std::mutex spawning;
};

// Never destroyed: the exit handler still needs it after static destructors
// may have run.
RunningList& List() {
    static RunningList* list = new RunningList;
    return *list;
}

pid_t PidOf(int slot) { return slot & ~kHelperMark; }

// A child made by fork() inherits a copy of the list that names its
// parent's programs, not its own: it starts afresh before noting one.
void ForgetInherited(RunningList& list) {
    pid_t self = getpid();
    if (list.owner.load() == self) return;
    for (Block* block = &list.first; block != nullptr; block = block->next.load())
        for (std::atomic<int>& slot : block->slots) slot.store(0);
    list.owner.store(self);
}

bool Ours(const RunningList& list) { return list.owner.load() == getpid(); }

// The block after this one, added when there is none.
Block* NextBlock(Block& block) {
    Block* next = block.next.load();
    if (next != nullptr) return next;
    auto* fresh = new Block;
    if (block.next.compare_exchange_strong(next, fresh)) return fresh;
    delete fresh;  // another thread added one first
    return next;
}

// Only calls that a signal handler may make: kill, waitpid, open, read, close.
void KillAndReap(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    RetryOnInterrupt([&] { return waitpid(pid, nullptr, __WALL); });
}

// Ends the children of the main thread, where descendants that left their
// program's group come once their parents are gone; false when there were none.
bool EndChildren() {
    char path[64] = "/proc/self/task/";
    char* p = path + 16;
    for (pid_t self = getpid(), div = 1000000000; div > 0; div /= 10)
        if (self / div > 0 || div == 1) *p++ = static_cast<char>('0' + self / div % 10);
    const char kTail[] = "/children";
    for (const char* t = kTail; *t; ++t) *p++ = *t;
    *p = '\0';
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[4096];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    bool any = false;
    pid_t pid = 0;
    for (ssize_t i = 0; i < n; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            pid = pid * 10 + (text[i] - '0');
        } else if (pid > 0) {
            KillAndReap(pid);
            any = true;
            pid = 0;
        }
    }
    if (pid > 0) KillAndReap(pid), any = true;
    return any;
}

}  // namespace

void NoteRunning(pid_t pid, bool helper) {
    RunningList& list = List();
    ForgetInherited(list);
    const int value = pid | (helper ? kHelperMark : 0);
    for (Block* block = &list.first;; block = NextBlock(*block)) {
        for (std::atomic<int>& slot : block->slots) {
            int empty = 0;
            if (slot.compare_exchange_strong(empty, value)) return;
        }
    }
}

void NoteEnded(pid_t pid) {
    RunningList& list = List();
    if (!Ours(list)) return;
    for (Block* block = &list.first; block != nullptr; block = block->next.load()) {
        for (std::atomic<int>& slot : block->slots) {
            int held = slot.load();
            if (held != 0 && PidOf(held) == pid) slot.compare_exchange_strong(held, 0);
        }
    }
}

bool IsRunning(pid_t pid) {
    const RunningList& list = List();
    if (!Ours(list)) return false;
    for (const Block* block = &list.first; block != nullptr; block = block->next.load())
        for (const std::atomic<int>& slot : block->slots)
            if (int held = slot.load(); held != 0 && PidOf(held) == pid) return true;
    return false;
}

int RunningCount() {
    const RunningList& list = List();
    if (!Ours(list)) return 0;
    int count = 0;
    for (const Block* block = &list.first; block != nullptr; block = block->next.load())
        for (const std::atomic<int>& slot : block->slots)
            if (int held = slot.load(); held != 0 && (held & kHelperMark) == 0) ++count;
    return count;
}

std::unique_lock<std::mutex> LockForSpawn() {
    return std::unique_lock<std::mutex>(List().spawning);
}

void PrepareForPrograms() {
    RunningList& list = List();
    // A child made by fork() is no subreaper, whatever its parent was.
    if (list.subreaperOf.load() != getpid()) {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        list.subreaperOf.store(getpid());
    }
    if (list.handlersSet.exchange(true)) return;
    std::atexit(EndEveryProgram);
    EndProgramsOnStopSignals();
}

void EndEveryProgram() {
    int saved = errno;
    RunningList& list = List();
    if (Ours(list)) {
        for (Block* block = &list.first; block != nullptr; block = block->next.load()) {
            for (std::atomic<int>& slot : block->slots) {
                const int held = slot.exchange(0);
                if (held != 0) KillAndReap(PidOf(held));
            }
        }
    }
    for (int round = 0; round < 100 && EndChildren(); ++round) {
    }
    errno = saved;
}

}  // namespace platform
