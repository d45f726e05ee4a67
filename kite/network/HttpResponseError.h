#pragma once

#include <string>

namespace kite::network {

// What went wrong with a response that arrived: the domain the code belongs to, the code itself
// and a description for people.
struct HttpResponseError
{
    std::string domain;
    long code = 0;
    std::string localizedDescription;
};

} // namespace kite::network
