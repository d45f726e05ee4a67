/*
 * Turns UTF-8 text into a premultiplied RGBA bitmap with fontconfig and FreeType. render() runs
 * the whole path: it decodes the text, gets a face file from findFontFile(), opens it as a
 * SizedFace, has TextLayout break the lines, sizes the bitmap from them, and composites an
 * optional stroke pass and then the fill onto a Canvas. Layout and both passes round glyph
 * advances to whole pixels by the same rule. The state shared between calls is the mutex-guarded
 * table of families and their files; the FreeType library and face live for one render() call.
 */
#include "kite/platform/linux/DeviceText.h"

#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/StringUtils.h"
#include "kite/platform/FontDefinition.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace kite {

namespace {

const char* const kDefaultFamily = "DejaVu Sans";
// The sides are handed on as 16-bit values; anything larger could not be described.
const int kMaxBitmapSide = 65535;

bool patternHasFamily(FcPattern* pattern, const std::string& family)
{
    FcChar8* name = nullptr;
    // A face can carry several family names, for instance in different languages, so each is
    // compared, ignoring case, until the index runs past the last one.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            return true;
    }
    return false;
}

// The file fontconfig picks for a family; with exactFamily, only when the pick really is that
// family (fontconfig always answers with some face).
std::string matchFamily(const std::string& family, bool exactFamily)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions must come before FcFontMatch: they add the configured aliases and fill in
    // the defaults that the match relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::string file;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
    {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the pattern is
        // destroyed. A pick that fails the family test leaves the result empty, which sends
        // lookUpFontFile() on to the default family.
        if ((!exactFamily || patternHasFamily(match, family))
            && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// FreeType's reads of a face file, at any offset, from the descriptor the file reader checked. A
// count of 0 only asks whether the offset is inside the file.
unsigned long readFaceStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count)
{
    // For this query 0 means success, unlike a read, where the result is the number of bytes
    // delivered.
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    unsigned long done = 0;
    while (done < count)
    {
        // pread may deliver fewer bytes than asked, so the loop continues from what is done. It
        // takes an explicit offset and leaves the descriptor's file position alone.
        const ssize_t got = pread(static_cast<int>(stream->descriptor.value), buffer + done,
                                  count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // End of file or an error ends the loop, and FreeType sees the failure as a count smaller
        // than it asked for.
        if (got <= 0)
            break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// A FreeType library with one face at one pixel size, released together. FreeType reads the face
// through a stream over the descriptor the file reader checked, never by the path: a FIFO put in
// the face's place after the check has nothing to block.
class SizedFace
{
public:
    SizedFace(const std::string& file, int pixelSize)
    {
        // Each early return leaves the face null, which is how render() learns of a failure; the
        // destructor releases whatever was acquired up to that point.
        if (FT_Init_FreeType(&_library) != 0)
        {
            _library = nullptr;
            return;
        }
        _descriptor = kite::FileReader::openRegular(file, kite::FileReader::kAssetLimit,
                                                    "DeviceText", &_kind);
        struct stat status = {};
        if (_descriptor < 0 || fstat(_descriptor, &status) != 0)
            return;
        _stream.descriptor.value = _descriptor;
        // FreeType takes the stream's size from here, so it is read from the open descriptor
        // rather than from the path.
        _stream.size = static_cast<unsigned long>(status.st_size);
        _stream.read = readFaceStream;
        FT_Open_Args arguments = {};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = &_stream;
        if (FT_Open_Face(_library, &arguments, 0, &_face) != 0
            || FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        {
            // The face may have opened and only the size been refused, as with a bitmap font that
            // lacks that size. It is released so that a non-null face is always one with its size
            // set.
            if (_face)
                FT_Done_Face(_face);
            _face = nullptr;
        }
    }
    ~SizedFace()
    {
        // The order matters: the face goes before the library that owns it, and the descriptor is
        // closed last because the face reads through it.
        if (_face)
            FT_Done_Face(_face);
        if (_library)
            FT_Done_FreeType(_library);
        // The stream has no close function of its own: the descriptor is this face's.
        if (_descriptor >= 0)
            close(_descriptor);
    }
    // FreeType holds the address of the _stream member and the destructor releases raw handles, so
    // a copy would point into the wrong object and release them twice.
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;

    FT_Library library() const { return _library; }
    FT_Face face() const { return _face; }
    // What the file reader found at the face's file: a refused file has the reader's line.
    kite::FileReader::Kind kind() const { return _kind; }
    // FreeType's metrics are in 64ths of a pixel; adding 63 before the shift rounds up, so 1217
    // (just over 19 pixels) gives 20. Call this and ascender() only when face() is not null.
    int lineHeight() const { return static_cast<int>((_face->size->metrics.height + 63) >> 6); }
    int ascender() const { return static_cast<int>((_face->size->metrics.ascender + 63) >> 6); }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
    int _descriptor = -1;
    kite::FileReader::Kind _kind = kite::FileReader::Kind::Missing;
    FT_StreamRec _stream = {};
};

// A half-open range of character indexes and its width in whole pixels. At a wrap the range still
// holds the trailing spaces that the width leaves out.
struct TextLine
{
    size_t begin;
    size_t end;
    int width;
};

// Breaks the text into lines at "\n" and, within a paragraph, wraps at the last space before
// the line gets wider than the limit (inside a word when it has none). Spaces at a wrap hang
// past the limit and do not count in the line's width; those that end a paragraph do, as a
// TrueType label counts them: "Hi " is wider than "Hi", so that a text set after it stands apart.
class TextLayout
{
public:
    TextLayout(FT_Face face, const std::u32string& text, unsigned maxWidth)
        : _face(face)
        , _text(text)
        , _maxWidth(maxWidth)
    {
        size_t paragraphBegin = 0;
        while (true)
        {
            size_t paragraphEnd = _text.find(U'\n', paragraphBegin);
            if (paragraphEnd == std::u32string::npos)
                paragraphEnd = _text.size();
            wrapParagraph(paragraphBegin, paragraphEnd);
            // A text that ends in a newline gets an empty last line: "a\n" yields the ranges 0 to
            // 1 and 2 to 2. An empty text yields one empty line, so there is at least one line in
            // every layout.
            if (paragraphEnd == _text.size())
                break;
            paragraphBegin = paragraphEnd + 1;
        }
    }

    const std::vector<TextLine>& lines() const { return _lines; }
    int width() const
    {
        int widest = 0;
        for (const TextLine& line : _lines)
            widest = std::max(widest, line.width);
        return widest;
    }

private:
    // Example with every character 10 wide and a limit of 35: in "aa bb" the first "b" would reach
    // 40, so the line breaks at index 3. The first line covers 0 to 3 with width 20, its space not
    // counted, and the second covers 3 to 5 with width 20.
    void wrapParagraph(size_t begin, size_t end)
    {
        size_t lineBegin = begin;
        size_t afterSpace = std::u32string::npos;
        int64_t width = 0;
        for (size_t i = begin; i < end; ++i)
        {
            const char32_t c = _text[i];
            const int step = advance(c);
            // A space never starts a wrap. Requiring i to be past lineBegin puts at least one
            // character on each wrapped line, so a glyph wider than the limit still gets placed.
            if (c != U' ' && i > lineBegin && width + step > static_cast<int64_t>(_maxWidth))
            {
                const bool wrapAtSpace =
                    afterSpace != std::u32string::npos && afterSpace > lineBegin;
                const size_t wrap = wrapAtSpace ? afterSpace : i;
                addLine(lineBegin, wrap, true);
                lineBegin = wrap;
                afterSpace = std::u32string::npos;
                // The characters from the break up to i now open the new line, so their width is
                // measured again; it is 0 when the break falls at i itself.
                width = measure(lineBegin, i);
            }
            width += step;
            if (c == U' ')
                afterSpace = i + 1;
        }
        addLine(lineBegin, end, false);
    }

    void addLine(size_t begin, size_t end, bool atWrap)
    {
        size_t countedEnd = end;
        while (atWrap && countedEnd > begin && _text[countedEnd - 1] == U' ')
            --countedEnd;
        _lines.push_back({begin, end, static_cast<int>(measure(begin, countedEnd))});
    }

    int64_t measure(size_t begin, size_t end)
    {
        int64_t width = 0;
        for (size_t i = begin; i < end; ++i)
            width += advance(_text[i]);
        return width;
    }

    int advance(char32_t c)
    {
        // Measuring goes over characters again after a wrap and when a line is added, so each
        // character's advance is loaded from FreeType once per layout.
        auto known = _advances.find(c);
        if (known != _advances.end())
            return known->second;
        int value = 0;
        // Advances are in 64ths of a pixel and are rounded to the nearest whole one: 608 (9.5
        // pixels) gives 10. A character that cannot be loaded counts as 0, as it does when drawn.
        if (FT_Load_Char(_face, c, FT_LOAD_DEFAULT) == 0)
            value = static_cast<int>((_face->glyph->advance.x + 32) >> 6);
        _advances.emplace(c, value);
        return value;
    }

    FT_Face _face;
    // Held by reference, so the text must outlive the layout.
    const std::u32string& _text;
    unsigned _maxWidth;
    std::vector<TextLine> _lines;
    std::unordered_map<char32_t, int> _advances;
};

struct PremultipliedColor
{
    float r, g, b, a;
};

// Channels are scaled by alpha here, so blending needs no further multiply: red 255 at alpha 128
// becomes about 0.5 in both r and a.
PremultipliedColor colorOf(const Color3B& color, uint8_t alpha)
{
    const float a = alpha / 255.0f;
    return {color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a};
}

// RGBA canvas that coverage bitmaps are composited onto ("source over").
class Canvas
{
public:
    Canvas(unsigned char* pixels, int width, int height)
        : _pixels(pixels)
        , _width(width)
        , _height(height)
    {
    }

    void draw(const FT_Bitmap& bitmap, int left, int top, const PremultipliedColor& color)
    {
        // Only 8-bit coverage can be blended. A glyph without pixels, such as a space, is skipped
        // here while its caller still moves the pen.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer)
            return;
        for (unsigned row = 0; row < bitmap.rows; ++row)
        {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= _height)
                continue;
            // The row is made signed before the multiplication because FreeType's pitch can be
            // negative, which unsigned arithmetic would turn into a huge offset.
            const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
            {
                const int x = left + static_cast<int>(column);
                // Parts of a glyph that reach outside the bitmap are clipped pixel by pixel, so
                // callers may pass any position.
                if (x < 0 || x >= _width || source[column] == 0)
                    continue;
                blend(_pixels + (static_cast<size_t>(y) * _width + x) * 4, source[column] / 255.0f,
                      color);
            }
        }
    }

private:
    static void blend(unsigned char* pixel, float coverage, const PremultipliedColor& color)
    {
        const float source[4] = {color.r * coverage, color.g * coverage, color.b * coverage,
                                 color.a * coverage};
        for (int channel = 0; channel < 4; ++channel)
        {
            // Source over destination, with alpha treated like the colours. White at coverage 128
            // over opaque red (255, 0, 0, 255) gives (255, 128, 128, 255). Adding 0.5 rounds to
            // nearest, and the cap keeps 255.5 from overflowing the byte.
            const float value = source[channel] * 255.0f + pixel[channel] * (1.0f - source[3]);
            pixel[channel] = static_cast<unsigned char>(std::min(255.0f, value + 0.5f));
        }
    }

    unsigned char* _pixels;
    int _width;
    int _height;
};

// Where the text block goes inside the bitmap.
struct Placement
{
    int pad;
    int verticalStart;
    int alignment;
    int canvasWidth;
};

int lineLeft(const TextLine& line, const Placement& placement)
{
    // Free space beside the line inside the padding. With a canvas of 100, a pad of 2 and a line
    // of 56 it is 40, so the line starts at 42 when right-aligned, 22 when centred and 2
    // otherwise.
    const int room = placement.canvasWidth - 2 * placement.pad - line.width;
    switch (placement.alignment & 0x0F)
    {
    case 2:
        return placement.pad + room;
    case 3:
        return placement.pad + room / 2;
    default:
        return placement.pad;
    }
}

// Draws every line once with the given glyph pass (fill or stroke).
template <typename DrawGlyph>
void drawLines(const SizedFace& face, const std::u32string& text, const TextLayout& layout,
               const Placement& placement, DrawGlyph drawGlyph)
{
    const int lineHeight = face.lineHeight();
    for (size_t index = 0; index < layout.lines().size(); ++index)
    {
        const TextLine& line = layout.lines()[index];
        // Bitmap rows count downwards, so each baseline lies one ascender below its line's top.
        // With pad 2, start 10, line height 20 and ascender 15, the second line's baseline is row
        // 47.
        const int baseline = placement.pad + placement.verticalStart
                             + static_cast<int>(index) * lineHeight + face.ascender();
        int penX = lineLeft(line, placement);
        for (size_t i = line.begin; i < line.end; ++i)
            penX += drawGlyph(text[i], penX, baseline);
    }
}

// The glyph's advance, or 0 when it cannot be loaded.
int fillGlyph(FT_Face face, Canvas& canvas, const PremultipliedColor& color, char32_t c, int penX,
              int baseline)
{
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
        return 0;
    const FT_GlyphSlot slot = face->glyph;
    // bitmap_top is the distance from the baseline up to the glyph's first row, hence the
    // subtraction.
    canvas.draw(slot->bitmap, penX + slot->bitmap_left, baseline - slot->bitmap_top, color);
    return static_cast<int>((slot->advance.x + 32) >> 6);
}

int strokeGlyph(FT_Face face, FT_Stroker stroker, Canvas& canvas, const PremultipliedColor& color,
                char32_t c, int penX, int baseline)
{
    // Embedded bitmaps are refused because the stroker needs an outline to work on.
    if (FT_Load_Char(face, c, FT_LOAD_NO_BITMAP) != 0)
        return 0;
    const int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    FT_Glyph glyph = nullptr;
    // A glyph without an outline gets no stroke but still returns its advance, so the ones after
    // it stay in place.
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || FT_Get_Glyph(face->glyph, &glyph) != 0)
        return advance;
    // With the last argument 1, each call that succeeds destroys the glyph it was given and stores
    // the new one in the pointer. The single FT_Done_Glyph below therefore releases whichever
    // glyph is current, also after a failure.
    if (FT_Glyph_Stroke(&glyph, stroker, 1) == 0
        && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
    {
        const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        canvas.draw(bitmap->bitmap, penX + bitmap->left, baseline - bitmap->top, color);
    }
    FT_Done_Glyph(glyph);
    return advance;
}

unsigned constraintSide(float side)
{
    // Written as a negated comparison so that NaN also gives 0, the value for no limit. A side of
    // 0.5 gives 0 and 200.7 gives 200.
    if (!(side >= 1.0f))
        return 0;
    // Converting a float beyond the integer range is undefined, so large sides are capped first.
    return side >= static_cast<float>(std::numeric_limits<int>::max())
               ? static_cast<unsigned>(std::numeric_limits<int>::max())
               : static_cast<unsigned>(side);
}

} // namespace

std::string DeviceText::familyForFontName(const std::string& fontName)
{
    // The directory is removed before the extension is sought, so a dot in a folder name cannot
    // cut the family short.
    const size_t slash = fontName.find_last_of('/');
    std::string family = slash == std::string::npos ? fontName : fontName.substr(slash + 1);
    const size_t dot = family.find_last_of('.');
    // Only the last extension goes ("Noto.Sans.ttf" gives "Noto.Sans"), and a name whose only dot
    // comes first is kept whole.
    if (dot != std::string::npos && dot > 0)
        family.erase(dot);
    return family;
}

namespace {

// The face file found for each family, so that a thousand texts in one font ask fontconfig once.
// Bounded: past the ceiling a new family is looked up every time, and that is said once.
struct RememberedFaces
{
    std::mutex mutex;
    std::unordered_map<std::string, std::string> fileOfFamily;
    size_t ceiling = DeviceText::kDefaultRememberedFamilies;
    bool ceilingReported = false;
    uint64_t lookups = 0;
};

RememberedFaces& rememberedFaces()
{
    // Allocated once and never destroyed, so text drawn while the program exits still finds a
    // valid mutex and table.
    static RememberedFaces* faces = new RememberedFaces();
    return *faces;
}

std::string lookUpFontFile(const std::string& family)
{
    // An empty family goes straight to the default, where any face fontconfig offers is accepted.
    if (!family.empty())
    {
        std::string file = matchFamily(family, true);
        if (!file.empty())
            return file;
    }
    return matchFamily(kDefaultFamily, false);
}

} // namespace

std::string DeviceText::findFontFile(const std::string& fontName)
{
    const std::string family = familyForFontName(fontName);
    RememberedFaces& faces = rememberedFaces();
    // Held through the fontconfig lookup as well, so threads asking for the same new family at
    // once cause one lookup while there is room in the table.
    std::lock_guard<std::mutex> lock(faces.mutex);
    const auto known = faces.fileOfFamily.find(family);
    if (known != faces.fileOfFamily.end())
        return known->second;
    ++faces.lookups;
    std::string file = lookUpFontFile(family);
    // Whatever the lookup gave is remembered under the family asked for, including the default
    // face's file or an empty result. A font installed later is therefore not noticed for a
    // remembered family. A ceiling of 0 remembers nothing.
    if (faces.fileOfFamily.size() < faces.ceiling)
        faces.fileOfFamily.emplace(family, file);
    else if (!faces.ceilingReported)
    {
        faces.ceilingReported = true;
        log("Device: more than %zu font families asked for; \"%s\" and later ones are looked up "
            "each time they are drawn",
            faces.ceiling, family.c_str());
    }
    return file;
}

void DeviceText::setMaxRememberedFamilies(size_t ceiling)
{
    RememberedFaces& faces = rememberedFaces();
    std::lock_guard<std::mutex> lock(faces.mutex);
    faces.ceiling = ceiling;
    // Lets the ceiling be reported again under its new value; the lookup count carries on.
    faces.ceilingReported = false;
    faces.fileOfFamily.clear();
}

uint64_t DeviceText::fontLookups()
{
    RememberedFaces& faces = rememberedFaces();
    std::lock_guard<std::mutex> lock(faces.mutex);
    return faces.lookups;
}

bool DeviceText::render(const std::string& utf8, const FontDefinition& definition, int alignment,
                        Bitmap& out)
{
    // Each character takes at least one byte in UTF-8, so one 32-bit unit per byte is room enough.
    // The surplus is cut off below, from where the converter left the cursor.
    std::u32string text(utf8.size(), U'\0');
    char* cursor = reinterpret_cast<char*>(&text[0]);
    const char* error = nullptr;
    if (!StringUtils::utfConvertUTF8ToUTF16(4, utf8, cursor, error))
    {
        log("Device: the text to render is not UTF-8");
        return false;
    }
    text.resize(static_cast<size_t>(reinterpret_cast<char32_t*>(cursor) - text.data()));

    if (definition.fontSize < 1)
    {
        log("Device: font size %d cannot be rendered", definition.fontSize);
        return false;
    }
    const std::string file = findFontFile(definition.fontName);
    SizedFace face(file, definition.fontSize);
    // A null face covers a failed library start, an unopened file and a refused size alike, and
    // must be caught before the layout uses the face.
    if (file.empty() || !face.face())
    {
        if (face.kind() != FileReader::Kind::Refused)
            log("Device: no face for font \"%s\"", definition.fontName.c_str());
        return false;
    }

    // Measure with the dimensions as the limit, 0 meaning unbounded.
    const unsigned constraintWidth = constraintSide(definition.fontDimensions.width);
    const unsigned constraintHeight = constraintSide(definition.fontDimensions.height);
    const TextLayout layout(face.face(), text,
                            constraintWidth ? constraintWidth : std::numeric_limits<int>::max());
    const int64_t textWidth = layout.width();
    const int64_t textHeight = static_cast<int64_t>(layout.lines().size()) * face.lineHeight();

    int64_t verticalStart = 0;
    // Only a box taller than the text leaves room to place it. For a box of 100 and text of 40,
    // the start is 0 at the top, 30 when centred and 60 at the bottom.
    if (constraintHeight > textHeight)
    {
        const int64_t freeHeight = constraintHeight - textHeight;
        const int vertical = (alignment >> 4) & 0x0F;
        verticalStart = vertical == 1 ? 0 : vertical == 3 ? freeHeight / 2 : freeHeight;
    }
    // Room on every side for the outline. It is rounded up, so a stroke of 1.5 adds 2 pixels per
    // side, or 4 to each dimension.
    const int pad = definition.strokeEnabled
                        ? static_cast<int>(std::ceil(std::max(0.0f, definition.strokeSize)))
                        : 0;
    // The larger of box and text decides, so text that outgrows its dimensions enlarges the bitmap
    // instead of being cropped.
    const int64_t width = (constraintWidth > textWidth ? constraintWidth : textWidth) + 2 * pad;
    const int64_t height =
        (constraintHeight > textHeight ? constraintHeight : textHeight) + 2 * pad;
    // This also catches an empty text with neither dimensions nor a stroke, whose width is 0. The
    // sums are 64-bit so that oversized values reach this check without wrapping around.
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide)
    {
        log("Device: a text bitmap of %lld x %lld pixels cannot be made",
            static_cast<long long>(width), static_cast<long long>(height));
        return false;
    }

    const size_t byteCount = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Zeroed memory makes the canvas start fully transparent, which the blending builds on.
    auto* pixels = static_cast<unsigned char*>(calloc(byteCount, 1));
    if (!pixels)
    {
        log("Device: no memory for a %lld x %lld text bitmap", static_cast<long long>(width),
            static_cast<long long>(height));
        return false;
    }
    Canvas canvas(pixels, static_cast<int>(width), static_cast<int>(height));
    const Placement placement{pad, static_cast<int>(verticalStart), alignment,
                              static_cast<int>(width)};

    // The outline goes first so the fill covers its inner half.
    if (definition.strokeEnabled && definition.strokeSize > 0.0f)
    {
        FT_Stroker stroker = nullptr;
        // Without a stroker the text is still drawn, just without its outline.
        if (FT_Stroker_New(face.library(), &stroker) == 0)
        {
            // The stroker wants a radius in 64ths of a pixel, so multiplying by 32 passes half the
            // stroke size: a size of 2 gives 64, one pixel to each side of the contour.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(definition.strokeSize * 32.0f),
                           FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            const PremultipliedColor color =
                colorOf(definition.strokeColor, definition.strokeAlpha);
            drawLines(face, text, layout, placement, [&](char32_t c, int penX, int baseline) {
                return strokeGlyph(face.face(), stroker, canvas, color, c, penX, baseline);
            });
            FT_Stroker_Done(stroker);
        }
    }
    const PremultipliedColor fill = colorOf(definition.fontFillColor, definition.fontAlpha);
    drawLines(face, text, layout, placement, [&](char32_t c, int penX, int baseline) {
        return fillGlyph(face.face(), canvas, fill, c, penX, baseline);
    });

    // The result is written only here, after every check has passed, so a failed call leaves the
    // caller's bitmap as it was.
    out.pixels.clear();
    out.pixels.fastSet(pixels, static_cast<int64_t>(byteCount));
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

} // namespace kite
