#include "kite/audio/OpenALAdapter.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "kite/audio/SilentOutput.h"
#include "kite/runtime/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace kite {

static_assert(OpenALAdapter::NO_ERROR == AL_NO_ERROR, "error codes pass through unchanged");

struct OpenALAdapter::Device
{
    ALCdevice* library = nullptr;
    // A loopback device, which the library mixes only when asked: the stand-in for a missing
    // sound card, mixed by `output` once its first context has given it a format.
    bool loopback = false;
    // Held while `output` mixes and while a context is made: making one resets the device's mixing
    // state, which the library does on a card's device only with its mixing thread stopped, and on
    // a loopback device the output's thread is that mixing thread.
    std::mutex mixing;
    std::once_flag outputStarted;
    std::unique_ptr<SilentOutput> output;
};

namespace {

ALCdevice* toLibrary(OpenALAdapter::Device* device)
{
    return device != nullptr ? device->library : nullptr;
}

ALCcontext* toLibrary(OpenALAdapter::Context* context)
{
    return reinterpret_cast<ALCcontext*>(context);
}

OpenALAdapter::Context* toEngine(ALCcontext* context)
{
    return reinterpret_cast<OpenALAdapter::Context*>(context);
}

ALenum toLibrary(OpenALAdapter::SampleFormat format)
{
    switch (format)
    {
    case OpenALAdapter::SampleFormat::MONO8:
        return AL_FORMAT_MONO8;
    case OpenALAdapter::SampleFormat::MONO16:
        return AL_FORMAT_MONO16;
    case OpenALAdapter::SampleFormat::STEREO8:
        return AL_FORMAT_STEREO8;
    case OpenALAdapter::SampleFormat::STEREO16:
        return AL_FORMAT_STEREO16;
    }
    return AL_NONE;
}

float sourceFloat(unsigned source, ALenum property)
{
    ALfloat value = 0.0f;
    alGetSourcef(source, property, &value);
    return value;
}

ALint sourceInt(unsigned source, ALenum property, ALint otherwise = 0)
{
    ALint value = otherwise;
    alGetSourcei(source, property, &value);
    return value;
}

using StaticBufferData = void(AL_APIENTRY*)(ALuint, ALenum, ALvoid*, ALsizei, ALsizei);

// Found at run time: only some implementations offer it.
StaticBufferData staticBufferData()
{
    static const StaticBufferData function =
        reinterpret_cast<StaticBufferData>(alGetProcAddress("alBufferDataStatic"));
    return function;
}

// The silent output's mix: what a common card plays, in periods as short as a card's.
constexpr int kSilentRate = 44100;
constexpr int kSilentPeriodFrames = 1024;
const ALCint kSilentFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_SHORT_SOFT,
                                ALC_FREQUENCY,
                                kSilentRate,
                                0};

// Whether the lines the library or ALSA beneath it write when no card answers start `line`.
bool isLibraryLine(const std::string& line)
{
    return line.rfind("ALSA lib ", 0) == 0 || line.rfind("AL lib: ", 0) == 0;
}

// Opens the default device with standard error caught: without a card the library and ALSA write
// ten lines at each attempt, which the one line the engine logs instead says better. With a device,
// what they wrote goes on to standard error unchanged; without, only other threads' lines do.
ALCdevice* openDefaultDeviceQuietly()
{
    std::fflush(stderr);
    FILE* caught = std::tmpfile();
    const int standardError = caught != nullptr ? dup(STDERR_FILENO) : -1;
    if (standardError < 0 || dup2(fileno(caught), STDERR_FILENO) < 0)
    {
        if (caught != nullptr)
            std::fclose(caught);
        if (standardError >= 0)
            close(standardError);
        return alcOpenDevice(nullptr);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    std::rewind(caught);
    char line[1024];
    while (std::fgets(line, sizeof line, caught) != nullptr)
        if (device != nullptr || !isLibraryLine(line))
            std::fputs(line, stderr);
    std::fclose(caught);
    return device;
}

// The default device, or null once it has failed: a card does not come back within a run, and
// every attempt costs a pause and the library's lines.
ALCdevice* openDefaultDeviceOnce()
{
    static std::mutex mutex;
    static bool missing = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (missing)
        return nullptr;
    ALCdevice* device = openDefaultDeviceQuietly();
    if (device == nullptr)
    {
        missing = true;
        kite::log("Audio: no sound device could be opened, sounds play on a silent output");
    }
    return device;
}

} // namespace

OpenALAdapter::Device* OpenALAdapter::openDevice()
{
    auto device = std::make_unique<Device>();
    device->library = openDefaultDeviceOnce();
    if (device->library == nullptr)
    {
        device->library = alcLoopbackOpenDeviceSOFT(nullptr);
        device->loopback = true;
    }
    return device->library != nullptr ? device.release() : nullptr;
}

void OpenALAdapter::closeDevice(Device* device)
{
    if (device == nullptr)
        return;
    device->output.reset();
    alcCloseDevice(device->library);
    delete device;
}

bool OpenALAdapter::isSilentOutput(const Device* device)
{
    return device != nullptr && device->loopback;
}

OpenALAdapter::Context* OpenALAdapter::newContext(Device* device)
{
    if (device == nullptr || !device->loopback)
        return toEngine(alcCreateContext(toLibrary(device), nullptr));
    // A loopback device takes its format from every context; the same one each time keeps it.
    ALCcontext* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(device->mixing);
        context = alcCreateContext(device->library, kSilentFormat);
    }
    if (context != nullptr)
        std::call_once(device->outputStarted, [device] {
            device->output = std::make_unique<SilentOutput>(
                kSilentRate, kSilentPeriodFrames,
                [device, samples = std::vector<ALshort>()](int frames) mutable {
                    // Stereo frames, as many as the output asks for at once.
                    samples.resize(2 * static_cast<std::size_t>(frames));
                    std::lock_guard<std::mutex> lock(device->mixing);
                    alcRenderSamplesSOFT(device->library, samples.data(), frames);
                });
        });
    return toEngine(context);
}

void OpenALAdapter::destroyContext(Context* context)
{
    alcDestroyContext(toLibrary(context));
}

bool OpenALAdapter::setMixerRate(double rate)
{
    using MixerOutputRate = ALvoid(AL_APIENTRY*)(const ALdouble);
    const auto setRate =
        reinterpret_cast<MixerOutputRate>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
    if (setRate == nullptr)
        return false;
    setRate(rate);
    return true;
}

bool OpenALAdapter::makeContextCurrent(Context* context)
{
    return alcMakeContextCurrent(toLibrary(context)) == ALC_TRUE;
}

OpenALAdapter::Context* OpenALAdapter::currentContext()
{
    return toEngine(alcGetCurrentContext());
}

bool OpenALAdapter::setThreadContext(Context* context)
{
    return alcSetThreadContext(toLibrary(context)) == ALC_TRUE;
}

OpenALAdapter::Context* OpenALAdapter::threadContext()
{
    return toEngine(alcGetThreadContext());
}

void OpenALAdapter::pauseDevice(Device* device)
{
    if (device != nullptr && device->output != nullptr)
        device->output->pause();
    else
        alcDevicePauseSOFT(toLibrary(device));
}

void OpenALAdapter::resumeDevice(Device* device)
{
    if (device != nullptr && device->output != nullptr)
        device->output->resume();
    else
        alcDeviceResumeSOFT(toLibrary(device));
}

double OpenALAdapter::mixedSeconds(Device* device)
{
    ALCint64SOFT nanoseconds = 0;
    alcGetInteger64vSOFT(toLibrary(device), ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return double(nanoseconds) / 1e9;
}

int OpenALAdapter::takeError()
{
    return alGetError();
}

int OpenALAdapter::newSources(int count, unsigned* names)
{
    alGetError();
    alGenSources(count, names);
    return alGetError();
}

void OpenALAdapter::deleteSources(int count, const unsigned* names)
{
    alDeleteSources(count, names);
}

void OpenALAdapter::play(unsigned source)
{
    alSourcePlay(source);
}

void OpenALAdapter::pause(unsigned source)
{
    alSourcePause(source);
}

void OpenALAdapter::stop(unsigned source)
{
    alSourceStop(source);
}

void OpenALAdapter::rewind(unsigned source)
{
    alSourceRewind(source);
}

OpenALAdapter::SourceState OpenALAdapter::state(unsigned source)
{
    switch (sourceInt(source, AL_SOURCE_STATE, AL_STOPPED))
    {
    case AL_INITIAL:
        return SourceState::INITIAL;
    case AL_PLAYING:
        return SourceState::PLAYING;
    case AL_PAUSED:
        return SourceState::PAUSED;
    default:
        return SourceState::STOPPED;
    }
}

void OpenALAdapter::attachBuffer(unsigned source, unsigned buffer)
{
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

float OpenALAdapter::gain(unsigned source)
{
    return sourceFloat(source, AL_GAIN);
}

void OpenALAdapter::setGain(unsigned source, float gain)
{
    alSourcef(source, AL_GAIN, gain);
}

float OpenALAdapter::pitch(unsigned source)
{
    return sourceFloat(source, AL_PITCH);
}

void OpenALAdapter::setPitch(unsigned source, float pitch)
{
    alSourcef(source, AL_PITCH, pitch);
}

bool OpenALAdapter::looping(unsigned source)
{
    return sourceInt(source, AL_LOOPING, AL_FALSE) != AL_FALSE;
}

void OpenALAdapter::setLooping(unsigned source, bool looping)
{
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

float OpenALAdapter::pan(unsigned source)
{
    ALfloat position[3] = {};
    alGetSourcefv(source, AL_POSITION, position);
    return position[0];
}

void OpenALAdapter::setPan(unsigned source, float pan)
{
    alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
}

void OpenALAdapter::setRelative(unsigned source, bool relative)
{
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
}

float OpenALAdapter::playedSeconds(unsigned source)
{
    return sourceFloat(source, AL_SEC_OFFSET);
}

void OpenALAdapter::setPlayedSeconds(unsigned source, float seconds)
{
    alSourcef(source, AL_SEC_OFFSET, seconds);
}

std::int64_t OpenALAdapter::playedFrames(unsigned source)
{
    return sourceInt(source, AL_SAMPLE_OFFSET);
}

void OpenALAdapter::queueBuffers(unsigned source, int count, const unsigned* buffers)
{
    alSourceQueueBuffers(source, count, buffers);
}

int OpenALAdapter::processedBuffers(unsigned source)
{
    return sourceInt(source, AL_BUFFERS_PROCESSED);
}

unsigned OpenALAdapter::unqueueBuffer(unsigned source)
{
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    return buffer;
}

int OpenALAdapter::newBuffers(int count, unsigned* names)
{
    alGetError();
    alGenBuffers(count, names);
    return alGetError();
}

bool OpenALAdapter::deleteBuffers(int count, const unsigned* names)
{
    alGetError();
    alDeleteBuffers(count, names);
    return alGetError() == AL_NO_ERROR;
}

int OpenALAdapter::fillBuffer(unsigned buffer, SampleFormat format, const void* samples, int bytes,
                              int rate)
{
    alGetError();
    alBufferData(buffer, toLibrary(format), samples, bytes, rate);
    return alGetError();
}

bool OpenALAdapter::canLendSamples()
{
    return staticBufferData() != nullptr;
}

void OpenALAdapter::lendSamples(unsigned buffer, SampleFormat format, void* samples, int bytes,
                                int rate)
{
    staticBufferData()(buffer, toLibrary(format), samples, bytes, rate);
}

float OpenALAdapter::listenerGain()
{
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void OpenALAdapter::setListenerGain(float gain)
{
    alListenerf(AL_GAIN, gain);
}

} // namespace kite
