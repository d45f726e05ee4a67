#pragma once

namespace kite {
namespace extra {

class HTTPRequest;

// A native owner of a request, told on the main thread how it ended.
class HTTPRequestDelegate
{
public:
    virtual void requestFinished(HTTPRequest* request) {}
    virtual void requestFailed(HTTPRequest* request) {}

protected:
    ~HTTPRequestDelegate() = default;
};

} // namespace extra
} // namespace kite
