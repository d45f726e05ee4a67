/*
 * Writes small sound files, loads them through CDLoadAudioData and compares the format, rate and
 * byte count that come back. The refusal cases expect a false result, and one of them also looks
 * in the log. The decoded size limit and the resource root are process-wide settings, so the tests
 * that change them save the old value first and put it back afterwards.
 */
#include "kite/audio/linux/CDAudioFileLoading.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/CDUtilities.h"
#include "kite/platform/FileUtils.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <iterator>

namespace kite::test {
namespace {

using KiteAudio::CDDecodedAudio;
using KiteAudio::CDLoadAudioData;
using Format = OpenALAdapter::SampleFormat;

// Copies the bytes unchanged, so the copy differs from its source in name alone and shows what the
// extension decides.
std::string copyFile(const std::string& from, const std::string& name)
{
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return writeTemporaryFile(name, bytes);
}

// 8-bit unsigned mono WAV at 22050 Hz holding exactly `bytes`.
std::string writeUnsigned8Wav(const std::string& name, const std::vector<unsigned char>& bytes)
{
    const std::string path = temporaryPath(name);
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr);
    // The raw write skips sample conversion, so the data chunk holds the given bytes as they are.
    sf_write_raw(file, bytes.data(), static_cast<sf_count_t>(bytes.size()));
    sf_close(file);
    return path;
}

TEST(CDAudioFileLoading, EightBitWavIsReadAsStoredAndConvertedUnderAnotherName)
{
    std::vector<unsigned char> bytes(1000);
    // The product wraps at 256; as 7 is odd, the first 256 entries take on every byte value once.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    const std::string wav = writeUnsigned8Wav("a.WAV", bytes);

    CDDecodedAudio stored;
    ASSERT_TRUE(CDLoadAudioData(wav, stored));
    EXPECT_EQ(stored.format, Format::MONO8);
    EXPECT_EQ(stored.frequency, 22050);
    EXPECT_EQ(stored.data, bytes);

    CDDecodedAudio converted;
    // The contents are the same 8-bit WAV, but here they come back as 16-bit samples: 1000 samples
    // become 2000 bytes.
    ASSERT_TRUE(CDLoadAudioData(copyFile(wav, "a.caf"), converted));
    EXPECT_EQ(converted.format, Format::MONO16);
    EXPECT_EQ(converted.data.size(), 2 * bytes.size());
}

TEST(CDAudioFileLoading, FormatsAndRefusals)
{
    const std::vector<short> mono = sineFrames(0.1, 22050, 1);
    const std::vector<short> stereo = sineFrames(0.1, 44100, 2);
    const std::vector<short> six = sineFrames(0.1, 44100, 6);
    const std::string sixWav =
        writeSound("six.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 44100, six);
    struct Case
    {
        std::string path;
        // Rows with false stop after this field; the remaining ones are left at zero and the loop
        // skips them.
        bool loads;
        Format format;
        int frequency;
        // Expected size in bytes, two for each 16-bit sample; 0 asks merely for some data.
        size_t size;
    };
    const std::vector<Case> cases = {
        {writeSound("s.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, stereo), true,
         Format::STEREO16, 44100, stereo.size() * 2},
        {writeSound("b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, 22050, mono),
         false},
        {writeSound("b", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, mono), false},
        {writeSound("f", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050, mono), false},
        {sixWav, false},
        {copyFile(sixWav, "six.caf"), false},
        {writeSound("v.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, mono), true,
         Format::MONO16, 22050, mono.size() * 2},
        {writeSound("m.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 22050, mono), true,
         Format::MONO16, 22050, 0},
        {writeSound("b.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, mono), true,
         Format::MONO16, 22050, mono.size() * 2},
        {temporaryPath("missing.wav"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CDDecodedAudio audio;
        ASSERT_EQ(CDLoadAudioData(c.path, audio), c.loads);
        if (!c.loads)
            continue;
        EXPECT_EQ(audio.format, c.format);
        EXPECT_EQ(audio.frequency, c.frequency);
        // MP3 frames pad the start and end, so only its being there is checked.
        if (c.size != 0)
            EXPECT_EQ(audio.data.size(), c.size);
        else
            EXPECT_GT(audio.data.size(), 0u);
    }
}

TEST(CDAudioFileLoading, SizeAboveTheLimitIsRefusedWithOneLine)
{
    const std::string ogg = writeSound("long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050,
                                       sineFrames(0.5, 22050, 1));
    const std::uint64_t limit = KiteAudio::CDDecodedSizeLimit();
    // Half a second of 16-bit mono at 22050 Hz decodes to about 22050 bytes, well over these 1000.
    KiteAudio::CDSetDecodedSizeLimit(1000);
    LogCapture log;
    CDDecodedAudio audio;
    EXPECT_FALSE(CDLoadAudioData(ogg, audio));
    // Put back before the checks, so later tests get the old limit whatever they find.
    KiteAudio::CDSetDecodedSizeLimit(limit);
    // Equal first and last positions mean at most one occurrence; they are also equal when the
    // text is missing, which the next check rules out.
    EXPECT_EQ(log.text().find("above the limit"), log.text().rfind("above the limit"));
    EXPECT_TRUE(log.contains("above the limit"));
}

TEST(CDAudioFileLoading, HeaderClaimingHugeDataLoadsWhatTheFileHolds)
{
    const std::vector<short> mono = sineFrames(0.1, 22050, 1);
    const std::string path =
        writeSound("huge.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, mono);
    {
        // Opening for both reading and writing keeps the contents, and the inner scope closes the
        // file before it is loaded.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        std::string header(44, '\0');
        file.read(&header[0], 44);
        ASSERT_EQ(header.substr(36, 4), "data");
        // Bytes 40 to 43 hold the data chunk's length, just after its tag at 36; all ones claim
        // 4294967295 bytes.
        file.seekp(40);
        file.write("\xff\xff\xff\xff", 4);
    }
    CDDecodedAudio audio;
    ASSERT_TRUE(CDLoadAudioData(path, audio));
    EXPECT_EQ(audio.data.size(), mono.size() * 2);
}

TEST(CDAudioFileLoading, PathResolutionUsesTheResourceRoot)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string previousRoot = files->getDefaultResourceRootPath();
    const std::string root = temporaryPath("audio-root");
    mkdir(root.c_str(), 0755);
    mkdir((root + "/sounds").c_str(), 0755);
    std::ofstream(root + "/sounds/a.wav") << "x";
    files->setDefaultResourceRootPath(root + "/");

    // An absolute path comes back as given, and a relative one gains the root only if the file
    // exists there, as sounds/a.wav does and sounds/b.wav does not.
    EXPECT_EQ(KiteAudio::CDUtilities::fullPathFromRelativePath("/var/x/a.wav"), "/var/x/a.wav");
    EXPECT_EQ(KiteAudio::CDUtilities::fullPathFromRelativePath("sounds/a.wav"),
              root + "/sounds/a.wav");
    EXPECT_EQ(KiteAudio::CDUtilities::fullPathFromRelativePath("sounds/b.wav"), "sounds/b.wav");
    files->setDefaultResourceRootPath(previousRoot);
}

} // namespace
} // namespace kite::test
