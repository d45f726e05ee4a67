#pragma once

#include <string>

namespace KiteAudio {

// One file to load into one buffer slot on the background loader.
class CDBufferLoadRequest
{
public:
    CDBufferLoadRequest(std::string filePath, int soundId)
        : _filePath(std::move(filePath))
        , _soundId(soundId)
    {
    }

    const std::string& filePath() const { return _filePath; }
    int soundId() const { return _soundId; }

private:
    std::string _filePath;
    int _soundId;
};

} // namespace KiteAudio
