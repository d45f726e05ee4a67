/*
 * Copies the body bytes and holds one reference to the callback target until destruction.
 */
#include "kite/network/HttpRequest.h"

namespace kite::network {

HttpRequest::~HttpRequest()
{
    if (_target)
        _target->release();
}

void HttpRequest::setRequestData(const char* buffer, size_t length)
{
    _requestData.assign(buffer, buffer + length);
}

char* HttpRequest::getRequestData()
{
    return _requestData.empty() ? nullptr : _requestData.data();
}

void HttpRequest::setResponseCallback(kite::Ref* target, SEL_HttpResponse selector)
{
    // Retained before the old one is released, so setting the same target again cannot destroy it.
    if (target)
        target->retain();
    if (_target)
        _target->release();
    _target = target;
    _selector = selector;
}

} // namespace kite::network
