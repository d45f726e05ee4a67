/*
 * Fills a SpriteSheetFrame from one entry of a sheet, then tells whether the stored image lies
 * inside its texture. read() picks keys by format: format 0 takes plain numbers, the others parse
 * geometry texts through readGeometry(), which logs a malformed one and ends the read there.
 * fitsInside() works on the rect and rotation that read() left, so it is meaningful only after a
 * successful read.
 */
#include "kite/scene/SpriteSheetFrame.h"

#include "kite/runtime/GeometryStrings.h"
#include "kite/runtime/Log.h"

#include <cstdlib>

namespace kite {

namespace {

const Value& valueOf(const ValueMap& entry, const char* key)
{
    auto found = entry.find(key);
    return found == entry.end() ? Value::Null : found->second;
}

// Reads a geometry text with `parse`; a missing key leaves the zero value.
template <class T>
bool readGeometry(const ValueMap& entry, const char* key, bool (*parse)(const std::string&, T&),
                  T& out, const std::string& source, const std::string& frameName)
{
    // A missing key leaves `out` untouched, so read() expects a fresh object: a second read into
    // the same one would keep old values and append to its aliases.
    const Value& value = valueOf(entry, key);
    if (value.isNull() || parse(value.asString(), out))
        return true;
    log("SpriteFrameCache: %s: frame '%s' has a malformed \"%s\": '%s'", source.c_str(),
        frameName.c_str(), key, value.asString().c_str());
    return false;
}

} // namespace

bool SpriteSheetFrame::read(const ValueMap& entry, int format, const std::string& source,
                            const std::string& frameName)
{
    auto geometry = [&](const char* key, auto parse, auto& out) {
        return readGeometry(entry, key, parse, out, source, frameName);
    };
    switch (format)
    {
    case 0:
        rect = Rect(valueOf(entry, "x").asFloat(), valueOf(entry, "y").asFloat(),
                    valueOf(entry, "width").asFloat(), valueOf(entry, "height").asFloat());
        offset = Vec2(valueOf(entry, "offsetX").asFloat(), valueOf(entry, "offsetY").asFloat());
        // A negative size counts by its magnitude: -64 reads as 64.
        originalSize = Size(std::abs(valueOf(entry, "originalWidth").asInt()),
                            std::abs(valueOf(entry, "originalHeight").asInt()));
        return true;
    case 1:
    case 2:
        // Format 1 ignores a "rotated" key even when the entry has one.
        rotated = format == 2 && valueOf(entry, "rotated").asBool();
        return geometry("frame", parseRect, rect) && geometry("offset", parsePoint, offset)
               && geometry("sourceSize", parseSize, originalSize);
    // Takes any number other than 0 to 2, so the format has to be checked beforehand.
    default:
    {
        // Only the origin of "textureRect" counts; "spriteSize" gives the rect's size.
        Rect textureRect;
        if (!geometry("spriteSize", parseSize, rect.size)
            || !geometry("textureRect", parseRect, textureRect)
            || !geometry("spriteOffset", parsePoint, offset)
            || !geometry("spriteSourceSize", parseSize, originalSize))
            return false;
        rect.origin = textureRect.origin;
        rotated = valueOf(entry, "textureRotated").asBool();

        const Value& aliasList = valueOf(entry, "aliases");
        if (aliasList.getType() == Value::Type::VECTOR)
        {
            for (const Value& alias : aliasList.asValueVector())
                aliases.push_back(alias.asString());
        }
        else if (!aliasList.isNull())
        {
            log("SpriteFrameCache: %s: the \"aliases\" of frame '%s' are not an array; ignored",
                source.c_str(), frameName.c_str());
        }
        return true;
    }
    }
}

bool SpriteSheetFrame::fitsInside(int pixelsWide, int pixelsHigh) const
{
    // A rotated frame displayed 30 wide and 50 high takes 50 by 30 texture pixels, so at x = 10 it
    // needs a texture at least 60 wide.
    const float storedWidth = rotated ? rect.size.height : rect.size.width;
    const float storedHeight = rotated ? rect.size.width : rect.size.height;
    // An edge exactly on the texture's border still fits; a NaN fails, since comparing with it
    // yields false.
    return rect.origin.x >= 0 && rect.origin.y >= 0 && storedWidth >= 0 && storedHeight >= 0
           && rect.origin.x + storedWidth <= pixelsWide
           && rect.origin.y + storedHeight <= pixelsHigh;
}

} // namespace kite
