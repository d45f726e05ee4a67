#pragma once

#include <string>

namespace kite {

// Nodes that show a text which callers can replace (labels, menu items' labels).
class LabelProtocol
{
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace kite
