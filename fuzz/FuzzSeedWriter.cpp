// Writes the seeds of the fuzz programs that no file in the repository can serve as: images in
// every decoded format, a binary bitmap font, property lists, compressed and enciphered containers
// and enciphered scripts. Each is small and valid, so that the fuzzer starts inside the parser.
//
//   kite_fuzz_seeds CORPUS_ROOT     writes CORPUS_ROOT/<program>/<seed>
#include "fuzz/FuzzKeys.h"
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ListViewReader.h"
#include "kite/editor-support/studio/PageViewReader.h"
#include "kite/editor-support/studio/ScrollViewReader.h"
#include "kite/editor-support/studio/TextAtlasReader.h"
#include "kite/editor-support/studio/TextBMFontReader.h"
#include "kite/editor-support/studio/TextFieldReader.h"
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/extra/Crypto.h"
#include "kite/editor-support/studio/TextReader.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/ComAudioReader.h"
#include "kite/platform/Image.h"
#include "kite/runtime/ZipUtils.h"
#include "kite/scripting/lua-bindings/manual/xxtea.h"
#include "tests/support/ArmatureFileWriter.h"
#include "tests/support/Base64Text.h"
#include "tests/support/TextureContainers.h"
#include "tests/support/CsbFileWriter.h"
#include "tests/support/CsbActionWriter.h"
#include "tests/support/CsbWriter.h"
#include "tests/support/CsdDocumentWriter.h"
#include "tests/support/JsonNodeFileWriter.h"
#include "tests/support/Deflated.h"
#include "tests/support/SpineFixtureWriter.h"
#include "tests/support/SbiWriter.h"
#include "tests/support/SceneFileWriter.h"
#include "tests/support/ParticleScriptSamples.h"

#include <plist/plist.h>
#include <sndfile.h>
#include <tinyxml2.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The corpus root that seedPath puts in front of each path. main sets it once from the command
// line before the first writer runs; until then it is empty and a path would start at the file
// system's root.
std::string s_root;

// Besides joining the path it makes the program's folder, so a writer can hand the result straight
// to a library that opens files itself, as the TIFF, sound and image writers do. Only one level is
// made: the root has to exist already, which main sees to.
std::string seedPath(const std::string& program, const std::string& name)
{
    const std::string folder = s_root + "/" + program;
    // From a program's second seed on this fails because the folder exists, so the result is not
    // looked at. A folder that could not be made shows when the file inside it is opened.
    mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
}

// Most writers end here. An existing seed of that name is replaced, and a file that cannot be
// opened ends the whole program with status 1, so that a script calling it does not go on with
// half a corpus. The size is passed separately because many seeds hold zero bytes.
void writeSeed(const std::string& program, const std::string& name, const void* bytes, size_t size)
{
    std::FILE* file = std::fopen(seedPath(program, name).c_str(), "wb");
    if (!file)
    {
        std::perror(name.c_str());
        std::exit(1);
    }
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);
}

void writeSeed(const std::string& program, const std::string& name, const Bytes& bytes)
{
    writeSeed(program, name, bytes.data(), bytes.size());
}

// A small picture with every channel varying, so that no decoder takes a shortcut.
const int kSide = 4;

// Sixteen pixels, 64 bytes, rows packed without padding. Pixel 1 is 16, 247, 5, 255 and pixel 15
// is 240, 135, 75, 255, so no product leaves a byte's range at this side length; a kSide above 4
// would make i * 16 wrap. Alpha is 128 on even pixels and 255 on odd ones, which keeps it from
// being dropped as constant.
Bytes rgbaPixels()
{
    Bytes pixels;
    for (int i = 0; i < kSide * kSide; ++i)
        pixels.insert(pixels.end(),
                      {static_cast<unsigned char>(i * 16), static_cast<unsigned char>(255 - i * 8),
                       static_cast<unsigned char>(i * 5),
                       static_cast<unsigned char>(i % 2 ? 255 : 128)});
    return pixels;
}

// Lets the engine's own image class write the files, once with alpha and once without for PNG. Run
// this before writeParticlePlists, which reads rgba.png back from the corpus.
void writeSavedImages()
{
    const Bytes pixels = rgbaPixels();
    auto* image = new kite::Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), kSide, kSide, 8);
    image->saveToFile(seedPath("image_png", "rgba.png"), false);
    image->saveToFile(seedPath("image_png", "rgb.png"), true);
    image->saveToFile(seedPath("image_jpeg", "rgb.jpg"));
    // Drops the reference that new gave; nothing else here holds the image.
    image->release();
}

// Stores the shared pixels under the compression the caller picks, so that the seeds differ in the
// codec alone. The tags describe the layout and have to be set before the first scanline is
// written; TIFFClose then writes the directory that makes the file readable.
void writeTiff(const std::string& name, uint16_t compression)
{
    TIFF* tiff = TIFFOpen(seedPath("image_tiff", name).c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kSide);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kSide);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // RGB accounts for three of the four samples, so the fourth has to be declared. Unassociated
    // means that the colours are not multiplied by alpha, which fits the pixels: pixel 14 has red
    // 224 beside alpha 128, impossible in premultiplied data.
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    // TIFFWriteScanline takes a buffer it may change, hence a copy that is not const. A row is 16
    // bytes, so row 3 starts at byte 48.
    Bytes pixels = rgbaPixels();
    for (int row = 0; row < kSide; ++row)
        TIFFWriteScanline(tiff, pixels.data() + row * kSide * 4, row, 0);
    TIFFClose(tiff);
}

// The stride passed is bytes per row, 16 here, not pixels. The encoder allocates each result and
// points encoded at it, so the first buffer has to be freed before the second call overwrites the
// pointer.
void writeWebp()
{
    const Bytes pixels = rgbaPixels();
    uint8_t* encoded = nullptr;
    size_t size = WebPEncodeRGBA(pixels.data(), kSide, kSide, kSide * 4, 75, &encoded);
    writeSeed("image_webp", "lossy.webp", encoded, size);
    WebPFree(encoded);
    size = WebPEncodeLosslessRGBA(pixels.data(), kSide, kSide, kSide * 4, &encoded);
    writeSeed("image_webp", "lossless.webp", encoded, size);
    WebPFree(encoded);
}

// The 18-byte header, then the payload as given.
Bytes tga(unsigned char type, unsigned char depth, unsigned char descriptor, const Bytes& payload)
{
    // Bytes left at zero mean no identification field, no colour map and an origin of 0, so the
    // pixels follow the header directly. Bytes 12 and 14 are the low halves of the little-endian
    // width and height: each picture is 2 x 2, and the payload must supply exactly four pixels at
    // the given depth.
    Bytes bytes(18, 0);
    bytes[2] = type;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = depth;
    bytes[17] = descriptor;
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// Covers three ways of storing pixels. In the run-length file the top bit of 0x82 marks a run and
// its low seven bits plus one give the count, 2 + 1 = 3, with one pixel value after it; 0x00
// announces 0 + 1 = 1 literal pixel. Together they fill the four pixels of the 2 x 2 picture, and
// descriptor 8 declares eight alpha bits.
void writeTgas()
{
    // Uncompressed true colour: four pixels of three bytes, 12 bytes in all.
    writeSeed("image_tga", "rgb.tga", tga(2, 24, 0, Bytes(2 * 2 * 3, 0x40)));
    // Greyscale at one byte a pixel. The 0x20 bit in the descriptor says that the first row is the
    // top one; without it rows run from the bottom up, so a decoder has to take its other path.
    writeSeed("image_tga", "gray-top-first.tga", tga(3, 8, 0x20, {0, 85, 170, 255}));
    // Run-length packets: a run of three pixels, then one literal pixel.
    writeSeed("image_tga", "rle.tga", tga(10, 32, 8, {0x82, 1, 2, 3, 255, 0x00, 9, 8, 7, 128}));
}

// Appends the low byte first and drops whatever lies above 16 bits. Negative numbers are passed as
// their two's complement: 0xFFFE goes out as FE FF and reads back as -2.
void put16(Bytes& out, unsigned value)
{
    out.insert(out.end(),
               {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)});
}

// Low half first, and put16 does the same with the bytes, so the whole number is little-endian on
// any host: 86 becomes 56 00 00 00.
void put32(Bytes& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// One length-prefixed section of the binary font: a type byte, the payload's size, the payload.
// The size leaves out these five leading bytes, so a reader skips a section it does not know by
// exactly that many.
void block(Bytes& out, unsigned char type, const Bytes& payload)
{
    out.push_back(type);
    put32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

// Assembles the font section by section: general information, common metrics, page names,
// characters and kerning pairs, numbered 1 to 5. The 3 after the magic is the format's version,
// which fixes the record sizes used below.
void writeBinaryFont()
{
    Bytes font = {'B', 'M', 'F', 3};
    // The fixed part of the information section, all zero, with no font name behind it.
    Bytes info(14, 0);
    block(font, 1, info);
    // Five 16-bit fields (line height 32, base 26, a 256 x 256 sheet, one page) and five single
    // bytes make 15 bytes. The page count of 1 has to agree with the single name in the next
    // section.
    Bytes common;
    for (unsigned value : {32u, 26u, 256u, 256u, 1u})
        put16(common, value);
    common.insert(common.end(), {0, 0, 0, 0, 0});
    block(font, 2, common);
    // Page names are stored with their terminators, so the 0 at the end belongs to the payload and
    // the section is 9 bytes long.
    block(font, 3, {'f', 'o', 'n', 't', '.', 'p', 'n', 'g', 0});
    // A character record is 4 + 7 * 2 + 2 = 20 bytes. No count is stored: a reader gets it from
    // the section's size, here 40 / 20 = 2, so a field added or dropped would shift every record
    // after the first. 0xFFFF is a horizontal offset of -1, which makes the reader treat the field
    // as signed.
    Bytes chars;
    for (uint32_t id : {65u, 86u})
    {
        put32(chars, id);
        for (unsigned value : {0u, 0u, 20u, 24u, 0xFFFFu, 4u, 19u})
            put16(chars, value);
        chars.insert(chars.end(), {0, 0});
    }
    block(font, 4, chars);
    // One 10-byte pair: first character, second character, and an adjustment of -2. Both ids, 65
    // and 86, are among the characters above, so the pair can be applied when the two stand side
    // by side.
    Bytes kerning;
    put32(kerning, 65);
    put32(kerning, 86);
    put16(kerning, 0xFFFE);
    block(font, 5, kerning);
    writeSeed("bmfont", "binary.fnt", font);
}

// Builds one tree and writes it in both encodings, so that the two parsers should arrive at the
// same values. Setting or appending an item hands it to its container, which is why the single
// plist_free of the root at the end releases all of it.
void writePlists()
{
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "name", plist_new_string("kite"));
    plist_dict_set_item(root, "count", plist_new_uint(42));
    plist_dict_set_item(root, "scale", plist_new_real(0.5));
    plist_dict_set_item(root, "on", plist_new_bool(1));
    plist_dict_set_item(root, "bytes", plist_new_data("\x01\x02\x03", 3));
    // Puts a string in a dictionary in an array in the root, so the parsers have to recurse and to
    // come back to the outer dictionary.
    plist_t frames = plist_new_array();
    plist_t frame = plist_new_dict();
    plist_dict_set_item(frame, "rect", plist_new_string("{{0,0},{16,16}}"));
    plist_array_append_item(frames, frame);
    plist_dict_set_item(root, "frames", frames);

    // The library allocates the text, so it goes back through the library's own release function,
    // after writeSeed has copied it to disk.
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    writeSeed("plist", "dict.plist", xml, length);
    plist_to_xml_free(xml);
    char* binary = nullptr;
    // The length is cleared before it is reused, and the pointer stays null when the conversion
    // gives nothing, in which case no binary seed is written.
    length = 0;
    plist_to_bin(root, &binary, &length);
    if (binary)
        writeSeed("plist", "dict.bplist", binary, length);
    plist_to_bin_free(binary);
    plist_free(root);
}

// Particle effects in both emitter modes, one with its picture embedded as base64 of gzip.
void writeParticlePlists()
{
    // Reads back the picture that writeSavedImages left in the corpus. The loop takes pieces of up
    // to 4096 bytes and ends when fread returns 0. If the file cannot be opened the buffer stays
    // empty and the plists embed a compressed stream of no bytes.
    Bytes png;
    if (std::FILE* file = std::fopen(seedPath("image_png", "rgba.png").c_str(), "rb"))
    {
        unsigned char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            png.insert(png.end(), buffer, buffer + read);
        std::fclose(file);
    }
    // The loop variable is the emitter type itself: 0 gives gravity.plist with an empty
    // configName, 1 gives radius.plist with the name "ring". The other keys are the same in both,
    // so each file also carries keys that belong to the other mode.
    for (int mode = 0; mode < 2; ++mode)
    {
        plist_t root = plist_new_dict();
        plist_dict_set_item(root, "maxParticles", plist_new_uint(20));
        plist_dict_set_item(root, "emitterType", plist_new_uint(mode));
        plist_dict_set_item(root, "configName", plist_new_string(mode ? "ring" : ""));
        plist_dict_set_item(root, "particleLifespan", plist_new_real(2));
        plist_dict_set_item(root, "startParticleSize", plist_new_real(8));
        plist_dict_set_item(root, "finishParticleSize", plist_new_real(-1));
        plist_dict_set_item(root, "startColorRed", plist_new_real(1));
        plist_dict_set_item(root, "startColorAlpha", plist_new_real(1));
        // The two blend factors use different number types on purpose of coverage: a real with a
        // fraction here and an integer on the next line, so a loader that wants integers has to
        // convert one of them.
        plist_dict_set_item(root, "blendFuncSource", plist_new_real(770.5));
        plist_dict_set_item(root, "blendFuncDestination", plist_new_uint(771));
        plist_dict_set_item(root, "speed", plist_new_real(40));
        plist_dict_set_item(root, "gravityy", plist_new_real(-10));
        plist_dict_set_item(root, "maxRadius", plist_new_real(12.75));
        plist_dict_set_item(root, "minRadius", plist_new_real(-1));
        plist_dict_set_item(root, "rotatePerSecond", plist_new_real(90));
        plist_dict_set_item(root, "yCoordFlipped", plist_new_real(-1));
        // The picture is compressed first and turned to text second, so a loader has to undo
        // base64, then gzip, then decode the PNG. The temporary string lives until the end of this
        // statement, which is long enough for plist_new_string to copy its characters.
        plist_dict_set_item(
            root, "textureImageData",
            plist_new_string(
                kite::test::base64Text(kite::test::deflated(png, kite::test::DeflateStream::Gzip))
                    .c_str()));
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        writeSeed("particle_plist", mode ? "radius.plist" : "gravity.plist", xml, length);
        plist_to_xml_free(xml);
        plist_free(root);
    }
}

// A KTZ container: magic, kind, compression 0, version, reserved, the big-endian inflated length,
// then a zlib stream. The enciphered kind is deciphered from byte 12 on.
Bytes ktz(const Bytes& plain, bool enciphered)
{
    // Twelve bytes: three of magic, the kind, and eight zeros. The inflated length therefore sits
    // at bytes 12 to 15 and the zlib stream starts at byte 16.
    Bytes out = {'C', 'C', 'Z', static_cast<unsigned char>(enciphered ? 0x70 : 0x21), 0, 0, 0, 0, 0,
                 0,   0,   0};
    const auto length = static_cast<uint32_t>(plain.size());
    // Most significant byte first, the reverse of put32, so the bytes are spelled out. The 55-byte
    // text of writeContainers gives 0, 0, 0, 55.
    out.insert(out.end(),
               {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
    const Bytes payload = kite::test::deflated(plain, kite::test::DeflateStream::Zlib);
    out.insert(out.end(), payload.begin(), payload.end());
    if (enciphered)
    {
        // Only whole 32-bit words are enciphered, counted from byte 12, so the length field is
        // covered as well as the stream. With 47 bytes in the container that is (47 - 12) / 4 = 8
        // words, and the last 3 bytes stay as they are. Copying through a word vector gives the
        // routine properly aligned memory.
        std::vector<uint32_t> words((out.size() - 12) / 4);
        std::memcpy(words.data(), out.data() + 12, words.size() * 4);
        // The key goes into ZipUtils itself, not into the next call, so it has to be set first and
        // stays set afterwards. It comes from the header the fuzz programs share; with another key
        // they would decipher noise.
        kite::ZipUtils::setKTZKey(kite::fuzz::kKTZKey);
        // The deciphering routine is used to encipher. This relies on its being its own inverse:
        // applied once to plain words it gives the seed, and applied again by the loader it gives
        // the plain words back.
        kite::ZipUtils::decodeEncodedPvr(words.data(), static_cast<ssize_t>(words.size()));
        std::memcpy(out.data() + 12, words.data(), words.size() * 4);
    }
    return out;
}

// Wraps one text four ways: bare zlib, gzip, and the container plain and enciphered. The text
// repeats a word so that the compressed streams hold back-references and not only literals.
void writeContainers()
{
    const std::string text = "kite kite kite: a text that compresses, kite kite kite\n";
    const Bytes plain(text.begin(), text.end());
    writeSeed("inflate", "text.zlib", kite::test::deflated(plain, kite::test::DeflateStream::Zlib));
    writeSeed("inflate", "text.gz", kite::test::deflated(plain, kite::test::DeflateStream::Gzip));
    writeSeed("inflate", "text.ktz", ktz(plain, false));
    writeSeed("inflate", "text-enciphered.ktz", ktz(plain, true));
}

// The cipher's output is longer than its input or equal to it, so its size is taken from the call.
// The returned buffer belongs to the caller and is released with free once it has been copied.
Bytes enciphered(const std::string& plain)
{
    uint32_t length = 0;
    // The key's length is its array size minus one: the array counts the terminator, which must
    // not become part of the key.
    unsigned char* cipher = kite::xxtea_encrypt(
        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<uint32_t>(plain.size()),
        reinterpret_cast<const unsigned char*>(kite::fuzz::kScriptKey),
        sizeof kite::fuzz::kScriptKey - 1, &length);
    Bytes out(cipher, cipher + length);
    std::free(cipher);
    return out;
}

// Writes the same script twice: for xxtea the cipher text alone, for lua_chunk behind a signature,
// by which a loader can tell an enciphered chunk from a plain one. The script is valid Lua, so
// once deciphered it reaches the compiler as well.
void writeCipherTexts()
{
    const std::string script = "local kite = {wind = 3}\nreturn kite.wind * 2\n";
    writeSeed("xxtea", "script.bin", enciphered(script));
    // Copies the eight signature characters without the array's terminator; one byte more and the
    // cipher text would start too late.
    Bytes signedScript(kite::fuzz::kScriptSign,
                       kite::fuzz::kScriptSign + sizeof kite::fuzz::kScriptSign - 1);
    const Bytes body = enciphered(script);
    signedScript.insert(signedScript.end(), body.begin(), body.end());
    writeSeed("lua_chunk", "enciphered.luac", signedScript);
}

// Key-length byte, key, data: base64 text, and an AES-256 cipher text under that key.
void writeCryptoSeeds()
{
    // Both seeds start with the byte 4 and the four key characters.
    const std::string key = "kite";
    Bytes text = {static_cast<unsigned char>(key.size())};
    text.insert(text.end(), key.begin(), key.end());
    // Taken while text holds only the length and the key. Copying it any later would put the
    // base64 characters in front of the cipher text.
    Bytes cipher = text;
    const std::string base64 = "Zm9vYmFy";
    text.insert(text.end(), base64.begin(), base64.end());
    writeSeed("crypto", "base64.bin", text);
    // Fifteen bytes, one short of AES's 16-byte block, so the length is not a whole number of
    // blocks and the last block needs filling up. The 48-byte buffer leaves room for that, and its
    // size is passed along as the limit.
    const std::string plain = "a level of data";
    unsigned char encrypted[48];
    const int length = kite::extra::Crypto::cryptAES256(
        false, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
        encrypted, sizeof encrypted, reinterpret_cast<const unsigned char*>(key.data()),
        static_cast<int>(key.size()));
    // Appends only the bytes the call reported, not the rest of the buffer, which was never
    // filled.
    cipher.insert(cipher.end(), encrypted, encrypted + length);
    writeSeed("crypto", "aes.bin", cipher);
}

// What console clients send: commands, an upload, an overlong line. The first byte is the size of
// the pieces the bytes arrive in.
void writeConsoleInput()
{
    // The second seed mixes good and bad uploads: one with a plain name, one whose name climbs out
    // of its folder, and one with no arguments, followed by a command that shows whether the
    // reader recovered. The third puts 600 characters on one line and ends in the middle of a word
    // with no newline, so the reader is left holding an unfinished command.
    const std::string seeds[] = {
        std::string("\x00") + "version\nfps on\r\ntouch swipe 0 0 10 5\n",
        std::string("\x03") + "upload a.txt aGVsbG8=\nupload ../x aGk=\nupload\nversion\n",
        std::string("\x06") + std::string(600, 'x') + "\nhelp\nvers",
    };
    // The position in the array becomes part of the file name, lines-0.txt to lines-2.txt, so
    // inserting a seed in the middle renames those after it.
    for (size_t i = 0; i < sizeof(seeds) / sizeof(seeds[0]); ++i)
        writeSeed("console_input", "lines-" + std::to_string(i) + ".txt", seeds[i].data(),
                  seeds[i].size());
}

// Text a WebSocket server sends, after the byte that sizes its pieces: ASCII, characters of two,
// three and four bytes, and a character cut off.
void writeWebSocketTexts()
{
    // The second seed holds C3 A9, E2 82 AC and F0 9F 98 80, one character each of two, three and
    // four bytes; cut into small pieces, a character can be split between two of them. The third
    // stops after E2 82, the first two bytes of a three-byte character, so the end of the text
    // arrives while a decoder still waits for one more.
    const std::string seeds[] = {
        std::string("\x07") + "a message of plain ASCII text, longer than eight bytes",
        std::string("\x02") + "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 done",
        std::string("\x00") + "cut \xE2\x82",
    };
    // Sizes come from the strings themselves, so the count follows when a seed is added to the
    // array.
    for (size_t i = 0; i < sizeof(seeds) / sizeof(seeds[0]); ++i)
        writeSeed("websocket_text", "text-" + std::to_string(i) + ".txt", seeds[i].data(),
                  seeds[i].size());
}

// Binary records for the scripts' pack and pb modules: a format's length, the format, the data.
void writeBinaryRecords()
{
    // ">H z P a b i": 258, "kite", the 3 bytes "abc", an empty string, then a varint and more.
    const std::string format = ">H z P a b i";
    // The format string has 12 characters, so the record starts with the byte 12. A single byte
    // limits a format to 255 characters.
    std::string record(1, static_cast<char>(format.size()));
    record += format;
    // 01 02 read high byte first is 258. The terminator after "kite" is appended as a character
    // because appending the literal stops short of it, and the next string takes an explicit
    // length of 5 because it begins with a zero. "\x03" and "abc" must stay separate literals: a,
    // b and c are hexadecimal digits and would be drawn into the escape.
    record += std::string("\x01\x02"
                          "kite")
              + '\0'
              + std::string("\x00\x03"
                            "abc",
                            5);
    // Eight zero bytes are the length of the empty string, which has no characters behind it. AC
    // 02 read as a varint is 44 + 2 * 128 = 300: the low seven bits come first and the top bit
    // says that another byte follows.
    record += std::string(8, '\0')
              + "\xac\x02"
                "\x96\x01"
                "\xff\xff\xff\xff";
    writeSeed("lua_binary", "record.bin", record.data(), record.size());
}

} // namespace

// One small valid file of each compressed-texture container, from the writers the tests use.
void writeCompressedTextures()
{
    using namespace kite::test;
    // Uncompressed RGBA in both versions of the container: 16 pixels of four bytes make 64.
    writeSeed("image_compressed", "rgba-v2.pvr", pvrV2File({}, randomBlocks(4 * 4 * 4)));
    writeSeed("image_compressed", "rgba-v3.pvr", pvrV3File({}, randomBlocks(4 * 4 * 4)));
    // ETC1 and DXT1 each store a 4 x 4 block of pixels in 8 bytes, so one block is the whole
    // payload.
    writeSeed("image_compressed", "etc1.pkm", pkmFile({}, randomBlocks(8)));
    writeSeed("image_compressed", "dxt1.dds", ddsFile({}, randomBlocks(8)));
    // DXT5 adds 8 bytes of alpha to each block, so the format code and the payload size have to
    // change together: 16 bytes here against 8 for the DXT1 file written with the default fields.
    DdsFields dxt5;
    dxt5.fourCC = "DXT5";
    writeSeed("image_compressed", "dxt5.dds", ddsFile(dxt5, randomBlocks(16)));
    writeSeed("image_compressed", "atc.ktx", ktxFile({}, {randomBlocks(8)}));
}

// Studio binary JSON files, stored and compressed, with kinds shared between objects, nested
// arrays and every value type.
void writeStudioFiles()
{
    // The two children share the keys name, tag and flags, so the binary form can refer to one
    // description twice. 4000000000 is beyond a signed 32-bit integer, "null" in quotes is a
    // string while the bare null is a value, and the second flags array is empty.
    const char* json = R"({"name":"root","size":[1.5,-2,4000000000],"visible":true,
        "children":[{"name":"a","tag":1,"flags":[false,null,"x"]},{"name":"b","tag":2,
        "flags":[]}],"options":{"text":"null","nested":[[1],[{"k":"v"}]]}})";
    // Pairs each file name with the way its body is stored, so both seeds come from the same JSON
    // and differ only in the compression step.
    const std::pair<const char*, kite::test::CsbWriter::Body> bodies[] = {
        {"stored.csb", kite::test::CsbWriter::Body::Stored},
        {"compressed.csb", kite::test::CsbWriter::Body::Compressed}};
    for (const auto& body : bodies)
    {
        std::vector<char> file;
        // A refusal by the writer means that the text above is not usable. The program stops there
        // and does not leave a seed that is missing or cut short.
        if (!kite::test::CsbWriter::write(json, body.second, file))
            std::exit(1);
        writeSeed("csb", body.first, file.data(), file.size());
    }
}

// A studio node file: plain and single nodes with every common option, a layout component, a
// custom class name and a class without a reader.
void writeNodeFile()
{
    // The loader registers the node readers the writer finds by name.
    kite::CSLoader::getInstance();
    // The tree is built from the leaves up: a node takes its options and its finished children, so
    // every child exists before the root that lists them. finish then turns the root into the
    // file's bytes.
    kite::test::CsbFileWriter writer;
    const auto full = writer.options("NodeReader", R"(<X Name="hero" ActionTag="7" Tag="3"
        ZOrder="2" VisibleForFrame="False" Alpha="9" UserData="k=v" RotationSkewX="30"
        FrameEvent="e" HorizontalEdge="BothEdge" PercentWidthEnabled="True" LeftMargin="2">
      <Position X="10" Y="20"/><Scale ScaleX="1" ScaleY="2"/><AnchorPoint ScaleX="0.5"/>
      <CColor A="255" R="30" G="1" B="2"/><Size X="64" Y="32"/><PreSize X="0.5"/></X>)");
    // Nearly empty options, so a loader has to fall back on its defaults for everything but the
    // name and the tag.
    const auto single = writer.node(
        "SingleNode", writer.options("SingleNodeReader", R"(<X Name="single" Tag="4"/>)"));
    // The empty braces are the list of children, needed here only to reach the fourth argument,
    // the custom class name. The node's own class stays "Node".
    const auto custom =
        writer.node("Node", writer.options("NodeReader", R"(<X Name="custom"/>)"), {}, "Custom");
    // The options are made by a reader that exists, while the class name given to the node belongs
    // to none. A loader therefore gets well-formed data and still has to cope with finding no
    // reader for it.
    const auto unread =
        writer.node("Unread", writer.options("NodeReader", R"(<X Name="unread"/>)"));
    // The root carries the full set of options and the three special nodes as children, so one
    // file leads a loader through all four cases.
    const std::string file = writer.finish(writer.node("Node", full, {single, custom, unread}));
    writeSeed("node_file", "tree.csb", file.data(), file.size());
}

// A studio node file of the node kinds with resources: sprites from a file and from a sheet,
// a particle system, a tile map and an audio node, each with a file that is not there.
void writeNodeFileResources()
{
    // Asked for again here, so that this function does not depend on writeNodeFile having run
    // first.
    kite::CSLoader::getInstance();
    kite::test::CsbFileWriter writer;
    // A picture named by its own path; the next node takes its picture out of a sheet instead,
    // which adds a Plist to the reference and sends a loader to its sheet look-up.
    const auto sprite =
        writer.node("Sprite", writer.options("SpriteReader", R"(<X Name="picture" FlipX="True">
      <CColor A="128" R="255" G="0" B="255"/><FileData Type="Normal" Path="img/x.png"/></X>)"));
    const auto frame = writer.node("Sprite", writer.options("SpriteReader", R"(<X Name="frame">
      <FileData Type="MarkedSubImage" Path="f.png" Plist="sheet.plist"/></X>)"));
    const auto particle =
        writer.node("Particle", writer.options("ParticleReader", R"(<X Name="sparks">
      <FileData Type="Normal" Path="fx.plist"/></X>)"));
    const auto map = writer.node("GameMap", writer.options("GameMapReader", R"(<X Name="level">
      <FileData Type="Normal" Path="level.tmx"/></X>)"));
    // This one passes the reader object where the others pass a reader's name. The volume of 3.9
    // is a fraction, so a reader that keeps whole numbers has to cut it.
    const auto audio =
        writer.node("SimpleAudio", writer.options(studio::ComAudioReader::getInstance(),
                                                  R"(<X Name="music" Loop="True" Volume="3.9">
      <FileData Type="Normal" Path="a.mp3"/></X>)"));
    // All five nodes hang side by side under a plain root, so a loader that gives up on one
    // missing resource still has siblings to go on with.
    const auto root = writer.node("Node", writer.options("NodeReader", R"(<X Name="root"/>)"),
                                  {sprite, frame, particle, map, audio});
    const std::string file = writer.finish(root);
    writeSeed("node_file", "resources.csb", file.data(), file.size());
}

// A studio node file of the 3D and armature node kinds: a 3D node with its vectors and camera
// mask, a user camera with its clip planes and flag, and an armature node, a model and a particle
// system whose files are not there.
void writeNodeFile3D()
{
    // The readers are looked up by name below, so the loader has to have registered them before
    // the first options call.
    kite::CSLoader::getInstance();
    kite::test::CsbFileWriter writer;
    // The rotation gives only its Y value, leaving X and Z for the reader to fill in, while
    // position and scale give all three.
    const auto node3D =
        writer.node("Node3D", writer.options("Node3DReader", R"(<X Name="box" CameraFlagMode="3">
      <Position3D ValueX="1" ValueY="2" ValueZ="3"/><Rotation3D ValueY="45"/>
      <Scale3D ValueX="1" ValueY="1" ValueZ="2"/></X>)"));
    // Two separate camera settings exist: the box above has a numeric mask, CameraFlagMode, and
    // the camera names its own flag as a word, so both a number and a word are converted.
    const auto camera =
        writer.node("UserCamera", writer.options("UserCameraReader", R"(<X Name="eye" Fov="45"
      UserCameraFlagMode="USER2"><ClipPlane ValueX="0.5" ValueY="300"/></X>)"));
    // Asks for an animation by name and for playing at once, so the request is made although the
    // figure's file cannot be loaded.
    const auto armature = writer.node(
        "ArmatureNode", writer.options("ArmatureNodeReader", R"(<X Name="hero" IsLoop="True"
      IsAutoPlay="True" CurrentAnimationName="walk"><FileData Type="Normal"
      Path="anims/hero.ExportJson"/></X>)"));
    const auto model = writer.node(
        "Sprite3D", writer.options("Sprite3DReader", R"(<X Name="model" RunAction3D="True">
      <CColor A="128" R="255" G="0" B="0"/><FileData Type="Normal" Path="models/box.k3b"/></X>)"));
    const auto effect =
        writer.node("Particle3D", writer.options("Particle3DReader", R"(<X Name="fire">
      <FileData Type="Normal" Path="fx/fire.pu"/></X>)"));
    // The 3D and armature nodes share one plain parent, and none has children of its own.
    const auto root = writer.node("Node", writer.options("NodeReader", R"(<X Name="root"/>)"),
                                  {node3D, camera, armature, model, effect});
    const std::string file = writer.finish(root);
    writeSeed("node_file", "kinds3d.csb", file.data(), file.size());
}

// The animation part of a studio UI file, as JSON and as its binary twin: every frame kind, eases
// with and without parameters, and a looping animation beside one that plays once.
void writeUiAnimations()
{
    // "show" drives two nodes. The first moves from frame 0 to frame 10, with four ease parameters
    // on one frame and none on the other; the second fades and changes colour from frame 4, so it
    // does not start at the beginning. "hide" has neither a loop flag nor a node list, which
    // leaves a parser with an animation of no frames.
    const std::string json = R"({"actionlist":[{"name":"show","loop":true,"unittime":0.1,
        "actionnodelist":[{"ActionTag":1,"actionframelist":[{"frameid":0,"tweenType":-1,
        "tweenParameter":[0,0.2,0.8,1],"positionx":0,"positiony":0,"scalex":1,"scaley":1},
        {"frameid":10,"tweenType":23,"positionx":40,"positiony":5,"rotation":90}]},
        {"ActionTag":3,"actionframelist":[{"frameid":4,"opacity":255,"colorb":255,"colorg":255,
        "colorr":255},{"frameid":16,"opacity":55,"colorb":9,"colorg":135,"colorr":15}]}]},
        {"name":"hide","unittime":0.05}]})";
    writeSeed("ui_animation", "animation.json", json.data(), json.size());
    std::vector<char> file;
    // The binary twin is made from the very text written above, so an edit to the JSON changes
    // both seeds together.
    if (!kite::test::CsbWriter::write(json, kite::test::CsbWriter::Body::Stored, file))
        std::exit(1);
    writeSeed("ui_animation", "animation.csb", file.data(), file.size());
}

// A panel's options object, as JSON and as its binary twin: common keys, a layout parameter, both
// background colours and a background image object.
void writeUiWidgetOptions()
{
    // Flags appear in three forms, as the number 0, the string "1" and true or false, because a
    // reader has to accept each of them. Several groups are incomplete, such as one colour channel
    // out of three, which brings in the defaults.
    const std::string json = R"({"name":"panel","tag":3,"x":4,"y":5,"width":40,"height":30,
        "ignoreSize":0,"touchAble":"1","opacity":200,"colorR":10,"anchorPointX":0.5,
        "layoutParameter":{"type":2,"relativeName":"a","relativeToName":"b","align":10,
        "marginLeft":1,"marginDown":2},"adaptScreen":false,"clipAble":true,
        "backGroundScale9Enable":true,"bgColorR":200,"bgStartColorG":9,"bgEndColorB":7,
        "vectorX":1,"vectorY":-1,"bgColorOpacity":255,"colorType":2,"backGroundImageData":
        {"path":"bg.png","plistFile":"","resourceType":0},"capInsetsX":1,"capInsetsWidth":2,
        "layoutType":3})";
    writeSeed("ui_widget", "panel.json", json.data(), json.size());
    std::vector<char> file;
    if (!kite::test::CsbWriter::write(json, kite::test::CsbWriter::Body::Stored, file))
        std::exit(1);
    writeSeed("ui_widget", "panel.csb", file.data(), file.size());
    // A whole file around such options. The inner panel has action tag 2 and the animation
    // addresses tag 2, so its frames find a widget to move. The button has empty options and takes
    // everything from defaults.
    const std::string uiFile = R"({"version":"1.6.0.0","designWidth":64,"designHeight":48,
        "textures":[],"widgetTree":{"classname":"Panel","options":{"width":50,"height":40,
        "anchorPointX":0.5},"children":[{"classname":"Panel","options":{"positionType":1,
        "positionPercentX":0.5,"actiontag":2},"children":[]},{"classname":"Button",
        "options":{},"children":[]}]},"animation":{"actionlist":[{"name":"a","unittime":0.1,
        "actionnodelist":[{"ActionTag":2,"actionframelist":[{"frameid":0,"positionx":1},
        {"frameid":3,"positionx":5}]}]}]}})";
    writeSeed("ui_widget", "file.json", uiFile.data(), uiFile.size());
    if (!kite::test::CsbWriter::write(uiFile, kite::test::CsbWriter::Body::Stored, file))
        std::exit(1);
    writeSeed("ui_widget", "file.csb", file.data(), file.size());
}

// A panel's element of an editor document, and the options table the layout reader makes of it.
void writeWidgetOptions()
{
    // Many attributes and child elements on one node, with an incomplete group among them: the
    // nine-slice rectangle has only an X origin and a width. The empty Children element closes the
    // list without adding a node.
    const std::string xml =
        R"(<AbstractNodeData Name="hud" ActionTag="7" Tag="3" VisibleForFrame="True" Alpha="200"
        UserData="u" ClipAble="True" ComboBoxIndex="2" BackColorAlpha="128" Scale9Enable="True"
        Scale9OriginX="1" Scale9Width="2" HorizontalEdge="BothEdge" LeftMargin="3"
        ctype="PanelObjectData"><Size X="30" Y="20"/><Position X="5" Y="6"/><Scale ScaleX="1"
        ScaleY="2"/><AnchorPoint ScaleX="0.5" ScaleY="0.5"/><CColor A="255" R="1" G="2" B="3"/>
        <PrePosition X="0.5" Y="0.5"/><FileData Type="MarkedSubImage" Path="a.png"
        Plist="a.plist"/><SingleColor R="4" G="5" B="6"/><ColorVector ScaleX="0" ScaleY="1"/>
        <Children/></AbstractNodeData>)";
    writeSeed("widget_options", "panel.xml", xml.data(), xml.size());
    // The element handed to the reader points into this document, which therefore has to stay
    // alive until the options are built.
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS)
        std::exit(1);
    // The reader adds its table to the builder and returns its place there; Finish makes that
    // table the root. Only after Finish are the builder's pointer and size valid, and only while
    // the builder lives, so the seed is written at once.
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(studio::LayoutReader::getInstance()->createOptionsWithFlatBuffers(
        document.RootElement(), &builder));
    writeSeed("widget_options", "panel.options", builder.GetBufferPointer(), builder.GetSize());
}

// The image widgets' keys in one options object (each reader takes its own), as JSON and binary
// JSON, and a UI file holding one widget of each kind.
void writeImageWidgetOptions()
{
    // Keys that a given reader does not know are simply there beside its own, so one object serves
    // several widgets. pressedData alone names a sheet and resourceType 1, the others a file of
    // their own, and textColorR is 300, above what a colour byte holds.
    const std::string json = R"({"name":"w","tag":1,"width":30,"height":20,"scale9Enable":true,
        "capInsetsX":1,"capInsetsWidth":2,"scale9Width":40,"scale9Height":10,"text":"Go",
        "textColorR":300,"fontSize":12,"fontName":"Serif","normalData":{"path":"n.png",
        "plistFile":"","resourceType":0},"pressedData":{"path":"p.png","plistFile":"s.plist",
        "resourceType":1},"fileNameData":{"path":"i.png","plistFile":"","resourceType":0},
        "backGroundBoxData":{"path":"b.png","plistFile":"","resourceType":0},"frontCrossData":
        {"path":"c.png","plistFile":"","resourceType":0},"barFileNameData":{"path":"bar.png",
        "plistFile":"","resourceType":0},"ballNormalData":{"path":"ball.png","plistFile":"",
        "resourceType":0},"length":100,"percent":50,"textureData":{"path":"t.png","plistFile":"",
        "resourceType":0},"direction":1})";
    writeSeed("ui_widget", "image-widgets.json", json.data(), json.size());
    std::vector<char> file;
    if (!kite::test::CsbWriter::write(json, kite::test::CsbWriter::Body::Stored, file))
        std::exit(1);
    writeSeed("ui_widget", "image-widgets.csb", file.data(), file.size());
    // Five widgets under one panel, each with few options or none: this seed is about picking the
    // right reader by class name, while the object above is about reading the keys.
    const std::string uiFile = R"({"version":"1.6.0.0","designWidth":64,"designHeight":48,
        "widgetTree":{"classname":"Panel","options":{"width":64,"height":48},"children":[
        {"classname":"Button","options":{"text":"a"},"children":[]},{"classname":"ImageView",
        "options":{"scale9Enable":true},"children":[]},{"classname":"CheckBox","options":{},
        "children":[]},{"classname":"Slider","options":{"percent":20},"children":[]},
        {"classname":"LoadingBar","options":{"percent":70},"children":[]}]}})";
    writeSeed("ui_widget", "image-file.json", uiFile.data(), uiFile.size());
    if (!kite::test::CsbWriter::write(uiFile, kite::test::CsbWriter::Body::Stored, file))
        std::exit(1);
    writeSeed("ui_widget", "image-file.csb", file.data(), file.size());
}

// An editor element as a seed, and the options table each named reader makes of it.
using NamedReader = std::pair<const char*, studio::NodeReaderProtocol*>;
// Writes the element once under the given name and then runs every listed reader over it, whatever
// kind the element says it is. A reader's label becomes the file name, so "button" gives
// button.options; labels have to differ between calls too, or a later table replaces an earlier
// one. The pairs only borrow the reader objects.
void writeElementAndOptions(const char* name, const std::string& xml,
                            std::initializer_list<NamedReader> readers)
{
    writeSeed("widget_options", name, xml.data(), xml.size());
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS)
        std::exit(1);
    for (const NamedReader& reader : readers)
    {
        // A fresh builder for each reader, since a finished one already holds its root table.
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(
            reader.second->createOptionsWithFlatBuffers(document.RootElement(), &builder));
        writeSeed("widget_options", std::string(reader.first) + ".options",
                  builder.GetBufferPointer(), builder.GetSize());
    }
}

// An element with the image widgets' attributes and children, and the options table each image
// widget reader makes of it.
void writeImageWidgetElements()
{
    // The ctype names a button only; the six readers below are chosen by the list, not by this
    // word. Empty Plist attributes stand beside one that is filled, so both kinds of file
    // reference go into the tables.
    const std::string xml =
        R"(<AbstractNodeData Name="w" Scale9Enable="True" Scale9OriginX="1" ButtonText="Go"
        FontSize="12" DisplayState="False" CheckedState="True" PercentInfo="30"
        ProgressType="Right_To_Left" ProgressInfo="60" ctype="ButtonObjectData"><Size X="30"
        Y="20"/><TextColor R="1" G="2" B="3"/><NormalFileData Type="Normal" Path="n.png"
        Plist=""/><PressedFileData Type="MarkedSubImage" Path="p.png" Plist="s.plist"/>
        <FontResource Type="Normal" Path="f.ttf" Plist=""/><FileData Type="Normal" Path="i.png"
        Plist=""/><NormalBackFileData Type="Normal" Path="b.png" Plist=""/><BackGroundData
        Type="Normal" Path="bar.png" Plist=""/><BallNormalData Type="Normal" Path="ball.png"
        Plist=""/><ImageFileData Type="Normal" Path="t.png" Plist=""/></AbstractNodeData>)";
    // Seven seeds come from this call: the element itself and one options table from each of the
    // six readers.
    writeElementAndOptions("image-widgets.xml", xml,
                           {{"button", studio::ButtonReader::getInstance()},
                            {"image-view", studio::ImageViewReader::getInstance()},
                            {"check-box", studio::CheckBoxReader::getInstance()},
                            {"slider", studio::SliderReader::getInstance()},
                            {"loading-bar", studio::LoadingBarReader::getInstance()},
                            {"text", studio::TextReader::getInstance()}});
}

// The text and view widgets' keys in one options object, a UI file with one widget of each of
// those kinds (pages and items among them), an early editor's file, each as JSON and binary JSON;
// and an element with their attributes with the table each of their readers makes of it.
void writeTextAndViewWidgets()
{
    // placeHolder is null where a text is expected, and maxLength, the password mark and the inner
    // size come with their enabling flags set, so the branches behind those flags run.
    const std::string json = R"({"name":"w","width":30,"height":20,"text":"ab",
        "stringValue":"12","itemWidth":8.5,"itemHeight":9,"startCharMap":"0","charMapFileData":
        {"path":"d.png","plistFile":"","resourceType":0},"fileNameData":{"path":"f.fnt",
        "plistFile":"","resourceType":0},"placeHolder":null,"maxLengthEnable":true,"maxLength":4,
        "passwordEnable":true,"passwordStyleText":"#","touchSizeWidth":5,"touchSizeHeight":6,
        "innerWidth":300,"innerHeight":200,"direction":2,"bounceEnable":true,"gravity":4,
        "itemMargin":3,"layoutType":1})";
    // The containers differ in what they hold: the list has a button and a text as items, and the
    // page view has a panel and also a button, so a loader meets a child that is a page and one
    // that is not.
    const std::string uiFile = R"({"version":"1.6.0.0","designWidth":64,"designHeight":48,
        "widgetTree":{"classname":"Panel","options":{"width":64,"height":48},"children":[
        {"classname":"TextAtlas","options":{"stringValue":"1"},"children":[]},
        {"classname":"TextBMFont","options":{"text":"a"},"children":[]},
        {"classname":"TextField","options":{"maxLengthEnable":true},"children":[]},
        {"classname":"ScrollView","options":{"innerWidth":100},"children":[
        {"classname":"Button","options":{},"children":[]}]},
        {"classname":"ListView","options":{"direction":1},"children":[
        {"classname":"Button","options":{},"children":[]},{"classname":"Text","options":{},
        "children":[]}]},{"classname":"PageView","options":{},"children":[
        {"classname":"Panel","options":{},"children":[]},{"classname":"Button","options":{},
        "children":[]}]}]}})";
    // The older form has no version key and keeps its file names as plain strings, not as objects
    // with a path. An opacity of 511 lies outside a byte, and a sprite, which is no widget, has a
    // label as its child.
    const std::string legacyFile = R"({"designWidth":64,"designHeight":48,"textures":[],
        "widgetTree":{"classname":"Panel","options":{"width":64,"height":48,"opacity":511},
        "children":[{"classname":"TextButton","options":{"normal":"n.png","text":"go",
        "useMergedTexture":true},"children":[]},{"classname":"DragPanel","options":{
        "innerWidth":100,"clipAble":true},"children":[]},{"classname":"LabelAtlas","options":{
        "itemWidth":32,"charMapFile":"d.png"},"children":[]},{"classname":"Sprite","options":{},
        "children":[{"classname":"Label","options":{"text":null},"children":[]}]}]}})";
    // The table points at the three strings above instead of copying them, so they have to outlive
    // the loop.
    const std::pair<const char*, const std::string*> files[] = {
        {"text-and-views", &json}, {"text-and-views-file", &uiFile}, {"legacy-file", &legacyFile}};
    for (const auto& entry : files)
    {
        writeSeed("ui_widget", std::string(entry.first) + ".json", entry.second->data(),
                  entry.second->size());
        // The buffer is made anew in each round, so no seed can carry bytes of the one before it.
        std::vector<char> file;
        if (!kite::test::CsbWriter::write(*entry.second, kite::test::CsbWriter::Body::Stored, file))
            std::exit(1);
        writeSeed("ui_widget", std::string(entry.first) + ".csb", file.data(), file.size());
    }

    // One element with the attributes of six widget kinds, each reader picking its own. Directions
    // are given as words, which the readers turn into numbers for the options tables.
    const std::string xml =
        R"(<AbstractNodeData Name="w" LabelText="12" CharWidth="8" CharHeight="9" StartChar="0"
        PlaceHolderText="p" MaxLengthEnable="True" MaxLengthText="4" PasswordEnable="True"
        PasswordStyleText="#" ScrollDirectionType="Vertical_Horizontal" IsBounceEnabled="True"
        DirectionType="Vertical" HorizontalType="Align_Right" ItemMargin="3" ClipAble="True"
        ctype="ListViewObjectData"><Size X="30" Y="20"/><InnerNodeSize Width="300" Height="200"/>
        <LabelAtlasFileImage_CNB Type="Normal" Path="d.png" Plist=""/><LabelBMFontFile_CNB
        Type="Normal" Path="f.fnt" Plist=""/><FontResource Type="Normal" Path="f.ttf" Plist=""/>
        <SingleColor R="1" G="2" B="3"/></AbstractNodeData>)";
    // These labels do not overlap with those in writeImageWidgetElements; both calls write into
    // the same folder.
    writeElementAndOptions("text-and-views.xml", xml,
                           {{"text-atlas", studio::TextAtlasReader::getInstance()},
                            {"text-bmfont", studio::TextBMFontReader::getInstance()},
                            {"text-field", studio::TextFieldReader::getInstance()},
                            {"scroll-view", studio::ScrollViewReader::getInstance()},
                            {"list-view", studio::ListViewReader::getInstance()},
                            {"page-view", studio::PageViewReader::getInstance()}});
}

// A node file's animation with every frame kind and a named range, and its JSON form.
void writeTimelineActions()
{
    // Declared before the writer that works on it, so it is destroyed after it.
    flatbuffers::FlatBufferBuilder builder;
    kite::test::CsbActionWriter w(builder);
    // Tracks are spread over the tags 1 to 3, so several belong to one node and have to be
    // grouped. No frame index goes beyond 20, and the scale track ends exactly there. Rotation and
    // anchor point use the scale helper because their frames also carry two numbers.
    const auto action = w.action(
        20, 1,
        {w.timeline("Position", 1, {w.point(0, 0, 0), w.point(10, 40, 5, false)}),
         w.timeline("Scale", 1, {w.scale(0, 1, 1), w.scale(20, 2, 3)}),
         w.timeline("RotationSkew", 2, {w.scale(5, 0, 0), w.scale(15, 90, 45)}),
         w.timeline("AnchorPoint", 2, {w.scale(0, 0.5f, 0.5f)}),
         w.timeline("CColor", 2, {w.color(0, 0, 0, 0), w.color(10, 255, 128, 9)}),
         w.timeline("Alpha", 3, {w.integer(0, 255), w.integer(10, 0)}),
         w.timeline("ZOrder", 3, {w.integer(4, 7)}),
         w.timeline("VisibleForFrame", 3, {w.boolean(0, false), w.boolean(8, true)}),
         w.timeline("FileData", 1, {w.texture(0, "a.png"), w.texture(5, "f.png", "s.plist", 1)}),
         w.timeline("FrameEvent", 1, {w.event(2, "a"), w.event(3, "b")}),
         w.timeline("ActionValue", 2,
                    {w.innerAction(0, 0, "-- ALL --"), w.innerAction(9, 2, "", 3)})});
    // The named range covers frames 0 to 10, the first half of the animation, so its end is not
    // the animation's end.
    const std::string file = w.finishNodeFile(action, {w.range("run", 0, 10)});
    writeSeed("timeline_cache", "animation.csb", file.data(), file.size());
    // The JSON form is kept to one track with a single frame, at half speed, so interpolation has
    // no second frame to go to.
    const std::string json = R"({"action":{"duration":20,"speed":0.5,"timelines":[
        {"frameType":"PositionFrame","actionTag":1,"frames":[{"frameIndex":0,"tween":true}]}]}})";
    writeSeed("timeline_cache", "animation.json", json.data(), json.size());
}

// Imitates the text of Linux's /proc/net/route. Addresses there are hexadecimal with the last
// octet first on a little-endian machine. The default route is the row whose destination and mask
// are both zero; its flags 0003 are "up" and "gateway", while the second row has 0001 and a zero
// gateway because its network is reached directly.
void writeRouteTables()
{
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string withDefault =
        header
        + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
          "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    writeSeed("route_table", "default-route", withDefault.data(), withDefault.size());
    // A table with its heading and no routes: a parser has to skip the first line and then report
    // that there is no gateway.
    writeSeed("route_table", "header-only", header.data(), header.size());
}

// A tile-map-like document for the event parser and a saved-settings file holding every type.
void writeXmlDocuments()
{
    // Brings the event parser through an attribute with an entity, a CDATA section, a comment and
    // an element that closes itself, each of which takes a path of its own.
    const std::string map = "<?xml version=\"1.0\"?>\n<map width=\"2\" height=\"1\">"
                            "<layer name=\"a &amp; b\"><data><![CDATA[1,2]]></data></layer>"
                            "<!-- note --><objectgroup/></map>";
    writeSeed("xml", "map.xml", map.data(), map.size());
    // The float has 9 significant digits and the double 17, enough for each type to read back as
    // the same value. One key is itself written with entities, so keys as well as texts have to be
    // unescaped, and the string mixes a two-byte character with an entity.
    const std::string settings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kite-user-defaults version=\"1\">\n"
        "    <entry key=\"on\" type=\"bool\">true</entry>\n"
        "    <entry key=\"best\" type=\"int\">42</entry>\n"
        "    <entry key=\"f\" type=\"float\">0.100000001</entry>\n"
        "    <entry key=\"d\" type=\"double\">0.10000000000000001</entry>\n"
        "    <entry key=\"&lt;name&gt;\" type=\"string\">caf\xc3\xa9 &amp;</entry>\n"
        "</kite-user-defaults>\n";
    writeSeed("xml", "settings.xml", settings.data(), settings.size());
}

// Custom filter descriptions: shader files, a shared key and uniforms of every size.
void writeFilterDescriptions()
{
    // The arrays grow from two numbers to five, one more than the largest vector a shader has. The
    // text, the flag and the nested object are not numbers at all, so the parser has to decide
    // what to do with uniforms of the wrong type.
    const std::string full = R"({"vert": "a.vsh", "frag": "b.fsh", "shaderName": "glow",
        "u_amount": 0.5, "u_pair": [1, 2], "u_three": [1, 2, 3], "u_colour": [1, 0.5, 0.5, 1],
        "u_five": [1, 2, 3, 4, 5], "u_text": "x", "u_flag": true, "u_nested": {"a": [[1]]}})";
    writeSeed("filter_description", "full.json", full.data(), full.size());
    // Names only a fragment shader, so the vertex shader and the shared key have to come from
    // defaults.
    const std::string fragmentOnly = R"({"frag": "colour.fsh"})";
    writeSeed("filter_description", "fragment-only.json", fragmentOnly.data(), fragmentOnly.size());
}

// One small map per layer encoding, with a tileset, tile and object properties and a polygon.
void writeTileMaps()
{
    // The four cells of a 2 x 2 layer. The top bit of the second is the format's horizontal flip
    // flag: 2 + 2147483648 = 2147483650, the number the XML form spells out below. Zero is an
    // empty cell.
    const uint32_t gids[4] = {1, 2 | 0x80000000u, 0, 3};
    unsigned char bytes[16];
    // Tile data is little-endian, so the bytes are split off by shifting and not copied, which
    // gives the same seed on any host. The second cell becomes 02 00 00 80.
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(gids[i] >> (8 * b));
    unsigned char packed[64];
    // Goes in as the room available and comes back as the bytes used, so it has to be set before
    // the call and only that many bytes are encoded. For input this small the zlib wrapping can
    // make the stream longer than its 16 bytes; 64 leaves room for that.
    uLongf packedLength = sizeof packed;
    compress(packed, &packedLength, bytes, sizeof bytes);
    const std::string plain = kite::test::base64Text(bytes, sizeof bytes);
    const std::string zipped = kite::test::base64Text(packed, packedLength);
    // Everything in front of the layer's data. The tile properties are given for local id 2, which
    // with a first gid of 1 is gid 3, the layer's last cell, so they belong to a tile that the map
    // really uses.
    const std::string head =
        "<?xml version=\"1.0\"?>\n<map version=\"1.0\" orientation=\"isometric\" width=\"2\" "
        "height=\"2\" tilewidth=\"16\" tileheight=\"8\"><properties><property name=\"p\" "
        "value=\"1\"/></properties><tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" "
        "tileheight=\"8\" spacing=\"1\" margin=\"1\"><image source=\"t.png\"/><tile id=\"2\">"
        "<properties><property name=\"k\" value=\"v\"/></properties></tile></tileset>"
        "<layer name=\"l\" width=\"2\" height=\"2\" opacity=\"0.5\">";
    // Closes the layer that the opening part left open. The polygon's last point has an x and no
    // y, which makes a parser deal with a missing half.
    const std::string tail =
        "</layer><objectgroup name=\"g\" x=\"1\"><object name=\"o\" x=\"4\" y=\"8\" "
        "width=\"2\" height=\"2\"><polygon points=\"0,0 4,4 8\"/></object></objectgroup></map>";
    // All three hold the same cells. In the first, a tile element without a gid stands for the
    // empty cell.
    const std::string layers[] = {
        "<data><tile gid=\"1\"/><tile gid=\"2147483650\"/><tile/><tile gid=\"3\"/></data>",
        std::string("<data encoding=\"base64\">") + plain + "</data>",
        std::string("<data encoding=\"base64\" compression=\"zlib\">") + zipped + "</data>",
    };
    // Runs parallel to the array above: the name at an index belongs to the encoding at that
    // index, so both have to be changed together.
    const char* names[] = {"xml-tiles.tmx", "base64.tmx", "zlib.tmx"};
    for (int i = 0; i < 3; ++i)
    {
        const std::string map = head + layers[i] + tail;
        writeSeed("tmx", names[i], map.data(), map.size());
    }
}

// A short tone in each format the audio engine's decoder reads: WAV, Ogg Vorbis and FLAC.
void writeSounds()
{
    // 2205 stereo frames, which at 22050 a second last a tenth of a second.
    std::vector<short> samples(2 * 2205);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(8000 * std::sin(0.0627 * double(i / 2)));
    const struct
    {
        const char* name;
        int format;
    } kinds[] = {
        {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    };
    for (const auto& kind : kinds)
    {
        // Cleared for each file, because sf_open reads the wanted format from this structure when
        // it opens for writing.
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 2;
        info.format = kind.format;
        // The library opens the file itself, so only the path is made here. It returns null when,
        // for example, its build lacks the codec.
        SNDFILE* file = sf_open(seedPath("audio_cache", kind.name).c_str(), SFM_WRITE, &info);
        if (file == nullptr)
        {
            // With no file handle to ask, the null argument fetches the error of the last failed
            // open.
            std::fprintf(stderr, "%s: %s\n", kind.name, sf_strerror(nullptr));
            std::exit(1);
        }
        // The count is in frames and not in samples: 4410 / 2 = 2205. Passing the full size would
        // read past the end of the vector.
        sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
        sf_close(file);
    }
}

// An armature figure in each form, behind the byte that picks the form.
void writeArmatureFiles()
{
    using kite::test::ArmatureFileWriter;
    // The order of the steps decides what each seed holds. The plain JSON text is made first; then
    // the same figure gets version 1.1 and a bone colour. So figure.json and both binary files
    // hold the earlier state, and figure.xml and figure-1.1.json the later one.
    kite::test::ArmatureFigure figure = ArmatureFileWriter::twinFigure();
    figure.sheets = {"sheet.png"};
    const std::string json = ArmatureFileWriter::json(figure);
    figure.version = 1.1f;
    figure.bones[0].hasColor = true;
    // The leading byte is 0 for XML, 1 for JSON and 2 for binary, and a reader has to strip it
    // before parsing. It is added after the form is complete, so it is not part of what the
    // writers produce.
    const std::pair<const char*, std::string> files[] = {
        {"figure.xml", std::string(1, '\0') + ArmatureFileWriter::xml(figure)},
        {"figure.json", std::string(1, '\1') + json},
        {"figure-1.1.json", std::string(1, '\1') + ArmatureFileWriter::json(figure)},
        {"figure.csb", std::string(1, '\2') + ArmatureFileWriter::binary(json)},
        {"figure-compressed.csb",
         std::string(1, '\2')
             + ArmatureFileWriter::binary(json, kite::test::CsbWriter::Body::Compressed)},
    };
    for (const auto& file : files)
        writeSeed("armature_file", file.first, file.second.data(), file.second.size());
}

// The writer's skeleton (with its ik constraint and deform keys) and atlas, each beside its damaged
// variants, and an atlas whose second page has neither a picture that loads nor a size.
void writeSpineFiles()
{
    using kite::test::SpineFixtureWriter;
    const std::string json = SpineFixtureWriter::skeletonJson(SpineFixtureWriter::figure());
    writeSeed("spine_skeleton", "figure.json", json.data(), json.size());
    // Damaged variants are numbered in the order the writer lists them, so a new one should go at
    // the end of that list to keep the earlier names.
    int index = 0;
    for (const auto& damaged : SpineFixtureWriter::damagedSkeletons())
        writeSeed("spine_skeleton", "damaged-" + std::to_string(index++) + ".json",
                  damaged.second.data(), damaged.second.size());
    const std::string atlas = SpineFixtureWriter::atlasText(SpineFixtureWriter::figurePages());
    writeSeed("spine_atlas", "figure.atlas", atlas.data(), atlas.size());
    // A changed copy of the pages, so the atlas written above is unaffected. It needs at least two
    // pages, since the second one is altered; the first stays loadable and lets a reader get as
    // far as the second.
    std::vector<kite::test::SpinePage> unsized = SpineFixtureWriter::figurePages();
    unsized[1].image = "absent.png";
    unsized[1].writeSize = false;
    const std::string unsizedAtlas = SpineFixtureWriter::atlasText(unsized);
    writeSeed("spine_atlas", "page-without-picture-or-size.atlas", unsizedAtlas.data(),
              unsizedAtlas.size());
    // Started again from 0 for the atlases; their names cannot meet those of the skeletons, which
    // are in another folder.
    index = 0;
    for (const auto& damaged : SpineFixtureWriter::damagedAtlases())
        writeSeed("spine_atlas", "damaged-" + std::to_string(index++) + ".atlas",
                  damaged.second.data(), damaged.second.size());
}

// Scene-builder documents: a plain one touching every record kind and a script-controlled one.
void writeSceneBuilderDocuments()
{
    using W = kite::test::SbiWriter;
    W::Sequence intro{
        1.5f, "intro", 0, 1, {{0.25f, "onBeat", 1}}, {{0.5f, "beep.wav", 1.0f, 0.0f, 0.75f}}};
    // Opacity has the number 12 as a property and again as a track in the sequence below. The
    // number says which kind of value follows, so it has to match the helper that writes that
    // value, here byteValue in both places.
    W::Node leaf{"KTLayerColor",
                 {{13, "color", W::color(10, 20, 30)}, {12, "opacity", W::byteValue(200)}}};
    // Tracks are filed under the number of the sequence they play in: the leaf's under 0, the
    // middle node's under 1. One opacity key adds an ease number and its parameter, 2 and 1.5,
    // while the rest leave them out.
    leaf.sequences[0] = {
        {"opacity", 12, {{0.0f, W::byteValue(0)}, {1.0f, W::byteValue(255), 2, 1.5f}}},
        {"visible", 9, {{0.0f, W::boolean(false)}, {0.5f, W::boolean(true)}}}};
    W::Node label{"KTLabelTTF",
                  {{18, "string", W::text("Hi")}, {26, "fontSize", W::scaledNumber(12, 1)}}};
    // Mixes whole and fractional numbers, 12.75 beside -3 and later 300.5 beside 2, so that the
    // different ways of storing a number are all met. The leaf and the label are copied in, so the
    // leaf's tracks had to be set before this point.
    W::Node middle{
        "KTNode",
        {{0, "position", W::typedPair(12.75f, -3, 1)}, {4, "scale", W::typedPair(2, 2, 1)}},
        {leaf, label}};
    middle.sequences[1] = {{"position", 0, {{0.0f, W::pair(1, 2)}, {0.5f, W::pair(300.5f, 2), 0}}},
                           {"rotation", 5, {{0.0f, W::number(0)}, {1.0f, W::number(90), 12}}}};
    W::Node menu{
        "KTMenu", {}, {W::Node{"KTMenuItemImage", {{21, "block", W::callback("onTap", 2)}}}}};
    // The flip property is written by a function that puts two flags directly into the writer,
    // since its value is a pair. The last child names another document, which makes the reader try
    // to open it.
    W::Node root{"KTLayer",
                 {{9, "isTouchEnabled", W::boolean(true)}},
                 {middle, menu,
                  W::Node{"KTSprite", {{15, "flip", [](W& w) { w.flag(true).flag(false); }}}},
                  W::Node{"SBFile", {{23, "sbFile", W::text("nested")}}}}};
    const std::string plain = W::write(root, {intro, {0.5f, "outro", 1}}, 0);
    writeSeed("sbi", "plain.sbi", plain.data(), plain.size());
    // A second, smaller document in which nodes are tied to a script: the root names a controller,
    // and its button is to be stored under the member name "button". The last argument of W::write
    // below marks the whole document as script-controlled, which the plain one is not.
    W::Node scripted{
        "KTNode",
        {},
        {W::Node{"KTControlButton", {{25, "ktControl", W::controlCallback("onPress", 1, 33)}}}}};
    scripted.controller = "Title";
    scripted.children[0].assignmentType = 1;
    scripted.children[0].member = "button";
    const std::string script = W::write(scripted, {intro}, -1, true);
    writeSeed("sbi", "script.sbi", script.data(), script.size());
}

// The particle and material scripts of the script language's tests.
void writeParticleScripts()
{
    // The samples go out unchanged, scripts under .pu and the materials under .material, all for
    // one fuzz program. Each is copied into a string first so that its length is at hand.
    const std::string particles = kite::test::PARTICLE_SCRIPT_SAMPLE;
    const std::string materials = kite::test::MATERIAL_SCRIPT_SAMPLE;
    writeSeed("particle_script", "fire.pu", particles.data(), particles.size());
    writeSeed("particle_script", "fire.material", materials.data(), materials.size());
    const std::string effect = kite::test::PARTICLE_EFFECT_SAMPLE;
    writeSeed("particle_script", "effect.pu", effect.data(), effect.size());
    const std::string affected = kite::test::PARTICLE_AFFECTOR_SAMPLE;
    writeSeed("particle_script", "affectors.pu", affected.data(), affected.size());
    const std::string observers = kite::test::PARTICLE_OBSERVER_SAMPLE;
    writeSeed("particle_script", "observers.pu", observers.data(), observers.size());
    const std::string aliasHandler = kite::test::PARTICLE_ALIAS_HANDLER_SAMPLE;
    writeSeed("particle_script", "alias-handler.pu", aliasHandler.data(), aliasHandler.size());
    const std::string renders = kite::test::PARTICLE_RENDERS_SAMPLE;
    writeSeed("particle_script", "renders.pu", renders.data(), renders.size());
}

// JSON node files: every node kind, a widget with children, components, a sheet and a nested file.
void writeJsonNodeFiles()
{
    using Node = kite::test::JsonNodeFileWriter::Node;
    // The text holds a node's keys without the surrounding braces, which the writer adds. An
    // opacity of 300 exceeds a byte, and the component is attached separately because it is a
    // whole object with its own type name.
    Node audio{"Node", R"("visible": true, "x": 3, "opacity": 300, "colorR": 9, "tag": 2)"};
    audio.components = {R"({"componentType": "ComAudio", "componentName": "m",
        "componentEnabled": true, "comAudioFilePath": "a.ogg", "comAudioloop": true})"};
    // A widget with two widgets inside, kept as a separate value because it is used twice: as one
    // child of the tree below and as the root of the older file.
    const Node panel{"Panel",
                     R"("classname": "Panel", "width": 100, "height": 40)",
                     {{"Label", R"("classname": "Label", "x": 5, "positionType": 1)"},
                      {"Button", R"("classname": "Button", "rotationSkewX": 3)"}}};
    // The map node carries its document as text and a folder to resolve it from, while the other
    // resources are named by file. SubGraph refers to another node file, so the reader has to call
    // itself.
    const Node root{"Node",
                    R"("visible": true)",
                    {audio,
                     panel,
                     {"Sprite", R"("fileName": "f.png", "flipX": true)"},
                     {"Particle", R"("plistFile": "fx.plist", "particleNum": 4)"},
                     {"TMXTiledMap", R"("tmxString": "<map/>", "resourcePath": ".")"},
                     {"SubGraph", R"("fileName": "self.json")"}}};
    const std::string current =
        kite::test::JsonNodeFileWriter().sheet("sheet.plist", "sheet.png").finish(root);
    writeSeed("json_node_file", "tree.json", current.data(), current.size());
    // Version "1.0" with a widget as the root, so the reader starts on a widget without a node
    // around it.
    const std::string old = kite::test::JsonNodeFileWriter().version("1.0").finish(panel);
    writeSeed("json_node_file", "old.json", old.data(), old.size());
}

// Editor source documents: every node kind the readers know, a nested document naming itself, and
// an animation with a timeline of each property word.
void writeCsdDocuments()
{
    using Element = kite::test::NodeElement;
    using W = kite::test::CsdDocumentWriter;
    // The sprite's ActionTag of 7 is what the timelines below address; change one and the
    // animation finds no target. The audio node's file reference has no Type, and the project node
    // names a document in the same format, so loading it repeats the whole reading process.
    const Element root{
        "",
        R"(<X Name="root" Tag="2"><Position X="3" Y="4"/><Size X="64" Y="48"/></X>)",
        {{"SpriteObjectData", R"(<X Name="s" ActionTag="7" FlipX="True">
              <FileData Type="PlistSubImage" Path="f.png" Plist="sheet.plist"/></X>)"},
         {"PanelObjectData",
          R"(<X Name="p" ClipAble="True"><Size X="100" Y="40"/></X>)",
          {{"ButtonObjectData", R"(<X Name="b" ButtonText="go" CallBackType="Click"
                CallBackName="onGo"/>)"},
           {"TextObjectData", R"(<X Name="t" LabelText="hi" FontSize="12"/>)"}}},
         {"ParticleObjectData", R"(<X Name="fx"><FileData Type="Normal" Path="fx.plist"/></X>)"},
         {"SimpleAudioObjectData", R"(<X Name="a" Loop="True"><FileData Path="a.ogg"/></X>)"},
         {"ProjectNodeObjectData", R"(<X Name="self" InnerActionSpeed="2">
              <FileData Type="Normal" Path="self.csd"/></X>)"}}};
    // Only the position track has two frames and so something to interpolate; the others hold a
    // single frame. Simple values are attributes of the frame, while colour and texture are child
    // elements, which is why those calls pass empty attribute text and a fourth argument.
    const std::vector<std::string> timelines = {
        W::timeline(7, "Position", {W::frame(0, R"(X="0" Y="0")"), W::frame(10, R"(X="9" Y="9")")}),
        W::timeline(7, "Scale", {W::frame(0, R"(X="1" Y="2")")}),
        W::timeline(7, "CColor", {W::frame(0, "", true, R"(<Color R="9" G="8" B="7"/>)")}),
        W::timeline(7, "FileData",
                    {W::frame(0, "", true, R"(<TextureFile Path="f.png" Type="MarkedSubImage"
                        Plist="sheet.plist"/>)")}),
        W::timeline(7, "FrameEvent", {W::frame(0, R"(Value="hit")")}),
        W::timeline(7, "Alpha", {W::frame(0, R"(Value="128")")}),
        W::timeline(7, "VisibleForFrame", {W::frame(0, R"(Value="True")")}),
        W::timeline(7, "ActionValue", {W::frame(0, R"(InnerActionType="SingleFrame"
            CurrentAniamtionName="walk" SingleFrameIndex="3")")})};
    // The animation has to be complete before finish joins it to the node tree. The range 0 to 10
    // takes in both position frames.
    const std::string document =
        W().animation(10, "1.0", timelines).range("all", 0, 10).finish(root);
    writeSeed("csd_document", "document.csd", document.data(), document.size());
}

// A scene root whose trigger list sits where both forms look for it, with events, conditions,
// actions and data items of each value kind; the form byte in front picks JSON (0) or binary (1).
void writeTriggerLists()
{
    // Thirteen fillers, pad0 to pad12, make "Triggers" the fourteenth member, at index 13. A
    // reader that goes by name ignores them; one that goes by position depends on exactly this
    // number, so adding or removing one hides the list from it.
    std::string json = "{";
    for (int i = 0; i < 13; ++i)
        json += "\"pad" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The first trigger has events, conditions and actions, with an integer, a fraction and a
    // string as values, and one event id is negative. The second has neither an id nor anything
    // but an event, the same id 3 as in the first, so two triggers answer to one event.
    json += R"("Triggers":[{"id":1,"events":[{"id":0},{"id":3},{"id":-1}],
        "conditions":[{"classname":"Cond","dataitems":[{"key":"a","value":2}]}],
        "actions":[{"classname":"Act","dataitems":[{"key":"f","value":0.5},{"key":"s","value":"x"}]}]},
        {"events":[{"id":3}]}]})";
    // The zero byte is made by count because a zero in a plain literal would end the text. Using
    // size() below then keeps it in the file.
    const std::string jsonSeed = std::string(1, '\0') + json;
    writeSeed("trigger_list", "triggers.json", jsonSeed.data(), jsonSeed.size());
    std::vector<char> file;
    if (!kite::test::CsbWriter::write(json, kite::test::CsbWriter::Body::Stored, file))
        std::exit(1);
    // Added after the conversion, so the binary document itself knows nothing of it.
    file.insert(file.begin(), '\1');
    writeSeed("trigger_list", "triggers.csb", file.data(), file.size());
}

// A catalogue with every outcome and a receipts file with a restored purchase.
void writeStoreRecords()
{
    // The first product has a price and no outcome, so it takes the default one; the other two
    // state theirs and leave out the price and the titles.
    const std::string catalogue = R"({"canMakePurchases": true, "products": [
        {"productIdentifier": "gold", "localizedTitle": "Gold", "localizedDescription": "A golden kite",
         "price": 0.99, "priceLocale": "en_US"},
        {"productIdentifier": "no", "outcome": "failed", "errorCode": 5, "errorString": "declined"},
        {"productIdentifier": "later", "outcome": "cancelled"}]})";
    writeSeed("store_records", "store-local.json", catalogue.data(), catalogue.size());
    // The restored entry's original identifier is p1, which is also the entry in the purchases
    // list, so the link between the two can be followed. One time has a fraction and the other is
    // whole, so both kinds of number have to be read.
    const std::string receipts =
        R"({"unfinished": [{"transactionIdentifier": "r1", "productIdentifier": "gold",
        "state": "restored", "date": 1797000000.5, "quantity": 1, "originalTransactionIdentifier": "p1"}],
        "purchases": [{"transactionIdentifier": "p1", "productIdentifier": "gold", "state": "purchased",
        "date": 1796990000, "quantity": 1}]})";
    writeSeed("store_records", "store-receipts.json", receipts.data(), receipts.size());
}

// Scene files of every component kind, nested game objects and triggers, in both forms; the form
// byte in front picks JSON (0) or binary (1). Damaged variants start the fuzzer at the refusals.
void writeSceneFiles()
{
    using W = kite::test::SceneFileWriter;
    W::Component sprite{"KTSprite", "s", true, "red.png"};
    // Differs from the sprite above in naming a sheet and the type 1, so the picture is looked up
    // in the sheet and not opened as a file.
    W::Component sheet{"KTSprite", "f", true, "cloud", "sheet.plist", 1};
    W::Component particles{"KTParticleSystemQuad", "p", true, "fx.plist"};
    W::Component map{"KTTMXTiledMap", "m", true, "map.tmx"};
    W::Component armature{"KTArmature", "r", true, "hero.ExportJson", "", 0, 0, "walk"};
    W::Component widget{"GUIComponent", "u", true, "ui.json"};
    W::Component music{"KTBackgroundAudio", "b", true, "music.ogg", "", 0, 1};
    W::Component effect{"KTComAudio", "e", true, "fx.wav"};
    W::Component controller{"KTComController", "c", true, ""};
    W::Component attributes{"KTComAttribute", "a", true, "attributes.json"};
    W::GameObject leaf;
    // Values are put into the JSON as they stand: numbers go in bare and a name has to bring its
    // own quotation marks.
    leaf.attributes = {{"objecttag", "1"}, {"x", "4.5"}, {"name", "\"leaf\""}};
    leaf.components = {sprite, sheet, particles, map, armature};
    W::GameObject middle;
    middle.attributes = {{"visible", "0"}, {"rotation", "30"}};
    middle.components = {widget, music, effect, controller, attributes};
    // The leaf is copied here and again into the root below, so the same object appears at two
    // depths. Its attributes and components have to be complete before the first copy.
    middle.children = {leaf};
    middle.canvasWidth = 20;
    W::GameObject root;
    root.children = {middle, leaf};
    const std::string triggers = R"([{"id":1,"events":[{"id":0},{"id":3}],
        "conditions":[{"classname":"Cond","dataitems":[{"key":"a","value":2}]}],
        "actions":[{"classname":"Act","dataitems":[{"key":"s","value":"x"}]}]}])";
    // Besides the full scene there is a chain nested 40 deep, for the recursion, and three scenes
    // that each break one thing the binary reader or the trigger reader expects.
    std::vector<std::pair<std::string, std::string>> scenes = {
        {"scene", W::json(root, triggers)},
        {"deep", W::nested(40)},
        {"one-child", W::damaged(W::Damage::ObjectWithOneChild)},
        {"no-file-data", W::damaged(W::Damage::ComponentWithoutFileDataChild)},
        {"triggers-object", W::damaged(W::Damage::TriggersNotArray)},
    };
    for (const auto& scene : scenes)
    {
        const std::string json = std::string(1, '\0') + scene.second;
        writeSeed("scene_file", scene.first + ".json", json.data(), json.size());
        // The binary form is made from the same text, damaged ones included, so each refusal can
        // be reached in both forms. An empty result means that the conversion failed.
        std::vector<char> file = W::binary(scene.second);
        if (file.empty())
            std::exit(1);
        file.insert(file.begin(), '\1');
        writeSeed("scene_file", scene.first + ".csb", file.data(), file.size());
    }
}

// Takes the folder to fill and runs every writer in turn. It ends with 2 for a wrong call, 1 when
// a writer gives up, and 0 after the last one. Running it again into the same folder replaces the
// files by name and leaves others alone.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_ROOT\n", argv[0]);
        return 2;
    }
    // Has to come before the writers, since each path is built from it. Only the last folder of
    // the path is made, so its parent must exist; if the root is already there the failure does
    // not matter.
    s_root = argv[1];
    mkdir(s_root.c_str(), 0755);
    // Must stay ahead of writeParticlePlists, which reads one of its files. No other writer here
    // opens a seed of an earlier one, so the rest can be reordered.
    writeSavedImages();
    writeStoreRecords();
    writeParticlePlists();
    // The same picture uncompressed and with LZW, so the decoder's strip reading is met with and
    // without a codec.
    writeTiff("rgba.tif", COMPRESSION_NONE);
    writeTiff("rgba-lzw.tif", COMPRESSION_LZW);
    writeWebp();
    writeTgas();
    writeBinaryFont();
    writePlists();
    writeContainers();
    writeCipherTexts();
    writeCryptoSeeds();
    writeConsoleInput();
    writeWebSocketTexts();
    writeBinaryRecords();
    writeCompressedTextures();
    writeStudioFiles();
    writeNodeFile();
    writeNodeFileResources();
    writeNodeFile3D();
    writeUiAnimations();
    writeUiWidgetOptions();
    writeWidgetOptions();
    writeImageWidgetOptions();
    writeImageWidgetElements();
    writeTextAndViewWidgets();
    writeTimelineActions();
    writeRouteTables();
    writeSounds();
    writeXmlDocuments();
    writeFilterDescriptions();
    writeTileMaps();
    writeArmatureFiles();
    writeSpineFiles();
    writeSceneBuilderDocuments();
    writeParticleScripts();
    writeJsonNodeFiles();
    writeCsdDocuments();
    writeSceneFiles();
    writeTriggerLists();
    return 0;
}
