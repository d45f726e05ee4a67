#include "kite/audio/SilentOutput.h"

#include "kite/audio/MixPacing.h"

namespace kite {

SilentOutput::SilentOutput(int sampleRate, int periodFrames, std::function<void(int frames)> mix)
    : _periodFrames(periodFrames)
    , _period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(double(periodFrames) / sampleRate)))
    , _mix(std::move(mix))
    , _thread(&SilentOutput::run, this)
{
}

SilentOutput::~SilentOutput()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SilentOutput::pause()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _paused = true;
}

void SilentOutput::resume()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _paused = false;
    }
    _wake.notify_all();
}

void SilentOutput::run()
{
    std::unique_lock<std::mutex> lock(_mutex);
    MixPacing pacing(_period, kBufferPeriods, std::chrono::steady_clock::now());
    while (!_stopping)
    {
        if (_paused)
        {
            _wake.wait(lock, [this] { return _stopping || !_paused; });
            // A card paused mixes nothing meanwhile: the pause is not made up for.
            pacing.restart(std::chrono::steady_clock::now());
            continue;
        }
        // A late thread (a busy machine, a stall) mixes what the card's buffer has room for at
        // once, and no more.
        if (pacing.takeDuePeriod(std::chrono::steady_clock::now()))
        {
            lock.unlock();
            _mix(_periodFrames);
            lock.lock();
            continue;
        }
        _wake.wait_until(lock, pacing.nextDue());
    }
}

} // namespace kite
