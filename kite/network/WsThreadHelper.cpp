#include "kite/network/WsThreadHelper.h"

#include "kite/events/Scheduler.h"
#include "kite/network/WebSocket.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kite::network {

namespace {

// Room kept for the messages of a service once handed over: a burst of short messages reuses it.
constexpr size_t kHeldKept = 256;

} // namespace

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
        [&socket] { socket.wakeWorker(); }, WorkerThreads::kNetworkStackBytes);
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

void WsThreadHelper::hold(WsMessage message)
{
    _heldBytes += message.size();
    _held.push_back(std::move(message));
}

bool WsThreadHelper::sendMessageToMainThread(WsMessage message)
{
    hold(std::move(message));
    return handOverToMainThread();
}

bool WsThreadHelper::holdForMainThread(WsMessage message)
{
    hold(std::move(message));
    if (_waitingAfterHandOver + _heldBytes <= _maxQueuedBytes)
        return false;
    return handOverToMainThread();
}

bool WsThreadHelper::handOverToMainThread()
{
    if (_held.empty())
        return false;
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    // Room is made at the back before any message moves: without it, nothing has moved.
    _mainThreadQueue.insert(_mainThreadQueue.end(), std::make_move_iterator(_held.begin()),
                            std::make_move_iterator(_held.end()));
    _held.clear();
    // A flood of tiny messages must not leave every socket holding room for one.
    if (_held.capacity() > kHeldKept)
        _held.shrink_to_fit();
    _mainThreadBytes += _heldBytes;
    _heldBytes = 0;
    _waitingAfterHandOver = _mainThreadBytes;
    _mainThreadCount.store(_mainThreadQueue.size(), std::memory_order_release);
    return passesCap();
}

bool WsThreadHelper::mainThreadFull() const
{
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    return passesCap();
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
        wasFull = passesCap();
        _mainThreadBytes -= takenBytes;
        full = passesCap();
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
