#include "kite/network/WsThreadHelper.h"

#include "kite/events/Scheduler.h"
#include "kite/network/WebSocket.h"

namespace kite::network {

namespace {

// A socket's worker needs under 32 KiB of stack, a TLS handshake and a log line included; the
// system's 8 MiB would make a thousand sockets cost 8 GiB of address space.
constexpr size_t kWorkerStackBytes = 256 * 1024;

} // namespace

struct WsThreadHelper::Delivery
{
    std::mutex mutex;
    std::deque<WsMessage> waiting;
    size_t waitingBytes = 0;
    // A delivery is queued on the main thread and has not yet taken the waiting messages.
    bool queued = false;
    // Null once delivery stopped; main thread only.
    WebSocket* socket = nullptr;
    Scheduler* queue = nullptr;
    size_t maxQueuedBytes = 0;

    // On the main thread: every message waiting, in order, while the socket still listens.
    static void deliver(const std::shared_ptr<Delivery>& delivery)
    {
        std::deque<WsMessage> taken;
        {
            std::lock_guard<std::mutex> lock(delivery->mutex);
            taken.swap(delivery->waiting);
            delivery->queued = false;
        }
        size_t takenBytes = 0;
        for (WsMessage& message : taken)
        {
            takenBytes += message.size();
            // A delegate may close or drop the socket meanwhile: the rest is dropped.
            if (delivery->socket != nullptr)
                delivery->socket->handleMainThreadMessage(message);
        }
        bool wasFull = false;
        {
            std::lock_guard<std::mutex> lock(delivery->mutex);
            wasFull = delivery->waitingBytes > delivery->maxQueuedBytes;
            delivery->waitingBytes -= takenBytes;
        }
        // A worker that stopped reading reads on.
        if (wasFull && delivery->socket != nullptr)
            delivery->socket->wakeWorker();
    }
};

WsThreadHelper::WsThreadHelper(WebSocket& socket, Scheduler* queue, size_t maxQueuedBytes)
    : _delivery(std::make_shared<Delivery>())
    , _maxQueuedBytes(maxQueuedBytes)
{
    _delivery->socket = &socket;
    _delivery->queue = queue;
    _delivery->maxQueuedBytes = maxQueuedBytes;
}

WsThreadHelper::~WsThreadHelper()
{
    stopDelivery();
    joinThread();
}

bool WsThreadHelper::createThread(std::function<void()> work, std::function<void()> wake)
{
    _thread = WorkerThreads::start("a WebSocket", _delivery->queue, std::move(work),
                                   std::move(wake), kWorkerStackBytes);
    return _thread != nullptr;
}

void WsThreadHelper::joinThread()
{
    if (_thread)
        _thread->wait();
}

bool WsThreadHelper::sendMessageToMainThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(_delivery->mutex);
    _delivery->waitingBytes += message.size();
    _delivery->waiting.push_back(std::move(message));
    if (!_delivery->queued)
    {
        _delivery->queued = true;
        _delivery->queue->performFunctionInMainThread(
            [delivery = _delivery] { Delivery::deliver(delivery); });
    }
    return _delivery->waitingBytes > _maxQueuedBytes;
}

bool WsThreadHelper::mainThreadFull() const
{
    std::lock_guard<std::mutex> lock(_delivery->mutex);
    return _delivery->waitingBytes > _maxQueuedBytes;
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
    _delivery->socket = nullptr;
}

} // namespace kite::network
