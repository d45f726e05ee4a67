#pragma once

namespace kite {

class SAXParser;

// Receives the events of an XML document walked by SAXParser. The strings belong to the document
// and live only until SAXParser::parse returns.
class SAXDelegator
{
public:
    virtual ~SAXDelegator() = default;
    // `attributes` holds name, value, name, value, ... in document order, ended by a null pointer.
    virtual void startElement(void* context, const char* name, const char** attributes) = 0;
    virtual void endElement(void* context, const char* name) = 0;
    // `length` is the text's size in bytes.
    virtual void textHandler(void* context, const char* text, int length) = 0;
};

} // namespace kite
