#pragma once

#include "kite/network/WsMessage.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Ref.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace kite {
class Scheduler;
}

namespace kite::network {

class WebSocket;

// Runs one socket's worker thread (one of the engine's WorkerThreads) and carries messages both
// ways. The main thread queues what the worker must send, up to a cap of bytes. The worker queues
// what the main thread must hear, the messages of one service in one go, and the helper's per-frame
// update (on the scheduler, priority 0, never paused) hands it to the socket in order. A frame
// takes at most what was waiting when its update began, and of that at most kMessagesPerFrame
// messages of at most kBytesPerFrame bytes together (or one longer message alone), so that no
// server can hold a frame; the rest waits for the next frames.
// Received bytes still waiting are counted: once they pass the cap, the worker stops reading until
// the frames have taken them.
class WsThreadHelper : public Ref
{
public:
    // Enough for a burst of small messages to reach a script in the frame it arrives, few enough
    // that a frame's handlers stay within a frame's time.
    static constexpr size_t kMessagesPerFrame = 4096;
    static constexpr size_t kBytesPerFrame = 4u << 20;

    // Scheduled on `scheduler` at once; the socket outlives the helper's deliveries.
    WsThreadHelper(WebSocket& socket, Scheduler* scheduler, size_t maxQueuedBytes);
    // Unschedules the update and waits for the worker.
    ~WsThreadHelper() override;
    WsThreadHelper(const WsThreadHelper&) = delete;
    WsThreadHelper& operator=(const WsThreadHelper&) = delete;

    // Starts the worker; false, with a log line, when no thread can be started.
    bool createThread(WebSocket& socket);
    // Waits for the worker to end; the main thread only.
    void joinThread();

    // The worker's side: queued for the main thread, in order, after what is held. Whether the
    // received bytes waiting for the main thread now pass the cap, learnt under the same lock.
    bool sendMessageToMainThread(WsMessage message);
    // The worker's side: held back with the others of this service, so that a burst crosses to
    // the main thread under one lock a service rather than one a message. Handed over by
    // handOverToMainThread, by the next sendMessageToMainThread, or at once when what is held
    // could take the bytes waiting past the cap. Whether they now pass it: false while held.
    bool holdForMainThread(WsMessage message);
    // Hands over what is held; whether the bytes waiting now pass the cap (false when nothing was
    // held).
    bool handOverToMainThread();
    // Whether the received bytes waiting for the main thread passed the cap.
    bool mainThreadFull() const;

    // The main thread's side: false (nothing queued) when the bytes waiting to be sent would pass
    // the cap.
    bool sendMessageToSubThread(WsMessage message);
    // No message is delivered afterwards, even one of the frame being delivered.
    void stopDelivery();

    // Hands the socket this frame's share of what waits for it.
    virtual void update(float dt);

    // The worker takes what it writes from the front of its queue, under the lock, and counts off
    // each message it has written whole.
    std::mutex& subThreadMutex() { return _subThreadMutex; }
    std::deque<WsMessage>& subThreadQueue() { return _subThreadQueue; }
    void popSent();

private:
    // The worker thread's whole life.
    static void wsThreadEntry(WebSocket& socket);
    // Keeps a message for the next hand-over. Worker thread.
    void hold(WsMessage message);
    // Whether the messages waiting for the main thread pass the cap; under _mainThreadMutex.
    bool passesCap() const { return _mainThreadBytes > _maxQueuedBytes; }

    // The socket delivered to; null once delivery stopped. Main thread only.
    WebSocket* _socket;
    Scheduler* _scheduler;
    size_t _maxQueuedBytes;

    mutable std::mutex _mainThreadMutex;
    std::deque<WsMessage> _mainThreadQueue;
    size_t _mainThreadBytes = 0;
    // Read without the lock, each frame, to skip a frame with nothing to deliver.
    std::atomic<size_t> _mainThreadCount{0};

    // The worker's: held messages, their bytes, and the bytes waiting as the last hand-over left
    // them, which only the main thread lowers meanwhile.
    std::vector<WsMessage> _held;
    size_t _heldBytes = 0;
    size_t _waitingAfterHandOver = 0;

    std::mutex _subThreadMutex;
    std::deque<WsMessage> _subThreadQueue;
    size_t _subThreadBytes = 0;

    WorkerThreads::Handle _thread;
};

} // namespace kite::network
