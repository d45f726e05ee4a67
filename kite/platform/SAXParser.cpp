/*
 * Parses XML into a tinyxml2 document, then walks it with a visitor that passes element starts,
 * ends and text to the delegate. The file overload reads the bytes and hands them to the byte
 * overload, so malformed XML from either source takes one error path. The document is a local
 * there, so the strings the delegate gets die when the parse returns.
 */
#include "kite/platform/SAXParser.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/SAXDelegator.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <vector>

namespace kite {
namespace {

// Turns the walk of a parsed document into delegate calls.
class SAXEventVisitor : public tinyxml2::XMLVisitor
{
public:
    SAXEventVisitor(SAXParser* parser, SAXDelegator* delegator)
        : _parser(parser)
        , _delegator(delegator)
    {
    }

    bool VisitEnter(const tinyxml2::XMLElement& element,
                    const tinyxml2::XMLAttribute* firstAttribute) override
    {
        // An element with x="1" gives x, 1, null; one without attributes still gives an array
        // holding just the null, so the delegate can loop without a check.
        std::vector<const char*> attributes;
        for (const tinyxml2::XMLAttribute* attribute = firstAttribute; attribute;
             attribute = attribute->Next())
        {
            attributes.push_back(attribute->Name());
            attributes.push_back(attribute->Value());
        }
        attributes.push_back(nullptr);
        if (_delegator)
            _delegator->startElement(_parser, element.Name(), attributes.data());
        // True sends the walk on into the children; false would skip them.
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override
    {
        if (_delegator)
            _delegator->endElement(_parser, element.Name());
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override
    {
        const char* value = text.Value();
        // The length counts bytes, not characters: a two-byte UTF-8 letter adds 2.
        if (_delegator)
            _delegator->textHandler(_parser, value, int(std::char_traits<char>::length(value)));
        return true;
    }

private:
    SAXParser* _parser;
    SAXDelegator* _delegator;
};

} // namespace

bool SAXParser::init(const char* /*encoding*/)
{
    return true;
}

bool SAXParser::parse(const char* bytes, size_t length, const std::string& origin)
{
    // Entities are decoded before the delegate sees them, and runs of spaces within text are not
    // collapsed.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Null bytes never reach Parse; they take the failure path below as an empty document.
    const tinyxml2::XMLError error =
        bytes ? document.Parse(bytes, length) : tinyxml2::XML_ERROR_EMPTY_DOCUMENT;
    if (error != tinyxml2::XML_SUCCESS)
    {
        // A half-read document would hand the delegate a silently truncated tree.
        log("SAXParser: %s%s%s at line %d", origin.c_str(), origin.empty() ? "" : ": ",
            tinyxml2::XMLDocument::ErrorIDToName(error), document.ErrorLineNum());
        return false;
    }
    SAXEventVisitor visitor(this, _delegator);
    return document.Accept(&visitor);
}

bool SAXParser::parse(const std::string& filename)
{
    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data data = FileUtils::getInstance()->readDataFromFile(filename, &kind);
    if (data.isNull())
    {
        FileReader::logWhyNoBytes(kind, "SAXParser: cannot read %s", filename.c_str());
        return false;
    }
    return parse(reinterpret_cast<const char*>(data.getBytes()), size_t(data.getSize()), filename);
}

} // namespace kite
