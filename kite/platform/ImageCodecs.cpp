// The codecs of Image: PNG, JPEG, TIFF and WebP decoders, each checking the sides before allocating
// and computing buffer sizes in 64 bits; and saving, PNG through libpng and JPEG through libjpeg at
// the highest quality, written atomically through FileUtils.
#include "kite/platform/Image.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kite {

namespace {

// ---- PNG ----

struct PngSource
{
    const unsigned char* data;
    size_t size;
    size_t offset;
};

// What decodePng has produced so far. It lives in the caller, so after a jump out of libpng the
// buffers can still be found and freed. Both come from malloc: rows is freed after decoding, and
// pixels becomes the image's data or is freed on failure.
struct PngDecoded
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = 0;
    unsigned char* pixels = nullptr;
    size_t length = 0;
    png_bytep* rows = nullptr;
};

void pngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The length is compared with what is left, as adding it to the offset could overflow. offset
    // never exceeds size, so the subtraction cannot wrap. A truncated file ends here in png_error,
    // which does not return.
    if (length > source->size - source->offset)
    {
        png_error(png, "pngReaderCallback failed");
    }
    memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// libpng's reason becomes part of the image's one line: the error pointer is where it goes.
void pngError(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// An empty handler keeps warnings off the standard error stream, where libpng would print them;
// decoding goes on.
void pngWarning(png_structp, png_const_charp)
{
}

// libpng reports errors by jumping back here; this function keeps no objects with destructors, and
// everything it allocates is held by the caller's record. Why it failed is left in `problem`.
bool decodePng(png_structp png, png_infop info, PngDecoded* out, std::string* problem)
{
    // The jump target has to be set before the first read. After a jump the locals changed below
    // hold no dependable values, so this branch uses none of them.
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_read_info(png, info);
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &out->width, &out->height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    // Only the chunks before the pixels have been read at this point, so a huge size is refused
    // before pixel memory is asked for.
    if (!Image::isSizeAcceptable(out->width, out->height, problem))
    {
        return false;
    }
    // The transformations leave 8 bits per channel and no palette, whatever the file holds. They
    // combine: a palette image with a tRNS chunk comes out as RGBA, a 4-bit grey one without it as
    // one byte per pixel.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
    {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS))
    {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16)
    {
        png_set_strip_16(png);
    }
    if (bitDepth < 8)
    {
        png_set_packing(png);
    }
    // Must follow the png_set calls: the colour type and row length read after it describe the
    // converted pixels, not the file's. A palette image 100 pixels wide has rows of 300 bytes, or
    // 400 with tRNS.
    png_read_update_info(png, info);
    out->colorType = png_get_color_type(png, info);

    const uint64_t rowBytes = png_get_rowbytes(png, info);
    const uint64_t length = rowBytes * out->height;
    if (rowBytes == 0 || length > SIZE_MAX / 2
        || !(out->pixels = static_cast<unsigned char*>(malloc(size_t(length))))
        || !(out->rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * out->height))))
    {
        *problem = "cannot allocate " + std::to_string(length) + " bytes of pixels";
        return false;
    }
    out->length = size_t(length);
    for (png_uint_32 y = 0; y < out->height; ++y)
    {
        // libpng gets the pointers of all rows at once because an interlaced image visits its rows
        // in several passes.
        out->rows[y] = out->pixels + y * rowBytes;
    }
    png_read_image(png, out->rows);
    png_read_end(png, nullptr);
    return true;
}

// ---- JPEG ----

// libjpeg's reason becomes part of the image's one line, through `problem`.
struct JpegErrorManager
{
    // Must stay the first member: libjpeg knows only the jpeg_error_mgr, and jpegErrorExit casts
    // that pointer back to the whole struct.
    jpeg_error_mgr base;
    jmp_buf jump;
    std::string* problem;
};

// libjpeg's default error_exit ends the process; this one saves the message and jumps to the
// setjmp in decodeJpeg or encodeJpeg.
void jpegErrorExit(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    *errors->problem = message;
    longjmp(errors->jump, 1);
}

void jpegOutputMessage(j_common_ptr)
{
}

struct JpegDecoded
{
    unsigned char* pixels = nullptr;
    size_t length = 0;
    int width = 0;
    int height = 0;
    int components = 0;
};

// libjpeg reports errors by jumping back here; see decodePng.
bool decodeJpeg(jpeg_decompress_struct* info, JpegErrorManager* errors, const unsigned char* data,
                ssize_t length, JpegDecoded* out)
{
    if (setjmp(errors->jump))
    {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(length));
    jpeg_read_header(info, TRUE);
    if (!Image::isSizeAcceptable(info->image_width, info->image_height, errors->problem))
    {
        return false;
    }
    // Has to stand between reading the header, which sets a default, and starting the
    // decompression. It leaves two results, 1 component for grey and 3 for RGB, which
    // initWithJpgData turns into I8 and RGB888.
    info->out_color_space = info->jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(info);
    out->width = int(info->output_width);
    out->height = int(info->output_height);
    out->components = info->output_components;
    const uint64_t rowBytes = uint64_t(info->output_width) * uint64_t(info->output_components);
    // Computed in 64 bits: 4000 x 3000 RGB pixels give rows of 12000 bytes and 36000000 in all.
    // The check that follows covers the output sides, from which this length is made.
    const uint64_t total = rowBytes * info->output_height;
    if (!Image::isSizeAcceptable(out->width, out->height, errors->problem))
    {
        return false;
    }
    if (!(out->pixels = static_cast<unsigned char*>(malloc(size_t(total)))))
    {
        *errors->problem = "cannot allocate " + std::to_string(total) + " bytes of pixels";
        return false;
    }
    out->length = size_t(total);
    // jpeg_read_scanlines advances output_scanline, which both places the next row and ends the
    // loop.
    while (info->output_scanline < info->output_height)
    {
        JSAMPROW row = out->pixels + info->output_scanline * rowBytes;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// ---- TIFF ----

struct TiffSource
{
    const unsigned char* data;
    toff_t size;
    toff_t offset;
};

tsize_t tiffRead(thandle_t handle, tdata_t buffer, tsize_t size)
{
    auto* source = static_cast<TiffSource*>(handle);
    if (size <= 0)
    {
        return 0;
    }
    // Near the end fewer bytes are copied than asked for, and none at the end; the returned count
    // tells libtiff so.
    const toff_t count = std::min<toff_t>(toff_t(size), source->size - source->offset);
    memcpy(buffer, source->data + source->offset, size_t(count));
    source->offset += count;
    return tsize_t(count);
}

tsize_t tiffWrite(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* source = static_cast<TiffSource*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
    {
        base = source->offset;
    }
    else if (whence == SEEK_END)
    {
        base = source->size;
    }
    // The tests avoid forming base + offset, which could overflow, and the first keeps the
    // subtraction in the second from wrapping. With a size of 100, moving 30 on from 80 is refused
    // because 80 > 70, while moving 30 on from 70 lands on the end and is accepted.
    if (offset > source->size || base > source->size - offset)
    {
        return toff_t(-1);
    }
    source->offset = base + offset;
    return source->offset;
}

int tiffClose(thandle_t)
{
    return 0;
}

toff_t tiffSize(thandle_t handle)
{
    return static_cast<TiffSource*>(handle)->size;
}

// The result 0 tells libtiff that the file cannot be mapped, so it reads through tiffRead instead.
int tiffMap(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void tiffUnmap(thandle_t, tdata_t, toff_t)
{
}

// The image's pixels as straight RGB or RGBA rows: alpha is dropped for RGB, and premultiplied
// colours are divided back by their alpha, since files hold straight alpha.
std::vector<unsigned char> packPixels(const unsigned char* data, size_t pixelCount,
                                      bool sourceHasAlpha, bool premultiplied, bool keepAlpha)
{
    const size_t sourceSize = sourceHasAlpha ? 4 : 3;
    const size_t targetSize = keepAlpha ? 4 : 3;
    std::vector<unsigned char> packed(pixelCount * targetSize);
    for (size_t i = 0; i < pixelCount; ++i)
    {
        const unsigned char* source = data + i * sourceSize;
        unsigned char* target = packed.data() + i * targetSize;
        memcpy(target, source, 3);
        // Colours are copied as they stand when alpha is dropped: a premultiplied image saved as
        // RGB looks as if drawn over black.
        if (!keepAlpha)
        {
            continue;
        }
        const unsigned alpha = source[3];
        target[3] = source[3];
        if (premultiplied && alpha < 255)
        {
            for (int c = 0; c < 3; ++c)
            {
                // Divides by alpha, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128
                // = 128. A colour above its alpha would not fit a byte, so 200 at alpha 100 gives
                // 510 and is cut to 255. Alpha 0 leaves no colour to recover and would divide by
                // zero.
                target[c] = alpha == 0 ? 0
                                       : static_cast<unsigned char>(
                                           std::min(255u, (source[c] * 255u + alpha / 2) / alpha));
            }
        }
    }
    return packed;
}

// ---- PNG encoding ----

struct PngSink
{
    std::vector<unsigned char>* bytes;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    // Encoded bytes gather in memory, so the file is written only once the whole PNG exists.
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    try
    {
        sink->bytes->insert(sink->bytes->end(), data, data + length);
    }
    catch (...)
    {
        png_error(png, "out of memory");
    }
}

void pngFlush(png_structp)
{
}

// libpng reports errors by jumping back here; the function keeps no objects with destructors.
bool encodePng(png_structp png, png_infop info, unsigned char* pixels, png_bytep* rows, int width,
               int height, bool alpha)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
    {
        rows[y] = pixels + size_t(y) * rowBytes;
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// ---- JPEG encoding ----

// libjpeg reports errors by jumping back here; see encodePng.
bool encodeJpeg(jpeg_compress_struct* info, JpegErrorManager* errors, unsigned char* pixels,
                int width, int height, unsigned char** out, unsigned long* outSize)
{
    if (setjmp(errors->jump))
    {
        return false;
    }
    jpeg_create_compress(info);
    // The caller passes a null buffer and a size of 0, which makes libjpeg allocate the output;
    // out and outSize hold the final values after jpeg_finish_compress.
    jpeg_mem_dest(info, out, outSize);
    info->image_width = JDIMENSION(width);
    info->image_height = JDIMENSION(height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and must come before jpeg_set_quality, whose tables
    // it would reset.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 100, TRUE);
    jpeg_start_compress(info, TRUE);
    const size_t rowBytes = size_t(width) * 3;
    while (info->next_scanline < info->image_height)
    {
        JSAMPROW row = pixels + info->next_scanline * rowBytes;
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

bool Image::initWithPngData(const unsigned char* data, ssize_t dataLen)
{
    if (dataLen < 8 || png_sig_cmp(data, 0, 8) != 0)
    {
        return false;
    }
    // The address of _problem is what pngError gets back as its error pointer, so libpng's message
    // lands in the image.
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &_problem, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size_t(dataLen), 0};
    png_set_read_fn(png, &source, pngRead);
    PngDecoded decoded;
    const bool ok = decodePng(png, info, &decoded, &_problem);
    // Runs after success and failure alike, since decodePng leaves the libpng structures to its
    // caller.
    png_destroy_read_struct(&png, &info, nullptr);
    free(decoded.rows);

    PixelFormat format = PixelFormat::NONE;
    switch (decoded.colorType)
    {
    case PNG_COLOR_TYPE_GRAY:
        format = PixelFormat::I8;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        format = PixelFormat::AI88;
        break;
    case PNG_COLOR_TYPE_RGB:
        format = PixelFormat::RGB888;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        format = PixelFormat::RGBA8888;
        break;
    }
    // Testing the format alone would not do: a decode that failed early leaves colorType at 0,
    // which is PNG_COLOR_TYPE_GRAY and has just been mapped to I8.
    if (!ok || format == PixelFormat::NONE)
    {
        free(decoded.pixels);
        return false;
    }
    free(_data);
    _data = decoded.pixels;
    _dataLen = ssize_t(decoded.length);
    _width = int(decoded.width);
    _height = int(decoded.height);
    _renderFormat = format;
    if (format == PixelFormat::RGBA8888)
    {
        premultiplyAlpha();
    }
    else
    {
        _hasPremultipliedAlpha = false;
    }
    return true;
}

bool Image::initWithJpgData(const unsigned char* data, ssize_t dataLen)
{
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    errors.problem = &_problem;
    // jpeg_std_error fills in the default handlers, so the replacements must follow it. All of
    // them must be in place before decodeJpeg creates the decompressor, which can itself report an
    // error.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    errors.base.output_message = jpegOutputMessage;
    JpegDecoded decoded;
    const bool ok = decodeJpeg(&info, &errors, data, dataLen, &decoded);
    jpeg_destroy_decompress(&info);
    if (!ok)
    {
        free(decoded.pixels);
        return false;
    }
    free(_data);
    _data = decoded.pixels;
    _dataLen = ssize_t(decoded.length);
    _width = decoded.width;
    _height = decoded.height;
    _renderFormat = decoded.components == 1 ? PixelFormat::I8 : PixelFormat::RGB888;
    _hasPremultipliedAlpha = false;
    return true;
}

bool Image::initWithTiffData(const unsigned char* data, ssize_t dataLen)
{
    // Lives on this stack frame, and libtiff keeps its address until TIFFClose.
    TiffSource source{data, toff_t(dataLen), 0};
    TIFF* tiff = TIFFClientOpen("file.tif", "r", &source, tiffRead, tiffWrite, tiffSeek, tiffClose,
                                tiffSize, tiffMap, tiffUnmap);
    if (!tiff)
    {
        return false;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    // The order matters: the sides are read, then checked, and only then are 4 bytes per pixel
    // allocated, 20000 bytes for 100 x 50.
    bool ok = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1
              && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1
              && isSizeAcceptable(width, height, &_problem)
              && allocatePixels(int64_t(width) * height * 4);
    // The RGBA reader hands back ABGR words, which are R, G, B, A bytes in little-endian memory,
    // with the colours premultiplied.
    if (ok
        && TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<uint32_t*>(_data),
                                     ORIENTATION_TOPLEFT, 0))
    {
        _width = int(width);
        _height = int(height);
        _renderFormat = PixelFormat::RGBA8888;
        _hasPremultipliedAlpha = true;
    }
    else
    {
        ok = false;
        releasePixels();
    }
    TIFFClose(tiff);
    return ok;
}

bool Image::initWithWebpData(const unsigned char* data, ssize_t dataLen)
{
    WebPDecoderConfig config;
    // WebPGetFeatures reads the header alone, so the sides can be checked and the buffer allocated
    // before any pixel is decoded.
    if (!WebPInitDecoderConfig(&config)
        || WebPGetFeatures(data, size_t(dataLen), &config.input) != VP8_STATUS_OK
        || !isSizeAcceptable(config.input.width, config.input.height, &_problem)
        || !allocatePixels(int64_t(config.input.width) * config.input.height * 4))
    {
        return false;
    }
    config.output.colorspace = MODE_RGBA;
    // libwebp decodes straight into _data, with the stride and size telling it how far it may
    // write. As the memory is external, WebPFreeDecBuffer does not free it and the image keeps it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = _data;
    config.output.u.RGBA.stride = config.input.width * 4;
    config.output.u.RGBA.size = size_t(_dataLen);
    if (WebPDecode(data, size_t(dataLen), &config) != VP8_STATUS_OK)
    {
        releasePixels();
        return false;
    }
    WebPFreeDecBuffer(&config.output);
    _width = config.input.width;
    _height = config.input.height;
    _renderFormat = PixelFormat::RGBA8888;
    // MODE_RGBA yields straight alpha, and unlike the PNG path this one does not premultiply
    // afterwards.
    _hasPremultipliedAlpha = false;
    return true;
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) const
{
    // The two savers read 3 or 4 bytes per pixel and check no format themselves, so other formats
    // must not get past this point.
    if ((_renderFormat != PixelFormat::RGBA8888 && _renderFormat != PixelFormat::RGB888) || !_data)
    {
        log("Image: only RGBA8888 and RGB888 images can be saved");
        return false;
    }
    std::string lowered = filename;
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which the bytes of a UTF-8 path can be as plain char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::string problem;
    // The name "shot.PNG" gives a PNG, as does "shot.png.tmp", while "shot.webp" gives a JPEG.
    // isToRGB has no say for JPEG, which holds no alpha.
    const bool saved = lowered.find(".png") != std::string::npos
                           ? saveImageToPNG(filename, isToRGB, &problem)
                           : saveImageToJPG(filename, &problem);
    if (!saved)
    {
        // problem can be empty, for instance when the encoding worked but the file was not
        // written; the colon is then left out.
        log("Image: could not save %s%s%s", filename.c_str(), problem.empty() ? "" : ": ",
            problem.c_str());
    }
    return saved;
}

bool Image::saveImageToPNG(const std::string& filePath, bool isToRGB, std::string* problem) const
{
    const bool keepAlpha = hasAlpha() && !isToRGB;
    std::vector<unsigned char> pixels = packPixels(_data, size_t(_width) * size_t(_height),
                                                   hasAlpha(), _hasPremultipliedAlpha, keepAlpha);
    // The vectors are owned here, outside encodePng, so that they are destroyed normally after an
    // error jump.
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    std::vector<unsigned char> encoded;
    PngSink sink{&encoded};

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, problem, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok)
    {
        png_set_write_fn(png, &sink, pngWrite, pngFlush);
        ok = encodePng(png, info, pixels.data(), rows.data(), _width, _height, keepAlpha);
    }
    png_destroy_write_struct(&png, &info);
    // A failed encoding stops before the file is touched.
    return ok
           && FileUtils::writeFileAtomically(filePath, encoded.data(), encoded.size(),
                                             FileReader::kAssetLimit, "Image");
}

bool Image::saveImageToJPG(const std::string& filePath, std::string* problem) const
{
    // Packed without alpha, 3 bytes a pixel, to match the input_components that encodeJpeg sets.
    std::vector<unsigned char> pixels = packPixels(_data, size_t(_width) * size_t(_height),
                                                   hasAlpha(), _hasPremultipliedAlpha, false);
    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    errors.problem = problem;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    bool ok = encodeJpeg(&info, &errors, pixels.data(), _width, _height, &encoded, &encodedSize);
    jpeg_destroy_compress(&info);
    ok = ok
         && FileUtils::writeFileAtomically(filePath, encoded, encodedSize, FileReader::kAssetLimit,
                                           "Image");
    free(encoded);
    return ok;
}

} // namespace kite
