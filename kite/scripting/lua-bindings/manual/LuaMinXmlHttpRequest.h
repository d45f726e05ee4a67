#pragma once

#include "kite/runtime/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace kite {

namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace network

// The native side of the script class "kt.XMLHttpRequest": a request a script opens, fills and
// sends, whose response is parsed and handed to the script's ready-state handler on the main
// thread. Each send is a request of its own; a response that a later open, send or abort has
// replaced is dropped. A request in flight holds the object; when the client lets the request go
// unanswered (at the game's end), the hold goes with it. Main thread only.
class LuaMinXmlHttpRequest : public Ref
{
public:
    enum class ResponseType
    {
        STRING = 0,
        ARRAY_BUFFER = 1,
        BLOB = 2,
        DOCUMENT = 3,
        JSON = 4,
    };

    LuaMinXmlHttpRequest();
    ~LuaMinXmlHttpRequest() override;

    // async is stored only: every transfer is asynchronous. A method that is not an HTTP token is
    // refused with a log line, and nothing changes.
    void open(const std::string& method, const std::string& url, bool async);
    // The body is sent for POST and PUT only; an empty one is no body.
    void send(const std::string* body);
    void abort();

    // A field set twice is sent once, its values joined by ",". A name that is not an HTTP token,
    // or a value with CR, LF or NUL, is refused with a log line.
    void setRequestHeader(const std::string& field, const std::string& value);
    std::map<std::string, std::string> getHttpHeaders() const { return _responseHeaders; }
    // One response header line, or the status line.
    void _gotHeader(const std::string& line);
    void _setHttpRequestHeader();
    void _sendRequest();

    const std::string& getUrl() const { return _url; }
    const std::string& getMethod() const { return _method; }
    // The response body, zero bytes included.
    const std::vector<char>& getData() const { return _data; }
    size_t getDataSize() const { return _data.size(); }
    int getReadyState() const { return _readyState; }
    int getStatus() const { return _status; }
    const std::string& getStatusText() const { return _statusText; }
    int getResponseType() const { return _responseType; }
    void setResponseType(int type) { _responseType = type; }
    unsigned int getTimeout() const { return _timeout; }
    void setTimeout(unsigned int timeout) { _timeout = timeout; }
    bool isAsync() const { return _isAsync; }
    bool getWithCredentials() const { return _withCredentials; }
    void setWithCredentials(bool withCredentials) { _withCredentials = withCredentials; }
    bool hasError() const { return _errorFlag; }
    bool isAborted() const { return _isAborted; }

private:
    void handleResponse(network::HttpResponse* response);

    std::string _url;
    std::string _method;
    std::vector<char> _data;
    int _readyState = 0;
    int _status = 0;
    std::string _statusText;
    int _responseType = 0;
    unsigned int _timeout = 0;
    bool _isAsync = false;
    bool _withCredentials = true;
    std::map<std::string, std::string> _responseHeaders;
    std::map<std::string, std::string> _requestHeaders;
    // What the next send hands the client: its own request each time.
    network::HttpRequest* _httpRequest;
    std::string _requestBody;
    bool _errorFlag = false;
    bool _isAborted = false;
    // Which send's response is awaited; open, send and abort move it on.
    unsigned int _transferSerial = 0;
};

} // namespace kite
