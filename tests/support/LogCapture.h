#pragma once

#include "kite/runtime/Log.h"

#include <mutex>
#include <string>

namespace kite {
namespace test {

// Records every log line while it lives, so tests can check what was reported.
class LogCapture : public LogSink
{
public:
    LogCapture() { registerLogSink(this); }
    ~LogCapture() override { unregisterLogSink(this); }

    void write(const char* text) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _text += text;
    }

    std::string text() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _text;
    }

    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

    // How many times the part was logged.
    int count(const std::string& part) const
    {
        const std::string logged = text();
        int found = 0;
        for (size_t at = logged.find(part); at != std::string::npos; at = logged.find(part, at + 1))
            ++found;
        return found;
    }

private:
    mutable std::mutex _mutex;
    std::string _text;
};

} // namespace test
} // namespace kite
