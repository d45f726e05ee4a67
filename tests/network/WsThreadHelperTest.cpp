#include "kite/network/WsThreadHelper.h"

#include "kite/events/Scheduler.h"
#include "kite/network/WebSocket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kite::network {
namespace {

// A socket that only counts what its helper hands it, message by message.
class CountingSocket : public WebSocket
{
public:
    void handleMainThreadMessage(WsMessage* message) override
    {
        heard.emplace_back(message->data.bytes, message->data.len);
        if (onEach)
            onEach();
    }

    std::vector<std::string> heard;
    std::function<void()> onEach;
};

WsMessage received(const std::string& text)
{
    return WsMessage::withCopy(WsMessage::RECEIVED, text.data(), text.size(), false);
}

// Each frame hands over at most its share of what waited when it began: a burst of many small
// messages, of large ones and of ones each over the frame's bytes spreads over frames, whole and
// in order, and a message queued while a frame delivers waits for the next.
TEST(WsThreadHelperTest, AFrameHandsOverAtMostItsShareOfWhatWaited)
{
    constexpr size_t kMany = WsThreadHelper::kMessagesPerFrame;
    struct Case
    {
        size_t size;
        size_t count;
        std::vector<size_t> perFrame;
    };
    const Case cases[] = {
        {1, 2 * kMany + 5, {kMany, kMany, 6}},
        // Three fit the frame's bytes with their entries, a fourth would not.
        {1 << 20, 5, {3, 3}},
        {5 << 20, 2, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        Scheduler* scheduler = new Scheduler();
        CountingSocket socket;
        auto* helper = new WsThreadHelper(socket, scheduler, size_t(1) << 40);
        std::vector<std::string> sent;
        for (size_t i = 0; i < c.count; ++i)
        {
            sent.push_back(std::to_string(i) + std::string(c.size, 'm'));
            helper->sendMessageToMainThread(received(sent.back()));
        }
        // Queued while the first frame delivers, as by a worker meanwhile.
        socket.onEach = [&] {
            if (socket.heard.size() == 1)
            {
                sent.push_back("late");
                helper->sendMessageToMainThread(received(sent.back()));
            }
        };
        std::vector<size_t> perFrame;
        for (size_t before = 0; socket.heard.size() < sent.size() && perFrame.size() < 10;)
        {
            scheduler->update(1.0f / 60);
            perFrame.push_back(socket.heard.size() - before);
            before = socket.heard.size();
        }
        EXPECT_EQ(perFrame, c.perFrame);
        EXPECT_EQ(socket.heard, sent);
        helper->release();
        scheduler->release();
    }
}

} // namespace
} // namespace kite::network
