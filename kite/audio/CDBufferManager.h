#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KiteAudio {

class CDSoundEngine;

constexpr int CD_NO_BUFFER_ID = -1;

// Maps effect files to sound-engine buffer ids: small dense integers from 0, the last freed reused first.
class CDBufferManager
{
public:
    explicit CDBufferManager(std::shared_ptr<CDSoundEngine> soundEngine);

    // The file's buffer id, loading the file when `create` is set; CD_NO_BUFFER_ID when it has none.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    std::unordered_map<std::string, int> _loadedBuffers;
    std::vector<int> _freedBuffers;
    std::shared_ptr<CDSoundEngine> _soundEngine;
    int _nextBufferId = 0;
};

} // namespace KiteAudio
