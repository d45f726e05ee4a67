#include "kite/editor-support/studio/ComAudio.h"

#include <new>

namespace studio {

const char* const ComAudio::DEFAULT_NAME = "KTComAudio";

ComAudio* ComAudio::create()
{
    auto* audio = new (std::nothrow) ComAudio();
    if (!audio)
        return nullptr;
    if (!audio->init())
    {
        delete audio;
        return nullptr;
    }
    audio->autorelease();
    return audio;
}

bool ComAudio::init()
{
    setName(DEFAULT_NAME);
    return true;
}

} // namespace studio
