#include "kite/network/WsThreadHelper.h"

#include "kite/events/Scheduler.h"
#include "kite/network/WebSocket.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <vector>

namespace kite::network {

WsThreadHelper::WsThreadHelper(WebSocket& socket, Scheduler* scheduler, size_t maxQueuedBytes)
    : _socket(&socket)
    , _scheduler(scheduler)
    , _maxQueuedBytes(maxQueuedBytes)
{
    // Held for the unscheduling, whichever of the two goes first.
    _scheduler->retain();
    _scheduler->scheduleUpdate(this, 0, false);
}

WsThreadHelper::~WsThreadHelper()
{
    stopDelivery();
    joinThread();
    _scheduler->unscheduleUpdate(this);
    _scheduler->release();
}

bool WsThreadHelper::createThread(WebSocket& socket)
{
    _thread = WorkerThreads::start(
        "a WebSocket", _scheduler, [&socket] { wsThreadEntry(socket); },
        [&socket] { socket.wakeWorker(); });
    return _thread != nullptr;
}

void WsThreadHelper::wsThreadEntry(WebSocket& socket)
{
    // Writing to a connection the server has closed fails instead of raising SIGPIPE: this thread
    // keeps the signal blocked for its life.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    socket.startInSubThread();
    while (socket.serviceInSubThread() == 0)
    {
    }
}

void WsThreadHelper::joinThread()
{
    if (_thread)
        _thread->wait();
}

bool WsThreadHelper::sendMessageToMainThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _mainThreadBytes += message.size();
    _mainThreadQueue.push_back(std::move(message));
    _mainThreadCount.store(_mainThreadQueue.size(), std::memory_order_release);
    return _mainThreadBytes > _maxQueuedBytes;
}

bool WsThreadHelper::mainThreadFull() const
{
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    return _mainThreadBytes > _maxQueuedBytes;
}

bool WsThreadHelper::sendMessageToSubThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(_subThreadMutex);
    if (_subThreadBytes + message.size() > _maxQueuedBytes && !_subThreadQueue.empty())
        return false;
    _subThreadBytes += message.size();
    _subThreadQueue.push_back(std::move(message));
    return true;
}

void WsThreadHelper::popSent()
{
    _subThreadBytes -= _subThreadQueue.front().size();
    _subThreadQueue.pop_front();
}

void WsThreadHelper::stopDelivery()
{
    _socket = nullptr;
}

void WsThreadHelper::update(float)
{
    if (_socket == nullptr || _mainThreadCount.load(std::memory_order_acquire) == 0)
        return;
    std::vector<WsMessage> taken;
    bool wasFull = false;
    bool full = false;
    {
        std::lock_guard<std::mutex> lock(_mainThreadMutex);
        taken.reserve(std::min(_mainThreadQueue.size(), kMessagesPerFrame));
        size_t takenBytes = 0;
        auto end = _mainThreadQueue.begin();
        while (end != _mainThreadQueue.end() && taken.size() < kMessagesPerFrame
               && (taken.empty() || takenBytes + end->size() <= kBytesPerFrame))
        {
            takenBytes += end->size();
            taken.push_back(std::move(*end++));
        }
        _mainThreadQueue.erase(_mainThreadQueue.begin(), end);
        _mainThreadCount.store(_mainThreadQueue.size(), std::memory_order_release);
        wasFull = _mainThreadBytes > _maxQueuedBytes;
        _mainThreadBytes -= takenBytes;
        full = _mainThreadBytes > _maxQueuedBytes;
    }
    // A delegate may drop the socket, and with it this helper, which stays until its update
    // returns; the socket's going stops the delivery.
    retain();
    for (WsMessage& message : taken)
    {
        if (_socket == nullptr)
            break;
        _socket->handleMainThreadMessage(&message);
    }
    // A worker that stopped reading reads on.
    if (wasFull && !full && _socket != nullptr)
        _socket->wakeWorker();
    release();
}

} // namespace kite::network
