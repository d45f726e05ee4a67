#pragma once

namespace kite {

// The debug console: a TCP server scripts start on a port of their choice.
class Console
{
public:
    Console() = default;
};

} // namespace kite
