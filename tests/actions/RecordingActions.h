#pragma once

#include "kite/actions/ActionInstant.h"
#include "kite/actions/ActionInterval.h"
#include "kite/scene/Node.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kite::test {

using Journal = std::vector<std::string>;

// Writes every start, progress and stop it receives into a shared journal ("a start", "a 0.25",
// "a stop"), and counts the recorders alive so a test can see that composites release their children.
// Progress is written to four significant digits, enough to tell the cases apart.
template <class Base>
class Recording : public Base
{
public:
    ~Recording() override { --alive(); }

    static int& alive()
    {
        static int count = 0;
        return count;
    }

    void startWithTarget(Node* target) override
    {
        Base::startWithTarget(target);
        write("start");
    }
    void stop() override
    {
        write("stop");
        Base::stop();
    }
    void update(float time) override
    {
        char progress[32];
        std::snprintf(progress, sizeof progress, "%.4g", time);
        write(progress);
    }

    std::string name;

protected:
    Recording() { ++alive(); }

    void write(const std::string& what) { _journal->push_back(name + " " + what); }

    Journal* _journal = nullptr;
};

// A timed recorder; its reverse is named with a trailing apostrophe.
class RecordingInterval : public Recording<ActionInterval>
{
public:
    static RecordingInterval* create(const std::string& name, float duration, Journal* journal)
    {
        auto* action = new RecordingInterval();
        action->initWithDuration(duration);
        action->name = name;
        action->_journal = journal;
        action->autorelease();
        return action;
    }
    RecordingInterval* clone() const override { return create(name, _duration, _journal); }
    RecordingInterval* reverse() const override { return create(name + "'", _duration, _journal); }
};

// An instant recorder; its reverse is named with a trailing apostrophe.
class RecordingInstant : public Recording<ActionInstant>
{
public:
    static RecordingInstant* create(const std::string& name, Journal* journal)
    {
        auto* action = new RecordingInstant();
        action->name = name;
        action->_journal = journal;
        action->autorelease();
        return action;
    }
    RecordingInstant* clone() const override { return create(name, _journal); }
    RecordingInstant* reverse() const override { return create(name + "'", _journal); }
};

inline int recordersAlive()
{
    return RecordingInterval::alive() + RecordingInstant::alive();
}

} // namespace kite::test
