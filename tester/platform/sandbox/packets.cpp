#include "platform/sandbox/packets.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform::sandbox {

bool SendPacket(int socket, const void* data, size_t size, const std::vector<int>& fds) {
    iovec iov = {const_cast<void*>(data), size};
    msghdr msg = {};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxPacketFds)] = {};
    if (!fds.empty()) {
        if (fds.size() > kMaxPacketFds) return errno = EINVAL, false;
        msg.msg_control = control;
        msg.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
        cmsghdr* cmsg = CMSG_FIRSTHDR(&msg);
        cmsg->cmsg_level = SOL_SOCKET;
        cmsg->cmsg_type = SCM_RIGHTS;
        cmsg->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
        std::memcpy(CMSG_DATA(cmsg), fds.data(), sizeof(int) * fds.size());
    }
    ssize_t n = RetryOnInterrupt([&] { return sendmsg(socket, &msg, MSG_NOSIGNAL); });
    return n == static_cast<ssize_t>(size);
}

long ReceivePacket(int socket, std::string& bytes, std::vector<UniqueFd>& fds) {
    // One buffer per thread, made once: a packet is copied out at its size.
    thread_local std::vector<char> buffer(kMaxPacket);
    fds.clear();
    iovec iov = {buffer.data(), buffer.size()};
    msghdr msg = {};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxPacketFds)] = {};
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    ssize_t n = RetryOnInterrupt([&] { return recvmsg(socket, &msg, MSG_CMSG_CLOEXEC); });
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); n >= 0 && c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            fds.emplace_back(fd);
        }
    }
    if (n < 0) return -1;
    if ((msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) return errno = EMSGSIZE, -1;
    bytes.assign(buffer.data(), static_cast<size_t>(n));
    return static_cast<long>(n);
}

int WaitReadable(int socket, int ms) {
    pollfd entry = {socket, POLLIN, 0};
    int rc = RetryOnInterrupt([&] { return poll(&entry, 1, ms); });
    return rc < 0 ? -1 : rc;
}

}  // namespace platform::sandbox
