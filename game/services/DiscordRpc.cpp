/*
 * Drives the connection to the local presence client in small steps, one pass per call of
 * process(). A link goes from closed to handshake sent to ready, and a failure takes it back to
 * closed with a time for the next attempt. The private steps expect the mutex to be held and share
 * the outgoing bytes, the frame reader and the event list. Events are only collected under the
 * lock; process() hands them to the handlers after releasing it.
 */
#include "game/services/DiscordRpc.hpp"

#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "engine/util/value.hpp"
#include "game/services/IpcPayloads.hpp"

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace {

// Per call of process(): a peer that never stops talking must not keep the caller.
constexpr size_t readBudget = 256 * 1024;
// Unsent bytes beyond this mean the client has stopped reading.
constexpr size_t sendBacklogLimit = 256 * 1024;

// The counter is shared by all connections of the process, so "1", "2", "3" and so on are not
// handed out twice, whichever thread asks.
std::string nextNonce() {
    static std::atomic<uint64_t> counter{0};
    return std::to_string(++counter);
}

} // namespace

void DiscordRpc::start(DiscordRpcOptions options) {
    std::lock_guard lock(mutex_);
    // Leftovers of an earlier connection go, but a presence queued before this call stays and is
    // sent once the client is ready.
    socket_.close();
    reader_.clear();
    outgoing_.clear();
    events_.clear();
    link_ = Link::Closed;
    options_ = std::move(options);
    if (options_.socketFolder.empty()) {
        options_.socketFolder = discordSocketFolder();
    }
    delay_ = options_.reconnectShortest;
    nextAttempt_ = {};
    started_ = true;
}

void DiscordRpc::process() {
    std::vector<Event> events;
    DiscordEventHandlers handlers;
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            return;
        }
        const auto now = Clock::now();
        connectIfDue(now);
        readIncoming(now);
        // Waits for an empty buffer, so while older bytes are stuck a newer presence replaces the
        // queued one instead of piling up behind it.
        if (link_ == Link::Ready && queued_ && outgoing_.empty()) {
            outgoing_ = encodeIpcFrame(IpcOpcode::Frame,
                                       setActivityPayload(*queued_, ::getpid(), nextNonce()));
            queued_.reset();
        }
        flushOutgoing(now);
        // Taking the events and a copy of the handlers lets them run unlocked: a ready handler
        // that calls presence() would otherwise deadlock on this mutex.
        events.swap(events_);
        handlers = options_.handlers;
    }
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Kind::Ready:
            if (handlers.ready) {
                handlers.ready();
            }
            break;
        case Event::Kind::Disconnected:
            if (handlers.disconnected) {
                handlers.disconnected(event.code, event.message);
            }
            break;
        case Event::Kind::Errored:
            if (handlers.errored) {
                handlers.errored(event.code, event.message);
            }
            break;
        }
    }
}

void DiscordRpc::presence(const DiscordPresence& record) {
    std::lock_guard lock(mutex_);
    queued_ = record;
}

void DiscordRpc::shutdown() {
    std::lock_guard lock(mutex_);
    // A goodbye after a half-sent frame would garble it, so then the socket just closes.
    if (link_ != Link::Closed && outgoing_.empty()) {
        socket_.write(encodeIpcFrame(IpcOpcode::Close, "{}"));
    }
    socket_.close();
    reader_.clear();
    outgoing_.clear();
    events_.clear();
    queued_.reset();
    link_ = Link::Closed;
    options_ = {};
    started_ = false;
}

bool DiscordRpc::ready() const {
    std::lock_guard lock(mutex_);
    return link_ == Link::Ready;
}

void DiscordRpc::connectIfDue(Clock::time_point now) {
    // A link that is already open passes through here untouched, so process() can call this on
    // each pass.
    if (link_ != Link::Closed || now < nextAttempt_) {
        return;
    }
    if (!socket_.connect(options_.socketFolder)) {
        nextAttempt_ = now + delay_;
        // With the default options the waits run 500 ms, 1 s, 2 s and so on to 32 s, then stay at
        // 60 s. A failed attempt reports no event, as nothing was open.
        delay_ = std::min(delay_ * 2, options_.reconnectLongest);
        return;
    }
    reader_.clear();
    // Assigned, not appended: the handshake has to be the first frame on a new connection, and
    // presence is held back until the reply makes the link ready.
    outgoing_ = encodeIpcFrame(IpcOpcode::Handshake, handshakePayload(options_.clientID));
    link_ = Link::SentHandshake;
}

void DiscordRpc::readIncoming(Clock::time_point now) {
    char chunk[4096];
    // The budget is checked between reads, so a call takes at most 64 full chunks, or slightly
    // over the budget when chunks come in short. What is left waits for the next call.
    for (size_t taken = 0; link_ != Link::Closed && taken < readBudget;) {
        const auto got = socket_.read(chunk, sizeof chunk);
        if (!got) {
            drop(pipeClosed, "Pipe closed", now);
            return;
        }
        // Zero bytes means nothing has arrived for now, unlike the missing result above, which
        // ends the connection.
        if (*got == 0) {
            return;
        }
        taken += *got;
        reader_.append(chunk, *got);
        IpcFrame frame;
        // One read can hold several frames or only part of one. The link is checked again each
        // time because a close frame drops it and empties the reader.
        while (link_ != Link::Closed) {
            const auto status = reader_.next(frame);
            if (status == IpcFrameReader::Status::NeedMore) {
                break;
            }
            if (status == IpcFrameReader::Status::TooLarge) {
                engine::logWarn("Discord: frame too large; closing the connection");
                drop(readCorrupt, "Frame too large", now);
                return;
            }
            if (status == IpcFrameReader::Status::BadOpcode) {
                engine::logWarn("Discord: unknown frame; closing the connection");
                drop(readCorrupt, "Bad ipc frame", now);
                return;
            }
            handle(frame, now);
        }
    }
}

void DiscordRpc::handle(IpcFrame& frame, Clock::time_point now) {
    switch (frame.opcode) {
    case IpcOpcode::Frame:
        handleMessage(frame.payload);
        break;
    case IpcOpcode::Ping:
        // Appended, since the buffer may still hold the unsent tail of an earlier frame; the flush
        // in the same process() call tries to send it.
        outgoing_ += encodeIpcFrame(IpcOpcode::Pong, frame.payload);
        break;
    case IpcOpcode::Pong:
        break;
    case IpcOpcode::Close: {
        // These stand when the payload gives no usable code or message.
        int code = pipeClosed;
        std::string message = "Closed by the client";
        try {
            const engine::Value reason = engine::json::parse(frame.payload);
            if (reason.get("code").isNumber()) {
                code = reason.get("code").toInt();
            }
            if (reason.get("message").isString()) {
                message = reason.get("message").asString();
            }
        } catch (const engine::json::ParseError&) {
            // The close stands; only its reason is lost.
        }
        drop(code, message, now);
        break;
    }
    case IpcOpcode::Handshake:
        drop(readCorrupt, "Bad ipc frame", now);
        break;
    }
}

// A message that cannot be understood is skipped without dropping the link: its frame was cut out
// whole, so the stream is still in step.
void DiscordRpc::handleMessage(const std::string& payload) {
    engine::Value message;
    try {
        message = engine::json::parse(payload);
    } catch (const engine::json::ParseError& error) {
        engine::warnOnce("discord-bad-json",
                         std::string("Discord: ignoring a message that is not JSON: ") +
                             error.what());
        return;
    }
    if (!message.isMap()) {
        engine::warnOnce("discord-bad-message", "Discord: ignoring a message that is no object");
        return;
    }
    const std::string& event = message.get("evt").asString();
    // Counts only as the answer to our handshake; a second READY on an open link changes nothing
    // and raises no event.
    if (event == "READY" && message.get("cmd").asString() == "DISPATCH" &&
        link_ == Link::SentHandshake) {
        link_ = Link::Ready;
        // Reset here and not on connecting, so a peer that accepts and then hangs up before READY
        // still meets growing waits.
        delay_ = options_.reconnectShortest;
        events_.push_back({Event::Kind::Ready, 0, {}});
    } else if (event == "ERROR") {
        const engine::Value& data = message.get("data");
        events_.push_back(
            {Event::Kind::Errored, data.get("code").toInt(), data.get("message").asString()});
    }
}

void DiscordRpc::flushOutgoing(Clock::time_point now) {
    if (link_ == Link::Closed || outgoing_.empty()) {
        return;
    }
    const auto sent = socket_.write(outgoing_);
    if (!sent) {
        drop(pipeClosed, "Pipe closed", now);
        return;
    }
    // A write may take only part: of 100 bytes with 60 sent, the last 40 stay at the front for the
    // next pass.
    outgoing_.erase(0, *sent);
    if (outgoing_.size() > sendBacklogLimit) {
        drop(pipeClosed, "The client stopped reading", now);
    }
}

// Unsent bytes are thrown away because the rest of a cut frame would garble the next connection.
// The event is raised only if the link was open, so one loss is reported once.
void DiscordRpc::drop(int code, const std::string& message, Clock::time_point now) {
    const bool wasOpen = link_ != Link::Closed;
    socket_.close();
    reader_.clear();
    outgoing_.clear();
    link_ = Link::Closed;
    if (wasOpen) {
        events_.push_back({Event::Kind::Disconnected, code, message});
    }
    // The current delay sets this wait and is doubled afterwards for the next one.
    nextAttempt_ = now + delay_;
    delay_ = std::min(delay_ * 2, options_.reconnectLongest);
}
