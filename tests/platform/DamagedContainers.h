/*
 * Builds a table of damaged PVR, PKM, DDS and KTX files in memory, each paired with a name that
 * says what is wrong with it. The first half of the function sets up header fields that start from
 * the defaults of the support structs and change only what the case needs. The returned list then
 * joins those headers to pixel data of a chosen length. The data is random, so a case may rest on
 * sizes and header values but not on pixel content.
 */
#pragma once

#include "tests/support/TextureContainers.h"

#include <string>
#include <vector>

namespace kite::test {

struct DamagedContainer
{
    std::string name;
    ContainerBytes file;
};

// Texture containers whose headers promise more than they hold, or what the engine cannot use: each
// must be refused with one log line, without reading past its end.
inline std::vector<DamagedContainer> damagedContainers()
{
    using Bytes = ContainerBytes;
    // 64 bytes, one 4 x 4 level at four bytes a pixel.
    const Bytes rgba16 = randomBlocks(4 * 4 * 4);
    PvrV2Fields promisesMore;
    promisesMore.dataLength = 1024;
    PvrV2Fields oneByteLonger;
    // Announces 65 bytes where 64 follow, the smallest possible overrun.
    oneByteLonger.dataLength = uint32_t(rgba16.size() + 1);
    PvrV3Fields hugeMetadata;
    // Close to the top of 32 bits: adding the 52-byte v3 header in 32-bit arithmetic would wrap
    // round to 36 and look like a valid offset.
    hugeMetadata.metadataLength = 0xFFFFFFF0;
    PvrV3Fields seventeenLevels;
    seventeenLevels.mipmapCount = 17;
    PvrV3Fields shortChain;
    // Levels of 4 x 4, 2 x 2 and 1 x 1 take 64 + 16 + 4 = 84 bytes; the file gets 83.
    shortChain.mipmapCount = 3;
    PvrV2Fields seventeenByLength;
    // A 1 x 1 level takes four bytes, so the 68 bytes supplied amount to 17 levels.
    seventeenByLength.width = seventeenByLength.height = 1;
    PvrV3Fields shortPvrtc; // decoded in software: the third level is short
    shortPvrtc.pixelFormat = 3;
    shortPvrtc.width = shortPvrtc.height = 16;
    // The levels need 128, 32 and again 32 bytes, since 4 x 4 is below the smallest PVRTC size;
    // the last gets 31.
    shortPvrtc.mipmapCount = 3;
    PvrV3Fields npotPvrtc;
    npotPvrtc.pixelFormat = 3;
    // 12 is no power of two. The 64 bytes supplied exceed the 48 that 12 x 8 needs at four bits a
    // pixel, so the shape is the reason to refuse, not the length.
    npotPvrtc.width = 12;
    npotPvrtc.height = 8;
    PvrV3Fields noWidth;
    noWidth.width = 0;

    PkmFields pkm64;
    pkm64.width = pkm64.height = 64;
    PkmFields pkmNoWidth;
    pkmNoWidth.width = 0;
    pkmNoWidth.paddedWidth = 0;

    DdsFields dds64;
    dds64.width = dds64.height = 64;
    DdsFields dx10;
    dx10.fourCC = "DX10";
    DdsFields wide;
    // The data holds a full row of 20000 / 4 = 5000 blocks, so the file is refused for its width
    // and not for being short.
    wide.width = 20000;
    DdsFields ddsNoHeight;
    ddsNoHeight.height = 0;

    KtxFields hugeKeyValues;
    hugeKeyValues.keyValueLength = 0xFFFFFFF0;
    KtxFields ktx8;
    ktx8.width = ktx8.height = 8;
    KtxFields etc2;
    etc2.internalFormat = 0x9274;
    KtxFields cube;
    cube.faces = 6;
    KtxFields ktxNoWidth;
    ktxNoWidth.width = 0;

    Bytes truncatedSecond = ktxFile(ktx8, {randomBlocks(32), randomBlocks(8)});
    // An 8 x 8 image has levels of 32 and 8 bytes; dropping the last byte leaves the first whole
    // and the second one short.
    truncatedSecond.pop_back();

    return {
        {"v2 header whose data length is 1024", pvrV2File(promisesMore, {})},
        {"v2 data length one byte long", pvrV2File(oneByteLonger, rgba16)},
        {"v3 metadata length 0xFFFFFFF0", pvrV3File(hugeMetadata, rgba16)},
        {"v3 mipmap count 17", pvrV3File(seventeenLevels, randomBlocks(200))},
        {"v3 chain one byte short", pvrV3File(shortChain, randomBlocks(64 + 16 + 4 - 1))},
        {"v2 data length of 17 levels", pvrV2File(seventeenByLength, randomBlocks(17 * 4))},
        {"v3 PVRTC third level short", pvrV3File(shortPvrtc, randomBlocks(128 + 32 + 31))},
        {"v3 PVRTC of 12 x 8", pvrV3File(npotPvrtc, randomBlocks(64))},
        {"v3 width 0", pvrV3File(noWidth, rgba16)},
        {"PKM 64 x 64 with 100 bytes", pkmFile(pkm64, randomBlocks(100))},
        {"PKM width 0", pkmFile(pkmNoWidth, randomBlocks(8))},
        {"DDS of 128 bytes announcing 64 x 64", ddsFile(dds64, {})},
        {"DDS DX10", ddsFile(dx10, randomBlocks(8))},
        {"DDS 20000 wide", ddsFile(wide, randomBlocks(5000 * 8))},
        {"DDS height 0", ddsFile(ddsNoHeight, randomBlocks(8))},
        {"KTX key/value length 0xFFFFFFF0", ktxFile(hugeKeyValues, {randomBlocks(8)})},
        {"KTX truncated second level", truncatedSecond},
        {"KTX internal format 0x9274", ktxFile(etc2, {randomBlocks(8)})},
        {"KTX with 6 faces", ktxFile(cube, {randomBlocks(8)})},
        {"KTX width 0", ktxFile(ktxNoWidth, {randomBlocks(8)})},
    };
}

} // namespace kite::test
