// kite_video_fixture OUTPUT [--size WxH] [--seconds S] [--no-sound] [--no-pictures]
//
// Writes a movie at 30 pictures/s whose seconds are red, green and blue in turn, with a 440 Hz
// tone in the first second of each three, 880 Hz in the second and silence in the third (stereo,
// 44100 Hz). The container follows the name: .webm holds VP8 and Vorbis, .mp4 MPEG-4 and AAC.
// Every second starts with a key frame, so seeks land on whole seconds.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kRate = 30;
constexpr int kSampleRate = 44100;

struct Options
{
    std::string output;
    int width = 64;
    int height = 48;
    double seconds = 3;
    bool sound = true;
    bool pictures = true;
};

// Ends the process with status 1, so the helpers below need no error results and their callers can
// take success for granted.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "video-fixture: %s\n", what);
    std::exit(1);
}

bool endsWith(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

Options parse(int argc, char** argv)
{
    if (argc < 2)
        fail("usage: kite_video_fixture OUTPUT [--size WxH] [--seconds N] [--no-sound] "
             "[--no-pictures]");
    Options options;
    // The first argument is taken as the output whatever it looks like, so options have to follow
    // it.
    options.output = argv[1];
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option that takes a value matches only if another argument follows; as the last
        // argument it ends up as unknown.
        if (arg == "--size" && i + 1 < argc)
        {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2)
                fail("--size takes WxH");
        }
        else if (arg == "--seconds" && i + 1 < argc)
            options.seconds = std::atof(argv[++i]);
        else if (arg == "--no-sound")
            options.sound = false;
        else if (arg == "--no-pictures")
            options.pictures = false;
        else
            fail(("unknown argument " + arg).c_str());
    }
    return options;
}

// One stream's encoding state. The context and frame are freed at the end of main, the stream
// belongs to the format context, and all stay null for a stream that was switched off.
struct Encoder
{
    AVCodecContext* context = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    // Position of the next frame, in pictures for video and samples for audio. Both encoders' time
    // bases are one such unit, so it serves directly as the timestamp.
    int64_t next = 0;
};

// Adds a stream to the container and opens its encoder, with one reusable frame to fill. It has to
// run before the header is written, since the header describes the streams.
Encoder openEncoder(AVFormatContext* format, const char* name, bool video, const Options& options)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (codec == nullptr)
        fail((std::string("no encoder ") + name).c_str());
    Encoder encoder;
    encoder.stream = avformat_new_stream(format, nullptr);
    encoder.context = avcodec_alloc_context3(codec);
    AVCodecContext* c = encoder.context;
    if (video)
    {
        // The size also drives the bit rate below: 64x48 gives 240000 bits/s, and 640x360, 75
        // times the area, gives 3200000.
        c->width = options.width;
        c->height = options.height;
        // fillPicture writes this layout: a full-size luma plane and two chroma planes halved both
        // ways.
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = AVRational{1, kRate};
        c->framerate = AVRational{kRate, 1};
        c->gop_size = kRate;
        // In 64 bits: at 640x360 the product passes what an int holds.
        c->bit_rate = int64_t{400000} * options.width * options.height / (64 * 48) / 10 + 200000;
        c->qmin = 2;
        c->qmax = 10;
        // A private option of the VP8 encoder. The result is ignored, so an encoder without such
        // an option carries on unaffected.
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
    }
    else
    {
        c->sample_rate = kSampleRate;
        // Takes the first format the encoder lists; fillSound adapts to planar or packed and to
        // float or 16-bit samples.
        c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&c->ch_layout, &stereo);
        c->time_base = AVRational{1, kSampleRate};
        c->bit_rate = 128000;
    }
    // Some containers, MP4 among them, keep codec headers in the file header instead of in the
    // packets. The flag only works if set before the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0)
        fail((std::string("cannot open encoder ") + name).c_str());
    // Has to follow the opening, which fills in the codec headers that are copied here.
    avcodec_parameters_from_context(encoder.stream->codecpar, c);
    // Only a request: writing the header may choose another time base, which is why writePackets
    // rescales.
    encoder.stream->time_base = c->time_base;
    encoder.frame = av_frame_alloc();
    if (video)
    {
        encoder.frame->format = c->pix_fmt;
        encoder.frame->width = c->width;
        encoder.frame->height = c->height;
    }
    else
    {
        encoder.frame->format = c->sample_fmt;
        encoder.frame->sample_rate = kSampleRate;
        av_channel_layout_copy(&encoder.frame->ch_layout, &c->ch_layout);
        // The frame size is known once the encoder is open. Zero means it accepts any number of
        // samples, and 1024 is used then.
        encoder.frame->nb_samples = c->frame_size > 0 ? c->frame_size : 1024;
    }
    if (av_frame_get_buffer(encoder.frame, 0) < 0)
        fail("cannot allocate a frame");
    return encoder;
}

// Sends one frame and writes whatever packets are ready, which may be none or several as encoders
// can hold frames back. A null frame tells the encoder that the input is over and drains what it
// still holds.
void writePackets(AVFormatContext* format, Encoder& encoder, AVFrame* frame)
{
    if (avcodec_send_frame(encoder.context, frame) < 0)
        fail("cannot encode");
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(encoder.context, packet) >= 0)
    {
        // Converts from the encoder's units to those the container settled on when its header was
        // written.
        av_packet_rescale_ts(packet, encoder.context->time_base, encoder.stream->time_base);
        packet->stream_index = encoder.stream->index;
        // Takes over the packet's data and leaves the packet blank, so the loop can use it again.
        if (av_interleaved_write_frame(format, packet) < 0)
            fail("cannot write");
    }
    av_packet_free(&packet);
}

// BT.601 studio-range colours of red, green and blue.
void fillPicture(AVFrame* frame, int second)
{
    static const unsigned char yuv[3][3] = {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}};
    const unsigned char* colour = yuv[second % 3];
    // The encoder may still hold a reference to the buffer sent last time; this gives the frame
    // its own copy before it is overwritten.
    av_frame_make_writable(frame);
    // Goes row by row because linesize may include padding beyond the width.
    for (int y = 0; y < frame->height; ++y)
        std::memset(frame->data[0] + y * frame->linesize[0], colour[0], frame->width);
    // Chroma sizes round up, so an odd height of 49 has 25 chroma rows.
    for (int y = 0; y < (frame->height + 1) / 2; ++y)
    {
        std::memset(frame->data[1] + y * frame->linesize[1], colour[1], (frame->width + 1) / 2);
        std::memset(frame->data[2] + y * frame->linesize[2], colour[2], (frame->width + 1) / 2);
    }
}

float toneAt(int64_t sample)
{
    static const double kFrequencies[3] = {440, 880, 0};
    // Integer division gives the second: sample 44100 is in second 1 and gets 880 Hz. A frequency
    // of 0 makes the sine 0, which is the silence.
    const double frequency = kFrequencies[(sample / kSampleRate) % 3];
    return static_cast<float>(0.5 * std::sin(2 * M_PI * frequency * double(sample) / kSampleRate));
}

void fillSound(AVFrame* frame, int64_t first, int64_t total)
{
    av_frame_make_writable(frame);
    // Trims the last frame to what is left. Three seconds are 132300 samples, so with frames of
    // 1024 the 130th holds 204. The caller makes sure that first is below total.
    const int count = static_cast<int>(std::min<int64_t>(frame->nb_samples, total - first));
    frame->nb_samples = count;
    const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format));
    const bool isFloat =
        av_get_packed_sample_fmt(static_cast<AVSampleFormat>(frame->format)) == AV_SAMPLE_FMT_FLT;
    for (int i = 0; i < count; ++i)
    {
        const float value = toneAt(first + i);
        for (int channel = 0; channel < 2; ++channel)
        {
            // Planar sound has one plane per channel, indexed by sample. Packed sound alternates
            // channels in plane 0, so sample 3 of channel 1 is at index 7.
            const int index = planar ? i : i * 2 + channel;
            uint8_t* plane = frame->data[planar ? channel : 0];
            if (isFloat)
                reinterpret_cast<float*>(plane)[index] = value;
            else
                reinterpret_cast<int16_t*>(plane)[index] = static_cast<int16_t>(value * 32767);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    const bool webm = endsWith(options.output, ".webm");
    if (!webm && !endsWith(options.output, ".mp4"))
        fail("the output must end in .webm or .mp4");

    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, options.output.c_str()) < 0)
        fail("cannot make the container");
    Encoder video;
    Encoder audio;
    // Both encoders open before the output does, so a missing encoder ends the run before the file
    // is created or truncated.
    if (options.pictures)
        video = openEncoder(format, webm ? "libvpx" : "mpeg4", true, options);
    if (options.sound)
        audio = openEncoder(format, webm ? "libvorbis" : "aac", false, options);
    if (avio_open(&format->pb, options.output.c_str(), AVIO_FLAG_WRITE) < 0)
        fail("cannot open the output");
    if (avformat_write_header(format, nullptr) < 0)
        fail("cannot write the header");

    // Both totals come from the same length, so the streams end together: 2.5 seconds are 75
    // pictures and 110250 samples.
    const int64_t pictureTotal = std::llround(options.seconds * kRate);
    const int64_t sampleTotal = std::llround(options.seconds * kSampleRate);
    // Interleaved by time: the stream that is behind goes next.
    for (;;)
    {
        const bool picturesLeft = options.pictures && video.next < pictureTotal;
        const bool soundLeft = options.sound && audio.next < sampleTotal;
        if (!picturesLeft && !soundLeft)
            break;
        // Compares the two positions in seconds, and a tie goes to the picture. With 1024-sample
        // frames, picture 0 is followed by two sound frames (0 s and 0.023 s), then picture 1 at
        // 0.033 s.
        const bool pictureNext =
            picturesLeft
            && (!soundLeft || double(video.next) / kRate <= double(audio.next) / kSampleRate);
        if (pictureNext)
        {
            fillPicture(video.frame, static_cast<int>(video.next / kRate));
            video.frame->pts = video.next++;
            // Forces a key frame on pictures 0, 30, 60 and so on. The gop_size setting limits the
            // distance between key frames but doesn't by itself pin them to these pictures.
            video.frame->pict_type =
                video.frame->pts % kRate == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
            writePackets(format, video, video.frame);
        }
        else
        {
            // Starts from the full frame size each time, since fillSound can only lower the count.
            audio.frame->nb_samples =
                audio.context->frame_size > 0 ? audio.context->frame_size : 1024;
            fillSound(audio.frame, audio.next, sampleTotal);
            audio.frame->pts = audio.next;
            // Reads the count after fillSound may have trimmed it, so the position ends exactly on
            // the total.
            audio.next += audio.frame->nb_samples;
            writePackets(format, audio, audio.frame);
        }
    }
    // Drains the packets still held in the encoders; this has to come before the trailer, which
    // closes the container.
    if (options.pictures)
        writePackets(format, video, nullptr);
    if (options.sound)
        writePackets(format, audio, nullptr);
    av_write_trailer(format);
    // The trailer still writes to the output, so the file is closed after it.
    avio_closep(&format->pb);
    // A stream that was switched off still has null pointers here, which both free functions
    // accept.
    for (Encoder* encoder : {&video, &audio})
    {
        avcodec_free_context(&encoder->context);
        av_frame_free(&encoder->frame);
    }
    avformat_free_context(format);
    return 0;
}
