#pragma once

#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/TextureCache.h"
#include "kite/render/Configuration.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/Base64Text.h"
#include "tests/support/Deflated.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// ---- plist text ------------------------------------------------------------------------------

// One dictionary entry: the key and its value element as it stands in the XML.
using PlistEntry = std::pair<std::string, std::string>;

inline std::string real(double value)
{
    char text[64];
    snprintf(text, sizeof(text), "<real>%.17g</real>", value);
    return text;
}

inline std::string integer(long long value)
{
    return "<integer>" + std::to_string(value) + "</integer>";
}

inline std::string text(const std::string& value)
{
    return "<string>" + value + "</string>";
}

inline std::string plistText(const std::vector<PlistEntry>& entries)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries)
        out += "  <key>" + key + "</key>" + value + "\n";
    return out + "</dict>\n</plist>\n";
}

// A gravity-mode effect with every variance 0 and a long life: what tests start from.
inline std::vector<PlistEntry> plainEffect(int maxParticles = 10)
{
    return {{"maxParticles", integer(maxParticles)},
            {"emitterType", integer(0)},
            {"blendFuncSource", integer(GL_ONE)},
            {"blendFuncDestination", integer(GL_ONE_MINUS_SRC_ALPHA)},
            {"particleLifespan", real(10)},
            {"startParticleSize", real(10)},
            {"finishParticleSize", real(-1)},
            {"startColorRed", real(1)},
            {"startColorAlpha", real(1)},
            {"finishColorRed", real(1)},
            {"finishColorAlpha", real(1)}};
}

inline std::vector<PlistEntry> with(std::vector<PlistEntry> entries,
                                    const std::vector<PlistEntry>& changes)
{
    for (const auto& change : changes)
    {
        bool replaced = false;
        for (auto& entry : entries)
            if (entry.first == change.first)
            {
                entry.second = change.second;
                replaced = true;
            }
        if (!replaced)
            entries.push_back(change);
    }
    return entries;
}

// ---- embedded images -------------------------------------------------------------------------

inline std::string base64(const Bytes& bytes)
{
    return base64Text(bytes);
}

inline Bytes solidPng(int width, int height, std::uint32_t colour)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    for (int i = 0; i < width * height; ++i)
        png.pixels.insert(png.pixels.end(), {static_cast<unsigned char>(colour >> 24),
                                             static_cast<unsigned char>(colour >> 16),
                                             static_cast<unsigned char>(colour >> 8),
                                             static_cast<unsigned char>(colour)});
    return encodePng(png);
}

// The "textureImageData" text of a picture: base64 of its gzip (or zlib) stream.
inline std::string embeddedImage(const Bytes& file, DeflateStream stream = DeflateStream::Gzip)
{
    return base64(deflated(file, stream));
}

// ---- fixture ---------------------------------------------------------------------------------

// The shared 64 x 48 pixel view, one point to a pixel, with a picture folder for plists and images.
class ParticleFixture : public PixelFrameFixture
{
protected:
    void writePlist(const std::string& name, const std::vector<PlistEntry>& entries)
    {
        folder.writeText(name, plistText(entries));
    }

    ParticleSystemQuad* load(const std::string& name, const std::vector<PlistEntry>& entries)
    {
        writePlist(name, entries);
        return ParticleSystemQuad::create(name);
    }

    // An 8 x 8 white PNG through the texture cache: premultiplied, as PNG textures are.
    Texture2D* whiteTexture()
    {
        folder.writeSolidPng("white.png", 8, 8, 0xFFFFFFFFu);
        return textureCache->addImage("white.png");
    }

    PictureFolder folder;
};

// A system whose one particle is born in its first update with a non-zero delta and then stays:
// a red square of 10 points centred on the node, drawn with the texture when one is given.
inline ParticleSystemQuad* redDot(const Vec2& position, Texture2D* texture)
{
    ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(1);
    if (texture)
        ps->setTexture(texture);
    ps->setEmissionRate(1000);
    ps->setDuration(ParticleSystem::DURATION_INFINITY);
    ps->setLife(10);
    ps->setStartSize(10);
    ps->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    ps->setStartColor(Color4F(1, 0, 0, 1));
    ps->setEndColor(Color4F(1, 0, 0, 1));
    ps->setPosition(position);
    return ps;
}

} // namespace kite::test
