// Libraries that would open a path themselves (minizip, FFmpeg, FreeType) read the descriptor the
// file reader opened and checked instead: the path is opened once per load, so nothing swapped in
// between a check and a second open can reach them, and what stands there at the next load (a
// FIFO here) is refused with one line, at once.
#include "kite/platform/FileUtils.h"
#include "kite/platform/FontDefinition.h"
#include "kite/platform/linux/DeviceText.h"
#include "kite/platform/linux/MovieStream.h"
#include "kite/runtime/ZipFile.h"
#include "tests/support/FileAccessWatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemFonts.h"
#include "tests/support/TemporaryPath.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

const std::string kClips = KITE_VIDEO_FIXTURES;

void copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream(to, std::ios::binary) << in.rdbuf();
}

void writeZip(const std::string& path)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, "entry.txt", &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    zipWriteInFileInZip(zip, "inside", 6);
    zipCloseFileInZip(zip);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A copy of DejaVu Sans whose family is renamed "KiteXy Sans", made known to fontconfig, so that
// the system-font text finds its face at a path the test owns.
void writeRenamedFont(const std::string& path)
{
    std::ifstream in(test::kDejaVuSans, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto renameAll = [&bytes](const std::string& from, const std::string& to) {
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
            bytes.replace(at, from.size(), to);
    };
    renameAll("DejaVu", "KiteXy");
    // The name table's UTF-16 records.
    renameAll(std::string("\0D\0e\0j\0a\0V\0u", 12), std::string("\0K\0i\0t\0e\0X\0y", 12));
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())));
}

bool renderWithRenamedFont()
{
    FontDefinition definition;
    definition.fontName = "KiteXy Sans";
    definition.fontSize = 12;
    DeviceText::Bitmap bitmap;
    return DeviceText::render("A", definition, 0x33, bitmap);
}

struct LibraryRead
{
    const char* name;
    std::function<void(const std::string& path)> write;
    std::function<bool(const std::string& path)> load;
};

TEST(LibraryReadsTest, ALibraryReadsTheCheckedFileAloneAndAFifoInItsPlaceIsRefusedAtOnce)
{
    const LibraryRead reads[] = {
        {"zip archive", writeZip,
         [](const std::string& path) {
             ZipFile* zip = ZipFile::createWithFile(path);
             ssize_t size = 0;
             unsigned char* bytes = zip ? zip->getFileData("entry.txt", &size) : nullptr;
             std::free(bytes);
             delete zip;
             return bytes != nullptr && size == 6;
         }},
        {"zip entry", writeZip,
         [](const std::string& path) {
             ssize_t size = 0;
             unsigned char* bytes =
                 FileUtils::getInstance()->getFileDataFromZip(path, "entry.txt", &size);
             std::free(bytes);
             return bytes != nullptr && size == 6;
         }},
        {"movie", [](const std::string& path) { copyFile(kClips + "a.webm", path); },
         [](const std::string& path) { return MovieStream::openFile(path, 4096) != nullptr; }},
        {"system font", writeRenamedFont,
         [](const std::string&) { return renderWithRenamedFont(); }},
    };
    for (const LibraryRead& read : reads)
    {
        SCOPED_TRACE(read.name);
        const std::string path = test::temporaryPath(std::string("library-read-") + read.name);
        read.write(path);
        {
            test::FileAccessWatch watch(path);
            ASSERT_TRUE(watch.isWatching());
            EXPECT_TRUE(read.load(path));
            EXPECT_EQ(watch.opens(), 1) << "the library opened the path itself";
        }

        const std::string fifo = path + ".fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        ASSERT_EQ(std::rename(fifo.c_str(), path.c_str()), 0);
        test::LogCapture log;
        EXPECT_FALSE(read.load(path));
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(path + " refused: a FIFO, not a regular file"), std::string::npos)
            << text;
        unlink(path.c_str());
    }
    // The renamed face is no longer there: later tests match among the system's faces alone.
    FcConfigAppFontClear(nullptr);
}

// FFmpeg's own lines would go to standard error beside the engine's one line.
TEST(LibraryReadsTest, AFileThatIsNoMovieIsToldInTheEnginesOneLineAlone)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } broken[] = {
        {"empty", ""},
        {"garbage", std::string("\x1a\x45\xdf\xa3 not a movie", 16) + std::string(3000, '\x9c')},
    };
    for (const auto& [name, bytes] : broken)
    {
        const std::string path =
            test::writeTemporaryFile(std::string("no-movie-") + name + ".webm", bytes);
        test::LogCapture log;
        testing::internal::CaptureStderr();
        EXPECT_EQ(MovieStream::openFile(path, 4096), nullptr) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
        EXPECT_EQ(log.count("Video: cannot open " + path + ": "), 1) << name << log.text();
    }
}

} // namespace
} // namespace kite
