// Feeds header lines, as libcurl delivers them, through the client's header collector and its
// header text, and that text through the script XMLHttpRequest's header and status-line parser.
#include "kite/network/HttpResponseHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaMinXmlHttpRequest.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kite::network::HttpResponseHeaders headers;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t index = 0; index <= size; ++index)
    {
        if (index == size || data[index] == '\n')
        {
            headers.addLine(text + start, index - start + (index < size ? 1 : 0));
            start = index + 1;
        }
    }
    const std::string headerText = headers.headerText();
    if (headerText.empty() || headerText.back() == '\n')
        std::abort();

    auto* request = new kite::LuaMinXmlHttpRequest();
    size_t lineStart = 0;
    while (lineStart <= headerText.size())
    {
        size_t end = headerText.find('\n', lineStart);
        if (end == std::string::npos)
            end = headerText.size();
        request->_gotHeader(headerText.substr(lineStart, end - lineStart));
        request->_gotHeader(std::string(text, size));
        lineStart = end + 1;
    }
    request->release();
    return 0;
}
