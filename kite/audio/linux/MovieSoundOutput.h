#pragma once

#include "kite/platform/MovieSoundSink.h"

namespace KiteAudio {

// Movies' sound through OpenAL: each stream is a source in a context of its own on the simple
// audio engine's device, as the streamed music is, so a movie mixes with the effects and music
// and the effects' listener settings do not reach it.
class MovieSoundOutput : public kite::MovieSoundSink
{
public:
    static MovieSoundOutput& shared();
    std::unique_ptr<kite::MovieSoundStream> openStream(int sampleRate, int channels) override;
};

} // namespace KiteAudio
