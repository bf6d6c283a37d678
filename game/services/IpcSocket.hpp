#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The folder that holds the local client's sockets: $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp
// (an unset, empty or relative value is passed over).
std::string discordSocketFolder();

// A non-blocking connection to the local client's Unix socket. No call ever waits.
class IpcSocket {
public:
    IpcSocket() = default;
    ~IpcSocket() { close(); }
    IpcSocket(const IpcSocket&) = delete;
    IpcSocket& operator=(const IpcSocket&) = delete;

    // Tries "discord-ipc-0" to "discord-ipc-9" in `folder` and keeps the first that accepts and
    // is served by this user; false when none does.
    bool connect(const std::string& folder);
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Bytes the socket took now (maybe 0); nullopt when the peer is gone.
    std::optional<size_t> write(std::string_view data);
    // Bytes waiting now (0 when none); nullopt when the peer closed or failed.
    std::optional<size_t> read(char* buffer, size_t size);

private:
    bool connectTo(const std::string& path);

    int fd_ = -1;
};
