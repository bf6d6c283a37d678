/*
 * Connects to a Discord client on this machine over a Unix stream socket and moves raw bytes
 * without blocking. connect walks the numbered paths in a folder, connectTo opens one and checks
 * who serves it, and an accepted descriptor ends up in fd_, which write and read use. Both give a
 * byte count, 0 for try again later, or nullopt for a connection of no more use. Neither closes
 * the descriptor on nullopt, so isOpen stays true until close or a new connect.
 */
#include "game/services/IpcSocket.hpp"

#include "engine/util/log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int socketCount = 10;

// A socket in a shared folder such as /tmp may have been put there by another user; presence
// goes only to a client running as us.
bool servedByThisUser([[maybe_unused]] int fd, [[maybe_unused]] const std::string& path) {
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return false;
    }
    if (peer.uid != geteuid()) {
        engine::warnOnce("discord-foreign-socket:" + path,
                         "Discord: " + path + " belongs to another user; not using it");
        return false;
    }
#endif
    return true;
}

} // namespace

std::string discordSocketFolder() {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && value[0] == '/') {
            return value;
        }
    }
    return "/tmp";
}

bool IpcSocket::connect(const std::string& folder) {
    // Drops an earlier connection first, so a failed search leaves fd_ at -1 and reconnecting
    // leaks no descriptor.
    close();
    for (int i = 0; i < socketCount; ++i) {
        if (connectTo(folder + "/discord-ipc-" + std::to_string(i))) {
            return true;
        }
    }
    return false;
}

bool IpcSocket::connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equality is refused too, because sun_path must also hold the terminating zero: an array of
    // 108 bytes takes a path of at most 107.
    if (path.size() >= sizeof address.sun_path) {
        engine::warnOnce("discord-long-path", "Discord: socket path too long: " + path);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // A Unix socket connects at once or not at all; a full backlog counts as not there.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !servedByThisUser(fd, path)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void IpcSocket::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::optional<size_t> IpcSocket::write(std::string_view data) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    for (;;) {
        // No SIGPIPE when the client has gone: that would end the game.
        const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            // May be less than data.size(); the caller has to keep the unsent tail and offer it
            // again.
            return static_cast<size_t>(sent);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return 0;
        }
        return std::nullopt;
    }
}

std::optional<size_t> IpcSocket::read(char* buffer, size_t size) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    for (;;) {
        const ssize_t got = ::recv(fd_, buffer, size, MSG_DONTWAIT);
        if (got > 0) {
            return static_cast<size_t>(got);
        }
        // On a stream, 0 means the peer closed its end. A size of 0 would give the same result, so
        // the buffer must have room for at least one byte.
        if (got == 0) {
            return std::nullopt;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return 0;
        }
        return std::nullopt;
    }
}
