/*
 * Plays Discord's end of the connection for one client at a time and gives each test its own
 * socket folder. The fake listens on a path, accepts a waiting connection, and then reads whole
 * frames out of the byte stream or writes frames and raw bytes into it. Reads and accepts wait
 * with a timeout, so a test fails instead of hanging. SocketFolderTest has to be set up before a
 * fake is made, as the path lies in its folder.
 */
#pragma once

// A stand-in for the local Discord client: a Unix socket in a temporary folder that
// XDG_RUNTIME_DIR points at while the fixture lives.

#include "game/services/IpcFrame.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace discord_test {

using namespace std::chrono_literals;

class FakeDiscord {
public:
    explicit FakeDiscord(std::string path) : path_(std::move(path)) { listen(); }
    ~FakeDiscord() {
        dropClient();
        stopListening();
    }
    // The object owns two descriptors and a socket file; a copy would close and remove them a
    // second time.
    FakeDiscord(const FakeDiscord&) = delete;
    FakeDiscord& operator=(const FakeDiscord&) = delete;

    void listen() {
        // Lets listen() be called again to bring the client back on the same path.
        stopListening();
        listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most one byte less than the array is copied; the zeroed address then supplies the
        // terminator, which copy() does not write.
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        ::unlink(path_.c_str());
        ASSERT_EQ(::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The backlog lets the game's connect succeed before accept() is called, which a test on a
        // single thread depends on.
        ASSERT_EQ(::listen(listenFd_, 4), 0);
    }
    // The client goes: its socket file with it.
    void stopListening() {
        if (listenFd_ >= 0) {
            ::close(listenFd_);
            ::unlink(path_.c_str());
            // -1 marks the socket as closed, so a second call does nothing.
            listenFd_ = -1;
        }
    }
    void dropClient() {
        if (clientFd_ >= 0) {
            ::close(clientFd_);
            clientFd_ = -1;
        }
        // Bytes of a half-read frame must not run into the stream of the next connection.
        reader_.clear();
    }

    // Takes the next waiting connection.
    bool accept(std::chrono::milliseconds timeout = 2s) {
        if (listenFd_ < 0 || !readable(listenFd_, timeout)) {
            return false;
        }
        // The old connection is given up only once a new one is known to be waiting.
        dropClient();
        clientFd_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        return clientFd_ >= 0;
    }

    std::optional<IpcFrame> readFrame(std::chrono::milliseconds timeout = 2s) {
        // One deadline for the whole frame, so a frame arriving in pieces does not extend the
        // wait.
        const auto until = std::chrono::steady_clock::now() + timeout;
        IpcFrame frame;
        // The reader is asked before the socket: several frames may have come in one read, and the
        // later ones are handed out without waiting.
        while (reader_.next(frame) != IpcFrameReader::Status::Frame) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (clientFd_ < 0 || left.count() <= 0 || !readable(clientFd_, left)) {
                return std::nullopt;
            }
            char chunk[4096];
            const ssize_t got = ::recv(clientFd_, chunk, sizeof chunk, 0);
            // 0 is the end of the stream and a negative value an error; neither can complete the
            // frame.
            if (got <= 0) {
                return std::nullopt;
            }
            reader_.append(chunk, static_cast<size_t>(got));
        }
        return frame;
    }

    // True once the game's side has closed this connection.
    bool sawEndOfStream(std::chrono::milliseconds timeout = 2s) {
        if (clientFd_ < 0 || !readable(clientFd_, timeout)) {
            return false;
        }
        char byte;
        // Only a read of 0 bytes means closed. Unread data gives false and loses a byte, so read
        // the expected frames first.
        return ::recv(clientFd_, &byte, 1, MSG_DONTWAIT) == 0;
    }

    void send(IpcOpcode opcode, std::string_view payload) {
        sendRaw(encodeIpcFrame(opcode, payload));
    }
    void sendRaw(std::string_view bytes) {
        ASSERT_GE(clientFd_, 0);
        // MSG_NOSIGNAL turns writing to a closed connection into a failed assertion instead of a
        // signal that ends the test program.
        ASSERT_EQ(::send(clientFd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    void sendReady() {
        send(IpcOpcode::Frame,
             R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1,"user":{"id":"1"}},"nonce":null})");
    }

private:
    static bool readable(int fd, std::chrono::milliseconds timeout) {
        pollfd entry{fd, POLLIN, 0};
        // A hang-up also makes poll() return above 0, which is how a closed connection gets as far
        // as recv().
        return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
    }

    std::string path_;
    int listenFd_ = -1;
    int clientFd_ = -1;
    IpcFrameReader reader_{1 << 20};
};

// Points XDG_RUNTIME_DIR at a fresh folder for the test, and puts it all back afterwards.
class SocketFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved only if the variable was set, so TearDown can tell an unset variable from an empty
        // one.
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = value;
        }
        // mkdtemp() writes the real name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/zestrel-presence-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        std::filesystem::remove_all(folder);
    }
    std::string socketPath(int index = 0) const {
        return folder + "/discord-ipc-" + std::to_string(index);
    }

    std::string folder;

private:
    std::optional<std::string> saved_;
};

} // namespace discord_test
