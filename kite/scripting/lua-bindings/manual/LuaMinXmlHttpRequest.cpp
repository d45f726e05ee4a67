#include "kite/scripting/lua-bindings/manual/LuaMinXmlHttpRequest.h"

#include "kite/network/HttpClient.h"
#include "kite/platform/HttpFieldText.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include <memory>
#include <sstream>

namespace kite {

using network::HttpRequest;

namespace {

HttpRequest::Type requestType(const std::string& method)
{
    if (method == "post" || method == "POST")
        return HttpRequest::Type::POST;
    if (method == "get" || method == "GET")
        return HttpRequest::Type::GET;
    if (method == "put" || method == "PUT")
        return HttpRequest::Type::PUT;
    if (method == "delete" || method == "DELETE")
        return HttpRequest::Type::DELETE;
    return HttpRequest::Type::UNSET;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size()
           && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

LuaMinXmlHttpRequest::LuaMinXmlHttpRequest()
    : _httpRequest(new HttpRequest())
{
}

LuaMinXmlHttpRequest::~LuaMinXmlHttpRequest()
{
    _httpRequest->release();
}

void LuaMinXmlHttpRequest::open(const std::string& method, const std::string& url, bool async)
{
    if (!network::HttpFieldText::isToken(method))
    {
        log("XMLHttpRequest: the method \"%s\" is not an HTTP token; open is refused",
            network::HttpFieldText::isValue(method) ? method.c_str() : "(with a line break)");
        return;
    }
    _url = url;
    _method = method;
    _readyState = 1;
    _isAsync = async;
    if (_url.size() > 5 && endsWith(_url, ".json"))
        _responseType = static_cast<int>(ResponseType::JSON);
    _httpRequest->setRequestType(requestType(method));
    _httpRequest->setUrl(url);
    _status = 0;
    _isAborted = false;
    ++_transferSerial;
}

void LuaMinXmlHttpRequest::send(const std::string* body)
{
    _responseHeaders.clear();
    _errorFlag = false;
    _requestBody.clear();
    if (body != nullptr && !body->empty()
        && (_method == "post" || _method == "POST" || _method == "put" || _method == "PUT"))
        _requestBody = *body;
    _setHttpRequestHeader();
    _sendRequest();
}

void LuaMinXmlHttpRequest::abort()
{
    _isAborted = true;
    _readyState = 0;
    ++_transferSerial;
}

void LuaMinXmlHttpRequest::setRequestHeader(const std::string& field, const std::string& value)
{
    if (!network::HttpFieldText::isToken(field) || !network::HttpFieldText::isValue(value))
    {
        log("XMLHttpRequest: a request header with a line break, a zero byte or a name that is "
            "not a token is refused");
        return;
    }
    auto found = _requestHeaders.find(field);
    if (found != _requestHeaders.end())
        found->second += "," + value;
    else
        _requestHeaders[field] = value;
}

void LuaMinXmlHttpRequest::_setHttpRequestHeader()
{
    if (_requestHeaders.empty())
        return;
    std::vector<std::string> headers;
    for (const auto& [name, value] : _requestHeaders)
        headers.push_back(name + ": " + value);
    _httpRequest->setHeaders(headers);
}

void LuaMinXmlHttpRequest::_sendRequest()
{
    // The request in flight belongs to its transfer: this send gets a copy of its own, and the
    // next open writes into that copy, never into what a request thread reads.
    auto* request = new HttpRequest();
    request->setRequestType(_httpRequest->getRequestType());
    request->setUrl(_httpRequest->getUrl());
    request->setHeaders(_httpRequest->getHeaders());
    request->setRequestData(_requestBody.data(), _requestBody.size());
    const unsigned int serial = ++_transferSerial;
    // Lives until its response has been handled, even when the script keeps no reference: the
    // hold goes with the callback, also when the client lets the request go unanswered.
    auto hold = std::make_shared<RefGuard>(this);
    request->setResponseCallback(
        [this, serial, hold](network::HttpClient*, network::HttpResponse* response) {
            if (serial == _transferSerial && !_isAborted)
                handleResponse(response);
        });
    hold.reset();
    network::HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

void LuaMinXmlHttpRequest::handleResponse(network::HttpResponse* response)
{
    if (response->isSucceed())
    {
        const std::vector<char>& header = *response->getResponseHeader();
        std::istringstream lines(std::string(header.begin(), header.end()));
        std::string line;
        while (std::getline(lines, line))
            _gotHeader(line);
        // Every success status is a done transfer, not only 200.
        const long code = response->getResponseCode();
        if (code >= 200 && code <= 299)
        {
            _readyState = 4;
            _status = static_cast<int>(code);
            // Taken over, not copied: a body may be as large as the client's limit.
            _data.swap(*response->getResponseData());
        }
        else
        {
            _status = 0;
        }
    }
    else
    {
        _errorFlag = true;
        _status = 0;
        _statusText.clear();
    }
    const int handler = ScriptHandlerMgr::getInstance()->getObjectHandler(
        this, ScriptHandlerType::XMLHTTPREQUEST_READY_STATE_CHANGE);
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (handler != 0 && engine != nullptr)
    {
        CommonScriptData data(handler, "");
        ScriptEngineEvent event{ScriptEventKind::COMMON, &data};
        engine->sendEvent(&event);
    }
}

void LuaMinXmlHttpRequest::_gotHeader(const std::string& line)
{
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
    {
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value.back() == '\n')
            value.pop_back();
        _responseHeaders[line.substr(0, colon)] = value;
        return;
    }
    // The status line: the text after the protocol word, code and reason.
    std::istringstream words(line);
    std::string word;
    while (std::getline(words, word, ' '))
    {
        if (word.find("HTTP") == std::string::npos)
            continue;
        std::string code;
        std::getline(words, code, ' ');
        std::string rest;
        std::getline(words, rest, '\n');
        _statusText = code + " " + rest;
        return;
    }
}

} // namespace kite
