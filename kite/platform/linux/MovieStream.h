#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVIOContext;

namespace kite {

// One decoded picture, converted to RGBA rows of width × 4 bytes, top row first.
struct MoviePicture
{
    // Seconds from the movie's start.
    double time = 0;
    double duration = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Receives what a decoding step produces. Sound arrives as interleaved 16-bit stereo at
// MovieStream::kSampleRate.
class MovieStreamOutput
{
public:
    virtual void picture(MoviePicture&& picture) = 0;
    virtual void sound(double time, const std::int16_t* samples, std::size_t frames) = 0;

protected:
    ~MovieStreamOutput() = default;
};

// A movie opened with FFmpeg: demuxes it packet by packet, decodes the best video and audio
// streams and converts their frames. It only ever opens what it was asked to: a file through the
// "file" protocol alone, an http(s) address through the network protocols alone (verifying the
// server's certificate), or bytes held in memory. Not thread-safe: one thread drives it.
class MovieStream
{
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    enum class Step
    {
        More,
        End,
    };

    // Each returns null after one log line naming the source and why. A picture larger than
    // maxPictureSize in either direction is refused. `abort`, when given, ends a blocking network
    // wait as soon as it turns true.
    static std::unique_ptr<MovieStream> openFile(const std::string& path, int maxPictureSize,
                                                 const std::atomic<bool>* abort = nullptr);
    static std::unique_ptr<MovieStream> openUrl(const std::string& url, int maxPictureSize,
                                                const std::atomic<bool>* abort = nullptr);
    static std::unique_ptr<MovieStream> openMemory(const std::uint8_t* data, std::size_t size,
                                                   int maxPictureSize);
    ~MovieStream();
    MovieStream(const MovieStream&) = delete;
    MovieStream& operator=(const MovieStream&) = delete;

    bool hasVideo() const;
    bool hasAudio() const;

    // Reads one packet and hands out whatever it completes; End once the input is exhausted (or
    // unreadable, which is logged) and the decoders are drained.
    Step decodeNext(MovieStreamOutput& output);
    // Moves to the key frame at or before `seconds` and forgets what the decoders held.
    void seek(double seconds);

    // True when a URL names a scheme movies may be streamed over (http, https).
    static bool isStreamableUrl(const std::string& url);

private:
    struct Impl;
    explicit MovieStream(std::unique_ptr<Impl> impl);
    static std::unique_ptr<MovieStream> open(std::unique_ptr<Impl> impl, const std::string& name,
                                             const char* protocols, bool verifyPeer);

    std::unique_ptr<Impl> _impl;
};

} // namespace kite
