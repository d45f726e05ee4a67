#pragma once

#include <cstdint>

namespace kite {

// Every call into OpenAL goes through here, so the audio classes speak the engine's types and the
// library's headers, extensions and version differences stay in one file. Like the library, the
// calls on sources, buffers and the listener act on the calling thread's current context (see
// AlContextBinding), and source and buffer names are the library's unsigned integers.
class OpenALAdapter
{
public:
    // The library's device and context, never looked into outside the adapter.
    struct Device;
    struct Context;

    // The value of an error code when there was none. Codes are the library's, for log lines.
    static constexpr int NO_ERROR = 0;

    enum class SampleFormat
    {
        MONO8,
        MONO16,
        STEREO8,
        STEREO16,
    };
    enum class SourceState
    {
        INITIAL,
        PLAYING,
        PAUSED,
        STOPPED,
    };

    // ---- devices and contexts ----
    // The default output device. Without one (a machine with no sound card), a silent output
    // that mixes in real time like a card, so sounds play, advance and end unheard; the first
    // time, one log line says so. Null only when neither can be opened.
    static Device* openDevice();
    // Whether `device` is that silent output.
    static bool isSilentOutput(const Device* device);
    static void closeDevice(Device* device);
    // A context on a running device, made without attributes: attributes such as a frequency make
    // the library restart the device, losing what its other contexts have mixed so far. Null when
    // none can be made.
    static Context* newContext(Device* device);
    static void destroyContext(Context* context);
    // The mixing rate of the devices opened afterwards, where the library offers a call for it
    // (some implementations do; OpenAL Soft does not): false when it does not.
    static bool setMixerRate(double rate);
    // The process-wide current context; null clears it. False when the library refuses it.
    static bool makeContextCurrent(Context* context);
    static Context* currentContext();
    // The calling thread's own context, which wins over the process-wide one; null gives the
    // thread back to the process-wide one.
    static bool setThreadContext(Context* context);
    static Context* threadContext();
    // A paused device mixes nothing: its sources hold their places until it resumes.
    static void pauseDevice(Device* device);
    static void resumeDevice(Device* device);
    // How much the device has mixed since it was opened, in seconds: where a recording of its
    // output has got to.
    static double mixedSeconds(Device* device);

    // The error the last calls left, cleared by reading it.
    static int takeError();

    // ---- sources ----
    // Makes `count` sources into `names`: NO_ERROR, or the library's error code with nothing made.
    static int newSources(int count, unsigned* names);
    static void deleteSources(int count, const unsigned* names);
    static void play(unsigned source);
    static void pause(unsigned source);
    static void stop(unsigned source);
    static void rewind(unsigned source);
    static SourceState state(unsigned source);
    // The buffer a source plays from start to end; 0 detaches every buffer, queued ones too.
    static void attachBuffer(unsigned source, unsigned buffer);
    static float gain(unsigned source);
    static void setGain(unsigned source, float gain);
    static float pitch(unsigned source);
    static void setPitch(unsigned source, float pitch);
    static bool looping(unsigned source);
    static void setLooping(unsigned source, bool looping);
    // The source's place on the x axis: -1 left, 1 right for a mono sound.
    static float pan(unsigned source);
    static void setPan(unsigned source, float pan);
    // Placed relative to the listener.
    static void setRelative(unsigned source, bool relative);
    // How far into its buffers (the first queued one) the source is.
    static float playedSeconds(unsigned source);
    static void setPlayedSeconds(unsigned source, float seconds);
    static std::int64_t playedFrames(unsigned source);
    // Buffers queued one after another: played ones are taken off the front.
    static void queueBuffers(unsigned source, int count, const unsigned* buffers);
    static int processedBuffers(unsigned source);
    // The played buffer taken off the front of the queue.
    static unsigned unqueueBuffer(unsigned source);

    // ---- buffers ----
    // As newSources.
    static int newBuffers(int count, unsigned* names);
    // False when the library reports an error.
    static bool deleteBuffers(int count, const unsigned* names);
    // Copies the samples into the buffer: NO_ERROR, or the library's error code when it refuses
    // them.
    static int fillBuffer(unsigned buffer, SampleFormat format, const void* samples, int bytes,
                          int rate);
    // Whether the library can play samples from memory the caller keeps (OpenAL Soft cannot).
    static bool canLendSamples();
    // Lets the buffer play from `samples` in place; they must outlive the buffer's use.
    static void lendSamples(unsigned buffer, SampleFormat format, void* samples, int bytes,
                            int rate);

    // ---- the listener ----
    static float listenerGain();
    static void setListenerGain(float gain);
};

} // namespace kite
