/*
 * Checks how a particle system is built from a property list or a dictionary, and which inputs
 * make that fail. The loading tests lay a few changed entries over plainEffect(), load the result
 * as a plist and inspect the system that comes back. The refusal tests expect a null result
 * together with a log line that names the cause, caught by a LogCapture created before the call.
 * Other tests pass a ValueMap or a count straight in, or set textures and blend functions by hand.
 */
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/platform/FileUtils.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/ZipUtils.h"
#include "tests/particles/ParticleTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kite::test {
namespace {

using Check = std::function<void(ParticleSystemQuad*)>;

// One effect to load: the changes are laid over the plain effect, and check runs on the loaded
// system. The name appears in the trace when a check fails.
struct PlistCase
{
    const char* name;
    std::vector<PlistEntry> changes;
    Check check;
};

std::vector<PlistEntry> radiusEffect(const std::vector<PlistEntry>& changes)
{
    // Type 1 selects radius mode, in which maxRadius and minRadius are read as start and end
    // radius. The caller's changes are applied last.
    return with(with(plainEffect(), {{"emitterType", integer(1)}}), changes);
}

class ParticlePlistTest : public ParticleFixture
{};

TEST_F(ParticlePlistTest, KeysAreReadAsTheEffectDescribesThem)
{
    // An effect with a configName has its numbers read as whole ones: maxRadius 12.75 becomes 12,
    // where an unnamed effect keeps 12.75. For its source factor, -1 wraps to 0xffffffff and 1e30
    // stops at the largest int, 0x7fffffff. The emission rate is not a key in these cases but
    // maxParticles divided by life, 200 / 4 = 50, and a life of 0 makes that division infinite
    // instead of failing.
    const std::vector<PlistCase> cases = {
        {"no yCoordFlipped", {}, [](auto* ps) { EXPECT_EQ(ps->getYCoordFlipped(), 1); }},
        {"yCoordFlipped 5",
         {{"yCoordFlipped", integer(5)}},
         [](auto* ps) { EXPECT_EQ(ps->getYCoordFlipped(), 5); }},
        {"no key sets the position type or self-removal",
         {{"positionType", integer(2)}, {"autoRemoveOnFinish", "<true/>"}},
         [](auto* ps) {
             // Both keys are present in the plist with other values, so these checks prove that
             // they are ignored.
             EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::FREE);
             EXPECT_FALSE(ps->isAutoRemoveOnFinish());
         }},
        {"source position moves the node",
         {{"sourcePositionx", real(100)}, {"sourcePositiony", real(50)}},
         [](auto* ps) {
             // The position goes to the node itself. Keeping it as the source position too would
             // shift births twice.
             EXPECT_EQ(ps->getPosition(), Vec2(100, 50));
             EXPECT_EQ(ps->getSourcePosition(), Vec2::ZERO);
         }},
        {"fractional source factor",
         {{"blendFuncSource", real(770.9)}, {"blendFuncDestination", integer(771)}},
         [](auto* ps) { EXPECT_EQ(ps->getBlendFunc().src, 770u); }},
        {"fractional source factor of a named configuration",
         {{"configName", text("flame")}, {"blendFuncSource", real(770.9)}},
         [](auto* ps) { EXPECT_EQ(ps->getBlendFunc().src, 770u); }},
        {"negative source factor of a named configuration",
         {{"configName", text("flame")}, {"blendFuncSource", real(-1)}},
         [](auto* ps) { EXPECT_EQ(ps->getBlendFunc().src, 0xffffffffu); }},
        {"source factor of a named configuration past every factor",
         {{"configName", text("flame")}, {"blendFuncSource", real(1e30)}},
         [](auto* ps) { EXPECT_EQ(ps->getBlendFunc().src, 0x7fffffffu); }},
        {"source factor as text",
         {{"blendFuncSource", text("770")}},
         [](auto* ps) { EXPECT_EQ(ps->getBlendFunc().src, 770u); }},
        {"source factor as text in a named configuration",
         {{"configName", text("flame")}, {"blendFuncSource", text("770")}},
         [](auto* ps) { EXPECT_EQ(ps->getBlendFunc().src, 770u); }},
        {"maxRadius of a named configuration is whole",
         radiusEffect({{"configName", text("ring")}, {"maxRadius", real(12.75)}}),
         [](auto* ps) { EXPECT_FLOAT_EQ(ps->getStartRadius(), 12.0f); }},
        {"maxRadius keeps its fraction",
         radiusEffect({{"maxRadius", real(12.75)}, {"minRadius", real(3.5)}}),
         [](auto* ps) {
             EXPECT_FLOAT_EQ(ps->getStartRadius(), 12.75f);
             EXPECT_FLOAT_EQ(ps->getEndRadius(), 3.5f);
             EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::EmitterMode::RADIUS);
         }},
        {"no minRadiusVariance", radiusEffect({{"maxRadiusVariance", real(4)}}),
         [](auto* ps) {
             EXPECT_FLOAT_EQ(ps->getStartRadiusVar(), 4.0f);
             EXPECT_EQ(ps->getEndRadiusVar(), 0.0f);
         }},
        {"rate from count and life",
         {{"maxParticles", integer(200)}, {"particleLifespan", real(4)}},
         [](auto* ps) { EXPECT_FLOAT_EQ(ps->getEmissionRate(), 50.0f); }},
        {"life 0 gives an infinite rate",
         {{"maxParticles", integer(200)}, {"particleLifespan", real(0)}},
         [](auto* ps) { EXPECT_TRUE(std::isinf(ps->getEmissionRate())); }},
    };
    // A separate file for each case, case0.plist, case1.plist and so on, keeps one case from being
    // answered with another's contents.
    int file = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(file++) + ".plist";
        ParticleSystemQuad* ps = load(name, with(plainEffect(), c.changes));
        ASSERT_NE(ps, nullptr);
        c.check(ps);
    }
}

// The three images differ only in folder and width, so the width tells which one was loaded. A
// plist in a folder replaces the folder of the texture name with its own: fx/smoke.plist naming
// images/fire.png gets fx/fire.png, 2 wide. A plist without a folder leaves the name as it is and
// gets images/fire.png, 4 wide. The 8 wide image at the root is there to expose a lookup by bare
// name.
TEST_F(ParticlePlistTest, TextureNamesAreLookedForNextToThePlist)
{
    folder.writeSolidPng("fx/fire.png", 2, 2, kOpaqueRed);
    folder.writeSolidPng("images/fire.png", 4, 4, kOpaqueRed);
    folder.writeSolidPng("fire.png", 8, 8, kOpaqueRed);
    struct Case
    {
        const char* plist;
        const char* textureName;
        int expectedWidth;
    };
    for (const Case& c :
         {Case{"fx/smoke.plist", "images/fire.png", 2}, Case{"smoke.plist", "images/fire.png", 4},
          Case{"fx/other.plist", "fire.png", 2}})
    {
        SCOPED_TRACE(std::string(c.plist) + " naming " + c.textureName);
        ParticleSystemQuad* ps =
            load(c.plist, with(plainEffect(), {{"textureFileName", text(c.textureName)}}));
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->getTexture(), nullptr);
        EXPECT_EQ(ps->getTexture()->getPixelsWide(), c.expectedWidth);
    }
}

TEST_F(ParticlePlistTest, EmbeddedImagesLoadFromGzipAndZlibStreams)
{
    for (DeflateStream stream : {DeflateStream::Gzip, DeflateStream::Zlib})
    {
        // Only the required maxParticles and the image are given. Without a textureFileName, the
        // texture can come only from the embedded data.
        ParticleSystemQuad* ps = ParticleSystemQuad::create(ValueMap{
            {"maxParticles", Value(5)},
            {"textureImageData", Value(embeddedImage(solidPng(4, 4, kOpaqueRed), stream))}});
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->getTexture(), nullptr);
        EXPECT_EQ(ps->getTexture()->getPixelsWide(), 4);
        EXPECT_EQ(ps->getTexture()->getPixelsHigh(), 4);
    }
}

TEST_F(ParticlePlistTest, EmbeddedDataUnderACachedNameGivesTheCachedTexture)
{
    // The cached image is 2 x 2 and the embedded one 4 x 4 under the same name. Comparing pointers
    // shows that the cache wins and no second texture replaces it.
    auto* image = new Image();
    const Bytes twoByTwo = solidPng(2, 2, kOpaqueRed);
    ASSERT_TRUE(image->initWithImageData(twoByTwo.data(), ssize_t(twoByTwo.size())));
    Texture2D* cached = textureCache->addImage(image, "spark.png");
    image->release();

    ParticleSystemQuad* ps = ParticleSystemQuad::create(
        ValueMap{{"maxParticles", Value(5)},
                 {"textureFileName", Value("spark.png")},
                 {"textureImageData", Value(embeddedImage(solidPng(4, 4, kOpaqueRed)))}});
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTexture(), cached);
}

// Exposes the constructor, so that a failed init can be looked at.
class OpenQuad : public ParticleSystemQuad
{};

// Keys are applied as they are read, so a failed init leaves the angle and the duration already
// set on the object. create() would return only null, hence the direct construction here.
TEST_F(ParticlePlistTest, AnUnknownEmitterTypeFailsAfterTheKeysBeforeIt)
{
    auto* ps = new OpenQuad();
    LogCapture log;
    EXPECT_FALSE(ps->initWithDictionary(ValueMap{{"maxParticles", Value(5)},
                                                 {"angle", Value(33.0)},
                                                 {"duration", Value(2.5)},
                                                 {"emitterType", Value(2)}}));
    EXPECT_TRUE(log.contains("\"emitterType\" 2"));
    EXPECT_FLOAT_EQ(ps->getAngle(), 33.0f);
    EXPECT_FLOAT_EQ(ps->getDuration(), 2.5f);
    // Deleted directly, since the test is the only owner. The destructor has to cope with an init
    // that stopped halfway.
    delete ps;
}

TEST_F(ParticlePlistTest, BlendFunctionsFollowTheTexture)
{
    const Bytes red = {255, 0, 0, 255};
    auto* texture = new Texture2D();
    // Raw pixel data gives a texture that is not premultiplied, the property on which the blend
    // choices below depend.
    ASSERT_TRUE(texture->initWithData(red.data(), 4, PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    ASSERT_FALSE(texture->hasPremultipliedAlpha());

    ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(4);
    ps->setTexture(texture);
    // The system must hold its own reference from here on, because the later blend calls still
    // consult the texture.
    texture->release();
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Moves away from the blend that setTexture() chose. Otherwise the next check could pass
    // without setBlendFunc() doing anything.
    ps->setBlendFunc(BlendFunc::ADDITIVE);
    // Asking for the premultiplied blend on a texture that is not premultiplied gets the plain one.
    ps->setBlendFunc(BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    EXPECT_EQ(ps->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));

    ps->setBlendAdditive(false);
    EXPECT_FALSE(ps->isBlendAdditive());
    ps->setBlendAdditive(true);
    EXPECT_TRUE(ps->isBlendAdditive());
}

// Negative values do not make loading fail; they are cut to 0 when a particle is born. A start
// size of -10 gives a particle of size 0, and a life of -1 gives one with no time left.
TEST_F(ParticlePlistTest, NegativeSizesAndLivesAreTakenAsTheyStand)
{
    ParticleSystemQuad* small =
        load("small.plist", with(plainEffect(), {{"startParticleSize", real(-10)}}));
    ASSERT_NE(small, nullptr);
    ASSERT_TRUE(small->addParticle());
    EXPECT_EQ(small->getParticles()[0].size, 0.0f);

    // Every particle is born dead: the update that makes them ends them, and nothing is drawn.
    ParticleSystemQuad* brief =
        load("brief.plist", with(plainEffect(), {{"particleLifespan", real(-1)}}));
    ASSERT_NE(brief, nullptr);
    brief->update(0.1f);
    EXPECT_EQ(brief->getParticleCount(), 0);
    EXPECT_EQ(brief->getUpdateIndex(), 0);
}

// ---- refusals --------------------------------------------------------------------------------

// A PNG whose header claims the sides, with a header checksum that holds.
Bytes pngClaiming(uint32_t width, uint32_t height)
{
    // Starts from a real 1 x 1 image, so only the header lies and the pixel data stays tiny.
    Bytes png = solidPng(1, 1, kOpaqueRed);
    // The IHDR chunk's type starts at byte 12, its sides at 16, its checksum at 29.
    for (int i = 0; i < 4; ++i)
    {
        // PNG stores its numbers with the highest byte first. 4096 is 0x1000 and becomes the bytes
        // 0, 0, 16, 0.
        png[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    // The checksum covers the 4 bytes of the chunk type and its 13 bytes of data, 17 from byte 12.
    // It must be computed after the sides are changed, or a decoder could reject the image for its
    // checksum and the size limit would go untested.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    return png;
}

// The rest of the effect stays valid, so a refusal can be blamed on the texture data.
std::vector<PlistEntry> embedding(const std::string& data)
{
    return with(plainEffect(), {{"textureImageData", text(data)}});
}

// Lives at namespace scope because the observer is a lambda without captures and can reach only
// such variables.
size_t largestInflateBlock = 0;

TEST_F(ParticlePlistTest, BrokenEffectsAreRefusedWithALogLine)
{
    folder.writeText("notes.plist", "these are not the plist you are looking for");
    const Bytes gzipped = deflated(solidPng(4, 4, kOpaqueRed), DeflateStream::Gzip);
    const std::string valid = base64(gzipped);
    // The first half of a good stream: it begins as gzip should but ends before the data is
    // complete.
    const Bytes truncated(gzipped.begin(), gzipped.begin() + ssize_t(gzipped.size() / 2));
    // Whole groups of four digits, then one digit alone before the padding.
    const std::string wholeGroups = valid.substr(0, valid.find('=') / 4 * 4);

    struct Refusal
    {
        const char* name;
        std::vector<PlistEntry> entries; // empty: the file is not written
        const char* file;
        const char* logged;
    };
    // The cases fail one stage later as they go on: reading the file, parsing it, checking the
    // keys, decoding base64, inflating, and finally decoding the image. Each log text names its
    // stage, so an effect refused for the wrong reason fails the test. The zeros are small when
    // compressed but would inflate to 104857600 bytes, far past the limit of 8388608.
    const std::vector<Refusal> refusals = {
        {"missing plist", {}, "missing.plist", "cannot read the particle plist 'missing.plist'"},
        {"not a plist", {}, "notes.plist", "notes.plist is not a valid property list"},
        {"no maxParticles",
         {{"emitterType", integer(0)}},
         "nomax.plist",
         "has no \"maxParticles\""},
        {"maxParticles -5", with(plainEffect(), {{"maxParticles", integer(-5)}}), "m1.plist",
         "\"maxParticles\" -5 is refused"},
        {"maxParticles 0", with(plainEffect(), {{"maxParticles", integer(0)}}), "m2.plist",
         "\"maxParticles\" 0 is refused"},
        {"maxParticles 16385", with(plainEffect(), {{"maxParticles", integer(16385)}}), "m3.plist",
         "\"maxParticles\" 16385 is refused"},
        {"maxParticles 2147483647", with(plainEffect(), {{"maxParticles", integer(2147483647)}}),
         "m4.plist", "\"maxParticles\" 2147483647 is refused"},
        {"emitterType 7", with(plainEffect(), {{"emitterType", integer(7)}}), "e7.plist",
         "\"emitterType\" 7"},
        {"dangling base64 character", embedding(wholeGroups + "A="), "b64.plist",
         "not valid base64"},
        {"neither gzip nor zlib", embedding(base64(solidPng(4, 4, kOpaqueRed))), "raw.plist",
         "not a whole gzip or zlib stream"},
        {"truncated gzip", embedding(base64(truncated)), "cut.plist",
         "not a whole gzip or zlib stream"},
        {"gzip of bytes that are no image",
         embedding(base64(deflated(Bytes(64, 7), DeflateStream::Gzip))), "noimage.plist",
         "not an image"},
        {"100 MiB of zeros", embedding(base64(deflatedZeros(100u << 20, DeflateStream::Gzip))),
         "zeros.plist", "not a whole gzip or zlib stream of at most 8388608 bytes"},
        {"4096 x 4096", embedding(embeddedImage(pngClaiming(4096, 4096))), "big.plist",
         "not an image with sides of at most 1024"},
        {"100000 x 100000", embedding(embeddedImage(pngClaiming(100000, 100000))), "huge.plist",
         "not an image with sides of at most 1024"},
    };

    ZipUtils::setBlockObserver(
        [](size_t bytes) { largestInflateBlock = std::max(largestInflateBlock, bytes); });
    for (const Refusal& r : refusals)
    {
        SCOPED_TRACE(r.name);
        // Empty entries leave the disk alone: missing.plist does not exist, while notes.plist was
        // written above.
        if (!r.entries.empty())
            writePlist(r.file, r.entries);
        // Reset for each refusal, so that a large block is reported under the case that asked for
        // it.
        largestInflateBlock = 0;
        LogCapture log;
        EXPECT_EQ(ParticleSystemQuad::create(r.file), nullptr);
        EXPECT_TRUE(log.contains(r.logged)) << log.text();
        // Being refused is not enough: no single block reported while inflating may exceed 8 MiB,
        // even when the stream would go on to 100 MiB.
        EXPECT_LE(largestInflateBlock, 8u << 20);
    }
    // The observer stays installed beyond this test unless it is cleared. The loop uses EXPECT and
    // not ASSERT, because a failed ASSERT would return before reaching this line.
    ZipUtils::setBlockObserver(nullptr);
}

TEST_F(ParticlePlistTest, CountsOutsideWhatAnAtlasHoldsAreRefused)
{
    LogCapture log;
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(-1), nullptr);
    EXPECT_EQ(ParticleSystem::createWithTotalParticles(16385), nullptr);
    EXPECT_TRUE(log.contains("a count of -1 particles is refused"));

    // Both classes must turn down the same counts and keep the 50 they have, so a refused call
    // leaves the system usable.
    for (ParticleSystem* ps :
         {static_cast<ParticleSystem*>(ParticleSystem::createWithTotalParticles(50)),
          static_cast<ParticleSystem*>(ParticleSystemQuad::createWithTotalParticles(50))})
    {
        for (int count : {20000, -1, 1000000000})
        {
            // A fresh capture for each count, so an earlier refusal's line cannot satisfy this
            // check.
            LogCapture refusal;
            ps->setTotalParticles(count);
            EXPECT_EQ(ps->getTotalParticles(), 50);
            EXPECT_TRUE(refusal.contains("setTotalParticles: " + std::to_string(count)));
        }
    }
    // The base class has no room beyond its slots.
    ParticleSystem* base = ParticleSystem::createWithTotalParticles(50);
    // 60 is far below the counts refused above as too large, so here it is the 50 existing slots
    // that set the limit.
    base->setTotalParticles(60);
    EXPECT_EQ(base->getTotalParticles(), 50);
}

} // namespace
} // namespace kite::test
