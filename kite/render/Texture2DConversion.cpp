// Conversion of uncompressed pixels between the texture formats, done once before upload.
#include "kite/render/Texture2D.h"

#include <cstdlib>
#include <cstring>

namespace kite {

namespace {

// One source pixel spread into its channels; `grey` is the intensity of grey sources and the luma
// of colour sources.
struct Channels
{
    unsigned r, g, b, a, grey;
};

// The weights are thousandths that add up to 1000, and the added 500 rounds the division to
// nearest. White gives (255000 + 500) / 1000 = 255, so the result always fits a byte; pure red
// gives (76245 + 500) / 1000 = 76.
unsigned luma(unsigned r, unsigned g, unsigned b)
{
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

// The From structs are the reading side of convertPixels: `bytes` is the step from one source
// pixel to the next, and read() spreads a pixel into values from 0 to 255. A source without alpha
// reports 255, so targets that store alpha come out opaque.
struct FromI8
{
    static constexpr int bytes = 1;
    static Channels read(const unsigned char* p) { return {p[0], p[0], p[0], 255, p[0]}; }
};

// Intensity comes first and alpha second, the same order ToAI88 writes.
struct FromAI88
{
    static constexpr int bytes = 2;
    static Channels read(const unsigned char* p) { return {p[0], p[0], p[0], p[1], p[0]}; }
};

struct FromRGB888
{
    static constexpr int bytes = 3;
    static Channels read(const unsigned char* p)
    {
        // The luma is filled in whatever the target is; only ToI8 and ToAI88 read it.
        return {p[0], p[1], p[2], 255, luma(p[0], p[1], p[2])};
    }
};

struct FromRGBA8888
{
    static constexpr int bytes = 4;
    static Channels read(const unsigned char* p)
    {
        return {p[0], p[1], p[2], p[3], luma(p[0], p[1], p[2])};
    }
};

// Stores the word in the machine's own byte order, which is how GL reads packed 16-bit pixels.
// memcpy puts no alignment or aliasing condition on `out`.
void writeWord(unsigned char* out, unsigned word)
{
    const uint16_t native = uint16_t(word);
    memcpy(out, &native, sizeof native);
}

// The To structs are the writing side: `bytes` is the step between target pixels, and write()
// packs one Channels into it. Channel values never exceed 255, so the casts lose nothing.
struct ToRGBA8888
{
    static constexpr int bytes = 4;
    static void write(const Channels& c, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(c.r);
        out[1] = static_cast<unsigned char>(c.g);
        out[2] = static_cast<unsigned char>(c.b);
        out[3] = static_cast<unsigned char>(c.a);
    }
};

// Alpha is dropped; the colour is not blended with it.
struct ToRGB888
{
    static constexpr int bytes = 3;
    static void write(const Channels& c, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(c.r);
        out[1] = static_cast<unsigned char>(c.g);
        out[2] = static_cast<unsigned char>(c.b);
    }
};

struct ToRGB565
{
    static constexpr int bytes = 2;
    static void write(const Channels& c, unsigned char* out)
    {
        // Five, six and five bits with red on top; the low bits are cut off, not rounded. Red 255,
        // green 128, blue 64 give 31 << 11 | 32 << 5 | 8 = 0xFC08.
        writeWord(out, (c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
    }
};

// Keeps alpha alone, which is why findConverter refuses this target for I8 and RGB888: their alpha
// is the constant 255.
struct ToA8
{
    static constexpr int bytes = 1;
    static void write(const Channels& c, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(c.a);
    }
};

// Grey sources keep their intensity unchanged, colour sources become their luma, and alpha is
// lost.
struct ToI8
{
    static constexpr int bytes = 1;
    static void write(const Channels& c, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(c.grey);
    }
};

struct ToAI88
{
    static constexpr int bytes = 2;
    static void write(const Channels& c, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(c.grey);
        out[1] = static_cast<unsigned char>(c.a);
    }
};

struct ToRGBA4444
{
    static constexpr int bytes = 2;
    static void write(const Channels& c, unsigned char* out)
    {
        // Four bits a channel, red on top and alpha lowest: 255, 128, 64, 255 packs to 0xF84F.
        writeWord(out, (c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | (c.a >> 4));
    }
};

struct ToRGB5A1
{
    static constexpr int bytes = 2;
    static void write(const Channels& c, unsigned char* out)
    {
        // Alpha keeps only its top bit, stored lowest in the word: 128 and above become opaque,
        // 127 and below transparent.
        writeWord(out, (c.r >> 3) << 11 | (c.g >> 3) << 6 | (c.b >> 3) << 1 | (c.a >> 7));
    }
};

// Writes into a new malloc block that passes to the caller. Bytes after the last whole pixel are
// ignored: 10 bytes of RGB888 are 3 pixels. *outDataLen is set only on success.
template <class From, class To>
unsigned char* convertPixels(const unsigned char* data, ssize_t dataLen, ssize_t* outDataLen)
{
    const ssize_t pixels = dataLen / From::bytes;
    auto* out = static_cast<unsigned char*>(malloc(size_t(pixels) * To::bytes));
    if (!out)
        return nullptr;
    for (ssize_t i = 0; i < pixels; ++i)
        To::write(From::read(data + i * From::bytes), out + i * To::bytes);
    *outDataLen = pixels * To::bytes;
    return out;
}

using Converter = unsigned char* (*)(const unsigned char*, ssize_t, ssize_t*);

// Chooses the target once per image, so the loop in convertPixels has no format switch inside. A
// new target needs its To struct and a case here.
template <class From>
Converter converterTo(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::RGBA8888:
        return convertPixels<From, ToRGBA8888>;
    case PixelFormat::RGB888:
        return convertPixels<From, ToRGB888>;
    case PixelFormat::RGB565:
        return convertPixels<From, ToRGB565>;
    case PixelFormat::A8:
        return convertPixels<From, ToA8>;
    case PixelFormat::I8:
        return convertPixels<From, ToI8>;
    case PixelFormat::AI88:
        return convertPixels<From, ToAI88>;
    case PixelFormat::RGBA4444:
        return convertPixels<From, ToRGBA4444>;
    case PixelFormat::RGB5A1:
        return convertPixels<From, ToRGB5A1>;
    default:
        return nullptr;
    }
}

// Null when the pair has no conversion: same formats, an unsupported source or target, or an alpha
// target for a source without alpha.
Converter findConverter(PixelFormat from, PixelFormat to)
{
    // Equal formats need no copy; the null makes convertDataToFormat pass the source through.
    if (from == to)
        return nullptr;
    switch (from)
    {
    case PixelFormat::I8:
        return to == PixelFormat::A8 ? nullptr : converterTo<FromI8>(to);
    case PixelFormat::AI88:
        return converterTo<FromAI88>(to);
    case PixelFormat::RGB888:
        return to == PixelFormat::A8 ? nullptr : converterTo<FromRGB888>(to);
    case PixelFormat::RGBA8888:
        return converterTo<FromRGBA8888>(to);
    default:
        return nullptr;
    }
}

} // namespace

// With no converter, or no memory for the result, *outData is the caller's own `data` and the
// return value is originFormat. The caller therefore has to upload with the returned format, not
// the requested one, and may free *outData only when it differs from `data`.
PixelFormat Texture2D::convertDataToFormat(const unsigned char* data, ssize_t dataLen,
                                           PixelFormat originFormat, PixelFormat format,
                                           unsigned char** outData, ssize_t* outDataLen)
{
    const Converter converter = findConverter(originFormat, format);
    unsigned char* converted = converter ? converter(data, dataLen, outDataLen) : nullptr;
    if (!converted)
    {
        *outData = const_cast<unsigned char*>(data);
        *outDataLen = dataLen;
        return originFormat;
    }
    *outData = converted;
    return format;
}

} // namespace kite
