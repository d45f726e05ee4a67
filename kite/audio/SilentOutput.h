#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kite {

// Stands in for a sound card that is not there: a thread that asks for `periodFrames` of mix
// every period, as a card at `sampleRate` would, so sounds start, advance and end in real time
// although nothing hears them. Paused, it asks for nothing and picks up from the resume on. Late,
// it makes up what a card's buffer holds and drops the rest, as a card would (MixPacing).
class SilentOutput
{
public:
    // A card's buffer, in periods: OpenAL Soft's default for a card is three periods (of 1024
    // frames at 44100 Hz, some 70 ms).
    static constexpr int kBufferPeriods = 3;

    // `mix(frames)` is called on the output's own thread, never after the destructor returns.
    SilentOutput(int sampleRate, int periodFrames, std::function<void(int frames)> mix);
    ~SilentOutput();
    SilentOutput(const SilentOutput&) = delete;
    SilentOutput& operator=(const SilentOutput&) = delete;

    void pause();
    void resume();

private:
    void run();

    const int _periodFrames;
    const std::chrono::steady_clock::duration _period;
    const std::function<void(int frames)> _mix;
    bool _paused = false;
    bool _stopping = false;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _thread;
};

} // namespace kite
