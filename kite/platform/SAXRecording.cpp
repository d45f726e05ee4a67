/*
 * Acts as the delegate of its own short-lived parser and stores each event as owned strings, which
 * replay later turns back into delegate calls. The copies are what let the events outlive the
 * parsed document.
 */
#include "kite/platform/SAXRecording.h"

#include "kite/platform/SAXParser.h"

namespace kite {

bool SAXRecording::record(const char* bytes, size_t length, const std::string& origin)
{
    _events.clear();
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(this);
    if (parser.parse(bytes, length, origin))
        return true;
    _events.clear();
    return false;
}

void SAXRecording::replay(SAXDelegator* delegate) const
{
    // Holds pointers into the kept strings and is refilled at each start, so a delegate may use
    // the array only during that call. The delegate must not record into this same object
    // meanwhile, as that would change the list being walked.
    std::vector<const char*> attributes;
    for (const Event& event : _events)
    {
        switch (event.kind)
        {
        case Event::Kind::START:
            attributes.clear();
            for (const std::string& part : event.attributes)
                attributes.push_back(part.c_str());
            attributes.push_back(nullptr);
            delegate->startElement(nullptr, event.text.c_str(), attributes.data());
            break;
        case Event::Kind::END:
            delegate->endElement(nullptr, event.text.c_str());
            break;
        case Event::Kind::TEXT:
            delegate->textHandler(nullptr, event.text.data(), int(event.text.size()));
            break;
        }
    }
}

void SAXRecording::startElement(void* /*context*/, const char* name, const char** attributes)
{
    Event event{Event::Kind::START, name ? name : "", {}};
    // Stops at the null that ends the list, which is not stored; replay adds it again.
    for (const char** part = attributes; part && *part; ++part)
        event.attributes.emplace_back(*part);
    _events.push_back(std::move(event));
}

void SAXRecording::endElement(void* /*context*/, const char* name)
{
    _events.push_back(Event{Event::Kind::END, name ? name : "", {}});
}

void SAXRecording::textHandler(void* /*context*/, const char* text, int length)
{
    // Null or empty text is still kept as an event, with an empty string.
    _events.push_back(
        Event{Event::Kind::TEXT, text && length > 0 ? std::string(text, size_t(length)) : "", {}});
}

} // namespace kite
