#include "kite/network/WsThreadHelper.h"

#include "kite/network/WebSocket.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/NodeServices.h"

namespace kite::network {

WsThreadHelper::WsThreadHelper()
{
    _scheduler = NodeServices::get().scheduler;
    _scheduler->retain();
    _scheduler->scheduleUpdate(this, 0, false);
}

WsThreadHelper::~WsThreadHelper()
{
    _scheduler->unscheduleUpdate(this);
    _scheduler->release();
    joinThread();
}

void WsThreadHelper::createThread(WebSocket& socket)
{
    _socket = &socket;
    _thread = std::thread([&socket] { socket.runInSubThread(); });
}

void WsThreadHelper::joinThread()
{
    if (_thread.joinable())
        _thread.join();
}

void WsThreadHelper::sendMessageToMainThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _mainThreadQueue.push_back(std::move(message));
}

void WsThreadHelper::sendMessageToSubThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(_subThreadMutex);
    _subThreadQueue.push_back(std::move(message));
}

void WsThreadHelper::update(float)
{
    std::list<WsMessage> arrived;
    {
        std::lock_guard<std::mutex> lock(_mainThreadMutex);
        arrived.swap(_mainThreadQueue);
    }
    // A delegate may close or drop the socket; this helper then outlives the call.
    retain();
    for (WsMessage& message : arrived)
    {
        if (!_delivering)
            break;
        _socket->handleMainThreadMessage(message);
    }
    release();
}

void WsThreadHelper::stopDelivery()
{
    _delivering = false;
    _scheduler->unscheduleUpdate(this);
}

} // namespace kite::network
