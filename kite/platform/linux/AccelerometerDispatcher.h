#pragma once

#include "kite/platform/Device.h"
#include "kite/events/Acceleration.h"

namespace kite {

class EventDispatcher;
class Scheduler;

// Takes accelerometer readings from the installed source on the main thread, every interval (at
// most once a frame) by a per-frame update on the frame loop's scheduler, turns them to the
// interface orientation and dispatches each as an EventAcceleration through the frame loop's event
// dispatcher. The frame layer attaches both when it starts; until then nothing is read.
class AccelerometerDispatcher
{
public:
    static AccelerometerDispatcher& shared();

    // The frame loop's scheduler and dispatcher (nulls when it goes); readings under way move to
    // the new scheduler.
    void attach(Scheduler* scheduler, EventDispatcher* dispatcher);

    void setSource(Device::AccelerometerSource source);
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setInterval(float interval);
    float getInterval() const { return _interval; }
    void setOrientation(Device::InterfaceOrientation orientation) { _orientation = orientation; }

    // The reading as the interface sees it.
    static Acceleration orient(const Acceleration& reading,
                               Device::InterfaceOrientation orientation);

private:
    AccelerometerDispatcher() = default;
    void startReadings();
    void stopReadings();
    void takeReading();

    Device::AccelerometerSource _source;
    bool _enabled = false;
    bool _missingSourceLogged = false;
    float _interval = 0.02f;
    Device::InterfaceOrientation _orientation = Device::InterfaceOrientation::PORTRAIT;
    Scheduler* _frameScheduler = nullptr;
    EventDispatcher* _frameDispatcher = nullptr;
    // Where the update runs, kept alive while it does.
    Scheduler* _scheduler = nullptr;
    double _elapsed = 0;
};

} // namespace kite
