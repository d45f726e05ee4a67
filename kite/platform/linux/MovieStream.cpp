/*
 * Opens a movie from a path, an http(s) address or bytes in memory and turns it into RGBA pictures
 * and stereo sound. The open calls prepare an Impl with its input and meet in open(), which probes
 * the container and opens the decoders. The caller then repeats decodeNext: a packet goes through
 * send() to its decoder, drain() collects the finished frames, and convertPicture or convertSound
 * hands them to the output before decodeNext returns. At the end of the input a null packet
 * flushes the decoders, and seek() makes the stream readable again.
 */
#include "kite/platform/linux/MovieStream.h"

#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {

namespace {

// FFmpeg writes its own lines to standard error, beside the engine's log and past its sinks: a
// file that is no movie gave two or three of them before the engine's one line saying why. Only
// what ends the process is left to it.
void quietTheLibrary()
{
    // The level is global to the process and streams may be opened on several threads, so it is
    // set once.
    static std::once_flag quieted;
    std::call_once(quieted, [] { av_log_set_level(AV_LOG_FATAL); });
}

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Bytes in memory read through FFmpeg's I/O callbacks.
struct MemoryInput
{
    // Borrowed, not copied: the bytes must stay in place as long as the stream reads them.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;

    static int read(void* opaque, std::uint8_t* buffer, int wanted)
    {
        auto* input = static_cast<MemoryInput*>(opaque);
        // seek() keeps the position within 0..size, so this cannot wrap below zero.
        const std::size_t left = input->size - input->position;
        if (left == 0)
            return AVERROR_EOF;
        const std::size_t count = std::min(left, static_cast<std::size_t>(wanted));
        std::memcpy(buffer, input->data + input->position, count);
        input->position += count;
        return static_cast<int>(count);
    }

    // Returns the new position, or the total size for AVSEEK_SIZE, which moves nothing. With 100
    // bytes, SEEK_END and -10 give 90. A target equal to the size is accepted and makes the next
    // read report the end.
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* input = static_cast<MemoryInput*>(opaque);
        if (whence == AVSEEK_SIZE)
            return static_cast<std::int64_t>(input->size);
        std::int64_t base = 0;
        // AVSEEK_FORCE is a flag added to the origin; it is masked out so that the cases match.
        switch (whence & ~AVSEEK_FORCE)
        {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = static_cast<std::int64_t>(input->position);
            break;
        case SEEK_END:
            base = static_cast<std::int64_t>(input->size);
            break;
        default:
            return -1;
        }
        const std::int64_t target = base + offset;
        if (target < 0 || target > static_cast<std::int64_t>(input->size))
            return -1;
        input->position = static_cast<std::size_t>(target);
        return target;
    }
};

// A file's checked descriptor read through FFmpeg's I/O callbacks, so the library never opens the
// path itself.
struct DescriptorInput
{
    int fd = -1;

    static int read(void* opaque, std::uint8_t* buffer, int wanted)
    {
        const int fd = static_cast<DescriptorInput*>(opaque)->fd;
        for (;;)
        {
            const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(wanted));
            if (got > 0)
                return static_cast<int>(got);
            // FFmpeg expects AVERROR_EOF at the end, not a count of 0.
            if (got == 0)
                return AVERROR_EOF;
            // A signal can interrupt the read before any byte arrives; that error alone is
            // retried.
            if (errno != EINTR)
                return AVERROR(errno);
        }
    }

    // Moves the descriptor's own offset, the one read() continues from. A size query goes through
    // fstat and leaves that offset alone.
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence)
    {
        const int fd = static_cast<DescriptorInput*>(opaque)->fd;
        if (whence == AVSEEK_SIZE)
        {
            struct stat status = {};
            return fstat(fd, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
        }
        const off_t at = lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
    }
};

// FFmpeg polls this during blocking network operations, and 1 makes them give up with
// AVERROR_EXIT. A null `opaque` means the caller gave no flag, so nothing is interrupted.
int abortRequested(void* opaque)
{
    const auto* abort = static_cast<const std::atomic<bool>*>(opaque);
    return abort != nullptr && abort->load() ? 1 : 0;
}

} // namespace

// Owns the FFmpeg objects of one movie. The pointers start null and are filled step by step, so an
// opening that fails halfway just drops the Impl.
struct MovieStream::Impl
{
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Reused from frame to frame: the pointer given to the output is good only during that call,
    // and an output that queues sound must copy it.
    std::vector<std::int16_t> sound;
    int maxPictureSize = 0;
    // Set when av_read_frame fails for whatever reason; decodeNext then only flushes, until seek()
    // clears it.
    bool inputDone = false;
    std::string name;

    // Memory and file input only.
    MemoryInput memory;
    DescriptorInput file;
    AVIOContext* io = nullptr;

    // A context whose blocking waits end as soon as `abort` (when given) turns true.
    static std::unique_ptr<Impl> make(int maxPictureSize, const std::atomic<bool>* abort)
    {
        auto impl = std::make_unique<Impl>();
        impl->maxPictureSize = maxPictureSize;
        impl->format = avformat_alloc_context();
        // Set before the open, so connecting and probing can be interrupted too. The const_cast
        // only fits the flag into a void*; abortRequested reads it and never writes.
        impl->format->interrupt_callback = {&abortRequested, const_cast<std::atomic<bool>*>(abort)};
        return impl;
    }

    // The format context goes before the I/O context it reads through, and the descriptor last.
    // FFmpeg does not free an I/O context its caller supplied, so that is done here.
    ~Impl()
    {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avformat_close_input(&format);
        if (io != nullptr)
        {
            // FFmpeg may have replaced the buffer given to avio_alloc_context, so the current one
            // is freed.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (file.fd >= 0)
            close(file.fd);
    }

    // Reads go through the callbacks on `input`, which outlives the context.
    void readThrough(void* input, int (*read)(void*, std::uint8_t*, int),
                     std::int64_t (*seek)(void*, std::int64_t, int))
    {
        constexpr int kBufferSize = 4096;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
        // The 0 makes the context read-only. With format->pb set before avformat_open_input,
        // FFmpeg reads through the callbacks instead of opening the name.
        io = avio_alloc_context(buffer, kBufferSize, 0, input, read, nullptr, seek);
        format->pb = io;
    }

    // The stream's first stamp in seconds, 0 when unknown. Containers may start at a nonzero
    // stamp; frameTime subtracts it so that times count from zero.
    double startOffset(int index) const
    {
        const AVStream* stream = format->streams[index];
        if (stream->start_time == AV_NOPTS_VALUE)
            return 0;
        return stream->start_time * av_q2d(stream->time_base);
    }

    // With a time base of 1/90000 and a start_time of 126000, stamp 216000 is 2.4 s less 1.4 s, so
    // 1.0 s. A frame without a usable stamp gets -1.
    double frameTime(int index) const
    {
        const std::int64_t stamp = frame->best_effort_timestamp;
        if (stamp == AV_NOPTS_VALUE)
            return -1;
        return stamp * av_q2d(format->streams[index]->time_base) - startOffset(index);
    }

    // Null, without a log line, when there is no decoder or it does not open; open() decides
    // whether the other stream is enough.
    AVCodecContext* openDecoder(int index)
    {
        const AVCodecParameters* parameters = format->streams[index]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (codec == nullptr)
            return nullptr;
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (context == nullptr || avcodec_parameters_to_context(context, parameters) < 0
            || avcodec_open2(context, codec, nullptr) < 0)
        {
            avcodec_free_context(&context);
            return nullptr;
        }
        return context;
    }

    // A picture the GPU can hold as one texture; logged when not.
    bool fitsTexture(int width, int height) const
    {
        if (width <= maxPictureSize && height <= maxPictureSize)
            return true;
        kite::log("Video: %s has a %d x %d picture; this GPU takes at most %d x %d", name.c_str(),
                  width, height, maxPictureSize, maxPictureSize);
        return false;
    }

    // Converts `frame` to RGBA at its own size. The size is tested again because it can change
    // within a stream, after open() checked the declared one. False makes drain() end the video.
    bool convertPicture(MovieStreamOutput& output)
    {
        const int width = frame->width;
        const int height = frame->height;
        if (width <= 0 || height <= 0 || !fitsTexture(width, height))
            return false;
        // Gives back the same context while size and format stay the same and replaces it when
        // they change.
        scaler = sws_getCachedContext(scaler, width, height,
                                      static_cast<AVPixelFormat>(frame->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr)
        {
            kite::log("Video: cannot convert the pictures of %s", name.c_str());
            return false;
        }
        MoviePicture picture;
        picture.time = frameTime(videoIndex);
        const AVRational rate = av_guess_frame_rate(format, format->streams[videoIndex], frame);
        // The inverse of the frame rate: 25/1 gives 0.04 s. An unknown rate counts as 30 pictures
        // a second.
        picture.duration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
        picture.width = width;
        picture.height = height;
        // The cast comes first so that the product is computed in size_t: 1920 x 1080 x 4 is
        // 8294400 bytes.
        picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        std::uint8_t* planes[1] = {picture.rgba.data()};
        const int strides[1] = {width * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, strides);
        output.picture(std::move(picture));
        return true;
    }

    bool convertSound(MovieStreamOutput& output)
    {
        // Made from the first frame's layout, format and rate, then kept, since it carries samples
        // over from one call to the next.
        if (resampler == nullptr)
        {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kSampleRate,
                                    &frame->ch_layout, static_cast<AVSampleFormat>(frame->format),
                                    frame->sample_rate, 0, nullptr)
                    < 0
                || swr_init(resampler) < 0)
            {
                kite::log("Video: cannot convert the sound of %s", name.c_str());
                swr_free(&resampler);
                return false;
            }
        }
        // An upper bound that includes samples still held back: 1024 frames at 48000 Hz become
        // about 941 at 44100 Hz.
        const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
        if (capacity <= 0)
            return true;
        sound.resize(static_cast<std::size_t>(capacity) * kChannels);
        std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(sound.data())};
        const int converted =
            swr_convert(resampler, out, capacity,
                        const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
        if (converted < 0)
        {
            kite::log("Video: cannot convert the sound of %s", name.c_str());
            return false;
        }
        // The resampler can keep all its samples for the next call; then there is nothing to hand
        // out.
        if (converted > 0)
            output.sound(frameTime(audioIndex), sound.data(), static_cast<std::size_t>(converted));
        return true;
    }

    // Takes every frame the decoder has ready; false when one cannot be converted, which ends that
    // stream.
    void drain(AVCodecContext*& decoder, int index, MovieStreamOutput& output)
    {
        // `decoder` refers to the Impl's own member, so freeing it below nulls that member, which
        // ends this loop and turns later send() calls into no-ops.
        while (decoder != nullptr)
        {
            const int received = avcodec_receive_frame(decoder, frame);
            // Negative covers a decoder that needs more input, one that is fully drained, and
            // errors.
            if (received < 0)
                return;
            const bool kept = index == videoIndex ? convertPicture(output) : convertSound(output);
            av_frame_unref(frame);
            if (!kept)
                avcodec_free_context(&decoder);
        }
    }

    // Feeds one packet and passes on the frames it completes. A null packet tells the decoder that
    // no more follow, which releases the frames it still holds.
    void send(AVCodecContext*& decoder, int index, const AVPacket* data, MovieStreamOutput& output)
    {
        if (decoder == nullptr)
            return;
        // A decoder with a full output takes the packet once its frames are out.
        int sent = avcodec_send_packet(decoder, data);
        if (sent == AVERROR(EAGAIN))
        {
            drain(decoder, index, output);
            if (decoder == nullptr)
                return;
            sent = avcodec_send_packet(decoder, data);
        }
        drain(decoder, index, output);
    }
};

MovieStream::MovieStream(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

MovieStream::~MovieStream() = default;

bool MovieStream::isStreamableUrl(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0
           || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::unique_ptr<MovieStream> MovieStream::openFile(const std::string& path, int maxPictureSize,
                                                   const std::atomic<bool>* abort)
{
    // The decoder reads the descriptor the reader checked, so a FIFO put in the file's place can
    // never block it. Decoded in packets, so its size is bounded by nothing here.
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const int fd = kite::FileReader::openRegular(path, kite::FileReader::kNoLimit, "Video", &kind);
    if (fd < 0)
    {
        // A refused file has the reader's line.
        if (kind == kite::FileReader::Kind::Missing)
            kite::log("Video: cannot open %s: no such file", path.c_str());
        return nullptr;
    }
    auto impl = Impl::make(maxPictureSize, abort);
    // Handed over before the open can fail, so that ~Impl closes it on every later return.
    impl->file.fd = fd;
    // The callbacks keep a pointer into the Impl. Moving the unique_ptr leaves the object where it
    // is, so the pointer stays valid.
    impl->readThrough(&impl->file, &DescriptorInput::read, &DescriptorInput::seek);
    return open(std::move(impl), path, "file", false);
}

std::unique_ptr<MovieStream> MovieStream::openUrl(const std::string& url, int maxPictureSize,
                                                  const std::atomic<bool>* abort)
{
    if (!isStreamableUrl(url))
    {
        kite::log("Video: %s is not an http or https address", url.c_str());
        return nullptr;
    }
    // The list leaves out "file", so a remote playlist that names a local path has it refused.
    return open(Impl::make(maxPictureSize, abort), url, "http,https,tcp,tls", true);
}

std::unique_ptr<MovieStream> MovieStream::openMemory(const std::uint8_t* data, std::size_t size,
                                                     int maxPictureSize)
{
    auto impl = Impl::make(maxPictureSize, nullptr);
    impl->memory = MemoryInput{data, size, 0};
    impl->readThrough(&impl->memory, &MemoryInput::read, &MemoryInput::seek);
    return open(std::move(impl), "memory", "file", false);
}

// The last stage of all three open calls. It owns `impl`, so each early return frees what was set
// up. Stream details must be read before the best streams can be chosen.
std::unique_ptr<MovieStream> MovieStream::open(std::unique_ptr<Impl> impl, const std::string& name,
                                               const char* protocols, bool verifyPeer)
{
    quietTheLibrary();
    impl->name = name;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", protocols, 0);
    if (verifyPeer)
        av_dict_set(&options, "tls_verify", "1", 0);
    // avformat_open_input frees the context when it fails.
    const int opened = avformat_open_input(&impl->format, name.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed after success and
    // failure alike.
    av_dict_free(&options);
    if (opened < 0)
    {
        kite::log("Video: cannot open %s: %s", name.c_str(), errorText(opened).c_str());
        return nullptr;
    }
    const int found = avformat_find_stream_info(impl->format, nullptr);
    if (found < 0)
    {
        kite::log("Video: %s holds no readable movie: %s", name.c_str(), errorText(found).c_str());
        return nullptr;
    }
    // A missing stream gives a negative index, which no packet's stream_index matches in
    // decodeNext.
    impl->videoIndex = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    impl->audioIndex = av_find_best_stream(impl->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (impl->videoIndex >= 0)
        impl->video = impl->openDecoder(impl->videoIndex);
    if (impl->audioIndex >= 0)
        impl->audio = impl->openDecoder(impl->audioIndex);
    // One decodable stream is enough: a movie whose sound has no decoder still shows its pictures.
    if (impl->video == nullptr && impl->audio == nullptr)
    {
        kite::log("Video: %s has no picture or sound this build can decode", name.c_str());
        return nullptr;
    }
    if (impl->video != nullptr && !impl->fitsTexture(impl->video->width, impl->video->height))
        return nullptr;
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    return std::unique_ptr<MovieStream>(new MovieStream(std::move(impl)));
}

// Can turn false during playback, when drain() ends the video after a failed conversion.
bool MovieStream::hasVideo() const
{
    return _impl->video != nullptr;
}

bool MovieStream::hasAudio() const
{
    return _impl->audio != nullptr;
}

// One call may deliver several frames or none, since decoders hold frames back. After End, further
// calls return End again until seek().
MovieStream::Step MovieStream::decodeNext(MovieStreamOutput& output)
{
    Impl& s = *_impl;
    if (s.video == nullptr && s.audio == nullptr)
        return Step::End;
    if (!s.inputDone)
    {
        const int read = av_read_frame(s.format, s.packet);
        if (read >= 0)
        {
            if (s.packet->stream_index == s.videoIndex)
                s.send(s.video, s.videoIndex, s.packet, output);
            else if (s.packet->stream_index == s.audioIndex)
                s.send(s.audio, s.audioIndex, s.packet, output);
            // Also drops packets of streams that are not played. Without it the packet's data
            // would not be released here.
            av_packet_unref(s.packet);
            return Step::More;
        }
        // AVERROR_EXIT comes from the abort flag, a stop the caller asked for, so it is not
        // logged.
        if (read != AVERROR_EOF && read != AVERROR_EXIT)
            kite::log("Video: reading %s stopped: %s", s.name.c_str(), errorText(read).c_str());
        s.inputDone = true;
    }
    // Flush what the decoders still hold.
    s.send(s.video, s.videoIndex, nullptr, output);
    s.send(s.audio, s.audioIndex, nullptr, output);
    return Step::End;
}

void MovieStream::seek(double seconds)
{
    Impl& s = *_impl;
    // AV_TIME_BASE counts microseconds: 2.5 s becomes 2500000, and a negative time becomes 0.
    const std::int64_t target = static_cast<std::int64_t>(std::max(0.0, seconds) * AV_TIME_BASE);
    // The target is also the upper limit, so the stream does not land after it. If that fails, the
    // start is tried instead.
    if (avformat_seek_file(s.format, -1, INT64_MIN, target, target, 0) < 0)
        avformat_seek_file(s.format, -1, INT64_MIN, 0, 0, 0);
    // Drops frames from the old position and lets a decoder that was given the null packet accept
    // packets again.
    if (s.video != nullptr)
        avcodec_flush_buffers(s.video);
    if (s.audio != nullptr)
        avcodec_flush_buffers(s.audio);
    // It may hold samples from the old position, which would come out ahead of the new sound.
    if (s.resampler != nullptr)
        swr_free(&s.resampler);
    s.inputDone = false;
}

} // namespace kite
