#pragma once

#include "kite/runtime/GeometryStrings.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/LogCapture.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kite::test {

// XML property-list pieces for sheet and animation fixtures: each returns the element's text.
namespace plistxml {

inline std::string string(const std::string& text)
{
    return "<string>" + text + "</string>";
}
inline std::string integer(int value)
{
    return "<integer>" + std::to_string(value) + "</integer>";
}
inline std::string real(double value)
{
    return "<real>" + std::to_string(value) + "</real>";
}
inline std::string boolean(bool value)
{
    return value ? "<true/>" : "<false/>";
}
inline std::string dict(std::initializer_list<std::pair<std::string, std::string>> entries)
{
    std::string text = "<dict>";
    for (const auto& entry : entries)
        text += "<key>" + entry.first + "</key>" + entry.second;
    return text + "</dict>";
}
inline std::string array(std::initializer_list<std::string> elements)
{
    std::string text = "<array>";
    for (const std::string& element : elements)
        text += element;
    return text + "</array>";
}
inline std::string document(const std::string& root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"
           "<plist version=\"1.0\">"
           + root + "</plist>";
}

// A sheet of the given format whose "frames" dictionary is `frames`; the metadata names the texture
// when `textureFileName` is not empty.
inline std::string sheet(int format, const std::string& frames,
                         const std::string& textureFileName = "")
{
    const std::string metadata =
        textureFileName.empty()
            ? dict({{"format", integer(format)}})
            : dict({{"format", integer(format)}, {"textureFileName", string(textureFileName)}});
    return document(dict({{"frames", frames}, {"metadata", metadata}}));
}

// A format-2 frame entry; an untrimmed frame's source size is its rect's.
inline std::string format2Frame(const std::string& rect, bool rotated = false,
                                const std::string& offset = "{0,0}",
                                const std::string& sourceSize = "")
{
    const Size size = rectFromString(rect).size;
    const std::string untrimmed = "{" + std::to_string(static_cast<int>(size.width)) + ","
                                  + std::to_string(static_cast<int>(size.height)) + "}";
    return dict({{"frame", string(rect)},
                 {"offset", string(offset)},
                 {"rotated", boolean(rotated)},
                 {"sourceSize", string(sourceSize.empty() ? untrimmed : sourceSize)}});
}

} // namespace plistxml

// The sprite fixture (64 x 48 view, "quadrants.png") with fresh frame and animation caches and
// helpers that write sheet files into its resource folder, on the pixel frame it is built on.
template <typename PixelFrame>
class SpriteSheetFixtureOn : public SpriteFixtureOn<PixelFrame>
{
protected:
    void SetUp() override
    {
        SpriteFixtureOn<PixelFrame>::SetUp();
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        cache = SpriteFrameCache::getInstance();
    }

    void writeText(const std::string& name, const std::string& text)
    {
        writeFile(this->folder.path() + name, text);
    }
    void writeSolidPicture(const std::string& name, int width, int height, std::uint32_t colour)
    {
        writePngFile(this->folder.path() + name, width, height,
                     [colour](int, int) { return colour; });
    }

    SpriteFrameCache* cache = nullptr;
};

// Sprite sheets with no Director.
using SpriteSheetFixture = SpriteSheetFixtureOn<PixelFrameFixture>;

} // namespace kite::test
