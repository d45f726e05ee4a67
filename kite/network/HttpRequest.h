#pragma once

#include "kite/runtime/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace kite::network {

class HttpClient;
class HttpResponse;

// The older callback form: a method of the target object.
typedef void (kite::Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SELECTOR) (kite::network::SEL_HttpResponse)(&_SELECTOR)

// One HTTP request for HttpClient::sendImmediate: method, URL, headers, body, and what to call with
// the response. Once sent, it belongs to the transfer until its callback has run.
class HttpRequest : public kite::Ref
{
public:
    enum class Type
    {
        GET = 0,
        POST = 1,
        PUT = 2,
        DELETE = 3,
        UNSET = 4,
    };

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { _requestType = type; }
    Type getRequestType() const { return _requestType; }

    void setUrl(const std::string& url) { _url = url; }
    const char* getUrl() const { return _url.c_str(); }

    // Copies the bytes.
    void setRequestData(const char* buffer, size_t length);
    // Null when there is no body.
    char* getRequestData();
    ssize_t getRequestDataSize() const { return static_cast<ssize_t>(_requestData.size()); }

    void setTag(const std::string& tag) { _tag = tag; }
    const char* getTag() const { return _tag.c_str(); }

    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    // One string per field: the name, a colon, the value.
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    void setResponseCallback(const std::function<void(HttpClient*, HttpResponse*)>& callback)
    {
        _callback = callback;
    }
    // The target is retained until the request goes or another target replaces it.
    void setResponseCallback(kite::Ref* target, SEL_HttpResponse selector);

    const std::function<void(HttpClient*, HttpResponse*)>& getCallback() const { return _callback; }
    kite::Ref* getTarget() const { return _target; }
    SEL_HttpResponse getSelector() const { return _selector; }

private:
    Type _requestType = Type::UNSET;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    kite::Ref* _target = nullptr;
    SEL_HttpResponse _selector = nullptr;
    std::function<void(HttpClient*, HttpResponse*)> _callback;
    void* _userData = nullptr;
    std::vector<std::string> _headers;
};

} // namespace kite::network
