/*
 * Runs a per-frame update that adds up frame time and, once the interval has passed, reads the
 * source, turns the reading and dispatches it. Enabling, a new interval and a new attachment all
 * restart that update through startReadings. The attached scheduler is only remembered, while the
 * one the update runs on is also retained until stopReadings.
 */
#include "kite/platform/linux/AccelerometerDispatcher.h"

#include "kite/events/EventAcceleration.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

namespace kite {
namespace {

// Frame deltas are floats: five deltas of 0.01 s add up to a hair under 0.05 s. A reading is due
// when the time since the last one falls short of the interval by no more than this.
const double kIntervalTolerance = 1e-4;

} // namespace

AccelerometerDispatcher& AccelerometerDispatcher::shared()
{
    static AccelerometerDispatcher dispatcher;
    return dispatcher;
}

void AccelerometerDispatcher::setSource(Device::AccelerometerSource source)
{
    _source = std::move(source);
    // A new source, or its removal, allows the missing-source line to be logged once more.
    _missingSourceLogged = false;
}

void AccelerometerDispatcher::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled)
    {
        stopReadings();
        return;
    }
    if (!_source && !_missingSourceLogged)
    {
        _missingSourceLogged = true;
        log("Device: this machine has no accelerometer and no reading source is set; no "
            "acceleration events will come");
    }
    // Readings start even without a source, because takeReading checks for one each time; a source
    // set later takes effect without enabling again.
    startReadings();
}

void AccelerometerDispatcher::setInterval(float interval)
{
    _interval = interval;
    if (_enabled)
        startReadings();
}

void AccelerometerDispatcher::attach(Scheduler* scheduler, EventDispatcher* dispatcher)
{
    _frameScheduler = scheduler;
    _frameDispatcher = dispatcher;
    if (_enabled)
        startReadings();
    else
        stopReadings();
}

void AccelerometerDispatcher::startReadings()
{
    // Stopping first keeps a second update from being scheduled and lets go of the former
    // scheduler, also when the new one is null.
    stopReadings();
    if (!_frameScheduler)
        return;
    _scheduler = _frameScheduler;
    _scheduler->retain();
    _elapsed = 0;
    _scheduler->schedulePerFrame(
        [this](float dt) {
            _elapsed += dt;
            // With an interval of 0.05 and frames of 0.01, the fifth sum is about 0.049999999;
            // without the tolerance the reading would slip to the sixth frame.
            if (_elapsed + kIntervalTolerance < _interval)
                return;
            // Time beyond the interval is dropped, so a long frame gives one reading and no burst
            // to catch up.
            _elapsed = 0;
            takeReading();
        },
        this, 0, false);
}

void AccelerometerDispatcher::stopReadings()
{
    if (!_scheduler)
        return;
    // Unscheduling must come before the release, which may drop the last reference to the
    // scheduler.
    _scheduler->unscheduleUpdate(this);
    _scheduler->release();
    _scheduler = nullptr;
}

void AccelerometerDispatcher::takeReading()
{
    if (!_source || !_frameDispatcher)
        return;
    // The event lives on the stack and is gone once dispatching returns.
    EventAcceleration event(orient(_source(), _orientation));
    _frameDispatcher->dispatchEvent(&event);
}

Acceleration AccelerometerDispatcher::orient(const Acceleration& reading,
                                             Device::InterfaceOrientation orientation)
{
    // Starting from a copy carries over whatever the turn leaves alone, and reading from the
    // original avoids using an x already overwritten. For x 0.2 and y 0.5, LANDSCAPE_RIGHT gives
    // -0.5 and 0.2, LANDSCAPE_LEFT 0.5 and -0.2.
    Acceleration turned = reading;
    switch (orientation)
    {
    case Device::InterfaceOrientation::PORTRAIT_UPSIDE_DOWN:
        turned.x = -reading.x;
        turned.y = -reading.y;
        break;
    case Device::InterfaceOrientation::LANDSCAPE_RIGHT:
        turned.x = -reading.y;
        turned.y = reading.x;
        break;
    case Device::InterfaceOrientation::LANDSCAPE_LEFT:
        turned.x = reading.y;
        turned.y = -reading.x;
        break;
    default:
        break;
    }
    return turned;
}

} // namespace kite
