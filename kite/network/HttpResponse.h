#pragma once

#include "kite/network/HttpRequest.h"
#include "kite/runtime/Ref.h"

#include <string>
#include <vector>

namespace kite::network {

// What came back for one HttpRequest, which it keeps alive. `succeed` means a response arrived,
// whatever its status; on a failed connection the code is -1 and the error buffer says why.
class HttpResponse : public kite::Ref
{
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    std::vector<char>* getResponseData() { return &_responseData; }
    // The status line and the header fields, lines split by "\n", no trailing newline.
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    long getResponseCode() const { return _responseCode; }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    void setErrorBuffer(const std::string& text) { _errorBuffer = text; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    long _responseCode = 0;
    std::string _errorBuffer;
};

} // namespace kite::network
