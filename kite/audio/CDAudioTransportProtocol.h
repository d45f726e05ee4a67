#pragma once

namespace KiteAudio {

// Playing controls of one sound; each answers whether it worked.
class CDAudioTransportProtocol
{
public:
    virtual ~CDAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};

} // namespace KiteAudio
