#pragma once

#include "kite/network/WsMessage.h"
#include "kite/runtime/Ref.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace kite {
class Scheduler;
}

namespace kite::network {

class WebSocket;

// Runs one socket's worker thread and carries messages both ways: the worker queues what the
// main thread must hear, and every frame the main thread takes all of it over, in order.
class WsThreadHelper : public Ref
{
public:
    WsThreadHelper();
    ~WsThreadHelper() override;

    void createThread(WebSocket& socket);
    // Waits for the worker to end; the main thread only.
    void joinThread();

    void sendMessageToMainThread(WsMessage message);
    void sendMessageToSubThread(WsMessage message);

    // Delivers every message queued when the frame starts, unless delivery was stopped.
    void update(float dt);
    // No message is delivered afterwards, even one of the frame being delivered.
    void stopDelivery();

    // The worker takes what it writes from the front of its queue, under the lock.
    std::mutex& subThreadMutex() { return _subThreadMutex; }
    std::list<WsMessage>& subThreadQueue() { return _subThreadQueue; }

private:
    std::list<WsMessage> _mainThreadQueue;
    std::list<WsMessage> _subThreadQueue;
    std::mutex _mainThreadMutex;
    std::mutex _subThreadMutex;
    std::thread _thread;
    WebSocket* _socket = nullptr;
    // Retained so that a frame loop torn down first is never reached through a freed pointer.
    Scheduler* _scheduler = nullptr;
    bool _delivering = true;
};

} // namespace kite::network
