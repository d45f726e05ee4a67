#pragma once

#include "kite/platform/SAXDelegator.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kite {

// The events of one XML document, parsed once and kept, so that a document wanted many times (a
// tileset file that many tilesets of a map name) is handed to a delegate again without reading or
// parsing it anew.
class SAXRecording : public SAXDelegator
{
public:
    // Parses exactly `length` bytes and keeps their events in place of any kept before. False, with
    // the parser's log line (naming `origin`, the file they came from) and nothing kept, when the
    // bytes are not a well-formed document.
    bool record(const char* bytes, size_t length, const std::string& origin = std::string());
    // Plays the kept events to the delegate in document order, as a parse would, with a null
    // context.
    void replay(SAXDelegator* delegate) const;

    void startElement(void* context, const char* name, const char** attributes) override;
    void endElement(void* context, const char* name) override;
    void textHandler(void* context, const char* text, int length) override;

private:
    struct Event
    {
        enum class Kind
        {
            START,
            END,
            TEXT,
        };
        Kind kind;
        // The element's name, or the text.
        std::string text;
        // Name, value, name, value, ... for a start.
        std::vector<std::string> attributes;
    };
    std::vector<Event> _events;
};

} // namespace kite
