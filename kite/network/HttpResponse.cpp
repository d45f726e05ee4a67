/*
 * Holds one reference to its request from construction to destruction; a null request is accepted.
 */
#include "kite/network/HttpResponse.h"

namespace kite::network {

HttpResponse::HttpResponse(HttpRequest* request)
    : _request(request)
{
    if (_request)
        _request->retain();
}

HttpResponse::~HttpResponse()
{
    if (_request)
        _request->release();
}

} // namespace kite::network
