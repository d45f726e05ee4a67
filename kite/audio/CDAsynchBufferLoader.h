#pragma once

#include "kite/audio/CDBufferLoadRequest.h"

#include <memory>
#include <vector>

namespace KiteAudio {

class CDSoundEngine;

// One background load: the requests in order, the engine's progress moving from 0.0 to 1.0, then
// "kCDN_AsynchLoadComplete" posted on the loading thread.
class CDAsynchBufferLoader
{
public:
    CDAsynchBufferLoader(std::vector<std::shared_ptr<CDBufferLoadRequest>> loadRequests,
                         std::shared_ptr<CDSoundEngine> soundEngine);

    void main();

private:
    std::vector<std::shared_ptr<CDBufferLoadRequest>> _loadRequests;
    std::shared_ptr<CDSoundEngine> _soundEngine;
};

} // namespace KiteAudio
