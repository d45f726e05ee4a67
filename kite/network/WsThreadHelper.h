#pragma once

#include "kite/network/WsMessage.h"
#include "kite/platform/WorkerThreads.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace kite {
class Scheduler;
}

namespace kite::network {

class WebSocket;

// Runs one socket's worker thread (one of the engine's WorkerThreads) and carries messages both
// ways. The main thread queues what the worker must send, up to a cap of bytes; the worker hands
// what the main thread must hear to the scheduler's main-thread queue, which delivers it in order
// at the next frame. Received bytes still waiting for the main thread are counted: once they pass
// the cap, the worker stops reading until the main thread has taken them.
class WsThreadHelper
{
public:
    WsThreadHelper(WebSocket& socket, Scheduler* queue, size_t maxQueuedBytes);
    // Stops the delivery and waits for the worker.
    ~WsThreadHelper();
    WsThreadHelper(const WsThreadHelper&) = delete;
    WsThreadHelper& operator=(const WsThreadHelper&) = delete;

    // Starts the worker; false, with a log line, when no thread can be started.
    bool createThread(std::function<void()> work, std::function<void()> wake);
    // Waits for the worker to end; the main thread only.
    void joinThread();

    // The worker's side: queued for the main thread, in order. Whether the received bytes waiting
    // for the main thread now pass the cap, learnt under the same lock.
    bool sendMessageToMainThread(WsMessage message);
    // Whether the received bytes waiting for the main thread passed the cap.
    bool mainThreadFull() const;

    // The main thread's side: false (nothing queued) when the bytes waiting to be sent would pass
    // the cap.
    bool sendMessageToSubThread(WsMessage message);
    // No message is delivered afterwards, even one of the frame being delivered.
    void stopDelivery();

    // The worker takes what it writes from the front of its queue, under the lock, and counts off
    // each message it has written whole.
    std::mutex& subThreadMutex() { return _subThreadMutex; }
    std::deque<WsMessage>& subThreadQueue() { return _subThreadQueue; }
    void popSent();

private:
    struct Delivery;
    // Shared with the functions queued on the main thread, which may run after the socket is gone.
    std::shared_ptr<Delivery> _delivery;
    std::deque<WsMessage> _subThreadQueue;
    size_t _subThreadBytes = 0;
    std::mutex _subThreadMutex;
    size_t _maxQueuedBytes;
    WorkerThreads::Handle _thread;
};

} // namespace kite::network
