/*
 * Reads zip archives through minizip, either from a file on disk or from a buffer in memory served
 * by the callbacks below. Opening an archive runs setFilter, which walks the directory once and
 * records where each matching entry lies and how large it is; getFileData then jumps straight to
 * that position and inflates the entry into a new block. The name walk and getCurrentFileInfo use
 * minizip's own current entry instead of the index. Since setFilter and getFileData move that same
 * entry, a walk starts with getFirstFilename and must not be mixed with them.
 */
#include "kite/runtime/ZipFile.h"

#include "kite/runtime/Log.h"
#include "kite/runtime/ZipArchiveFile.h"
#include "kite/runtime/ZipUtils.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace kite {

namespace {

// minizip file callbacks over a buffer held in memory; the buffer is read in place.
struct MemoryStream
{
    const unsigned char* data = nullptr;
    ZPOS64_T size = 0;
    // Stays between 0 and size: memorySeek refuses to leave that range and memoryRead advances by
    // no more than what is left, so size - position cannot wrap around.
    ZPOS64_T position = 0;
};

voidpf ZCALLBACK memoryOpen(voidpf opaque, const void*, int)
{
    auto* stream = static_cast<MemoryStream*>(opaque);
    stream->position = 0;
    return stream;
}

uLong ZCALLBACK memoryRead(voidpf, voidpf handle, void* buffer, uLong size)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    // A read past the end is cut short, not refused: with size 100 and position 90, a request for
    // 30 copies 10 bytes and returns 10.
    const ZPOS64_T count = std::min<ZPOS64_T>(size, stream->size - stream->position);
    memcpy(buffer, stream->data + stream->position, size_t(count));
    stream->position += count;
    return uLong(count);
}

uLong ZCALLBACK memoryWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf handle)
{
    return static_cast<MemoryStream*>(handle)->position;
}

long ZCALLBACK memorySeek(voidpf, voidpf handle, ZPOS64_T offset, int origin)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
    {
        base = stream->position;
    }
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
    {
        base = stream->size;
    }
    // Both tests subtract rather than add, so a huge offset cannot overflow. With size 100 and
    // position 40, a relative offset of 60 lands on 100, the end, and is allowed; 61 fails because
    // 40 > 39. From the end only offset 0 passes.
    if (offset > stream->size || base > stream->size - offset)
    {
        return -1;
    }
    stream->position = base + offset;
    return 0;
}

int ZCALLBACK memoryClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK memoryError(voidpf, voidpf)
{
    return 0;
}

unzFile unzOpenBuffer(MemoryStream* stream)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = memoryOpen;
    functions.zread_file = memoryRead;
    functions.zwrite_file = memoryWrite;
    functions.ztell64_file = memoryTell;
    functions.zseek64_file = memorySeek;
    functions.zclose_file = memoryClose;
    functions.zerror_file = memoryError;
    functions.opaque = stream;
    return unzOpen2_64(stream, &functions);
}

// The current entry's information and its whole name (asked for its length first, so long names
// are never cut).
int currentEntry(unzFile file, std::string* name, unz_file_info64* info)
{
    int status = unzGetCurrentFileInfo64(file, info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (status != UNZ_OK)
    {
        name->clear();
        return status;
    }
    // The buffer is exactly as long as the name, so minizip adds no terminator and the string
    // needs no trimming.
    name->assign(info->size_filename, '\0');
    status = unzGetCurrentFileInfo64(file, info, name->data(), uLong(name->size()), nullptr, 0,
                                     nullptr, 0);
    if (status != UNZ_OK)
    {
        name->clear();
    }
    return status;
}

int unzGoToFirstFileWithInfo(unzFile file, std::string* name, unz_file_info64* info)
{
    const int status = unzGoToFirstFile(file);
    return status == UNZ_OK ? currentEntry(file, name, info) : status;
}

int unzGoToNextFileWithInfo(unzFile file, std::string* name, unz_file_info64* info)
{
    const int status = unzGoToNextFile(file);
    return status == UNZ_OK ? currentEntry(file, name, info) : status;
}

struct EntryInfo
{
    unz64_file_pos position;
    ZPOS64_T uncompressedSize;
};

} // namespace

// Held on the heap so that the address of memory, which minizip keeps, stays put while the archive
// is open.
struct ZipFile::Record
{
    unzFile archive = nullptr;
    MemoryStream memory;
    std::unordered_map<std::string, EntryInfo> fileList;
};

ZipFile* ZipFile::createWithBuffer(const void* buffer, unsigned long size)
{
    auto* zip = new ZipFile();
    if (!zip->initWithBuffer(buffer, size))
    {
        delete zip;
        return nullptr;
    }
    return zip;
}

ZipFile* ZipFile::createWithFile(const std::string& zipPath)
{
    auto* zip = new ZipFile();
    if (!zip->initWithFile(zipPath))
    {
        delete zip;
        return nullptr;
    }
    return zip;
}

ZipFile::ZipFile()
    : _data(std::make_unique<Record>())
{
}

ZipFile::~ZipFile()
{
    if (_data->archive)
    {
        unzClose(_data->archive);
    }
}

bool ZipFile::initWithBuffer(const void* buffer, unsigned long size)
{
    // An object opens one archive in its life: once archive is set a further call is refused, so
    // the handle is not overwritten and leaked.
    if (!buffer || size == 0 || _data->archive)
    {
        return false;
    }
    _data->memory.data = static_cast<const unsigned char*>(buffer);
    _data->memory.size = size;
    _data->archive = unzOpenBuffer(&_data->memory);
    return _data->archive && setFilter("");
}

bool ZipFile::initWithFile(const std::string& zipPath)
{
    if (zipPath.empty() || _data->archive)
    {
        return false;
    }
    _data->archive = ZipArchiveFile::open(zipPath, "ZipFile", nullptr);
    return _data->archive && setFilter("");
}

bool ZipFile::setFilter(const std::string& filter)
{
    if (!_data->archive)
    {
        return false;
    }
    _data->fileList.clear();
    std::string name;
    unz_file_info64 info;
    // Any status other than UNZ_OK ends the walk, the end of the list included; entries gathered
    // until then stay in the index.
    for (int status = unzGoToFirstFileWithInfo(_data->archive, &name, &info); status == UNZ_OK;
         status = unzGoToNextFileWithInfo(_data->archive, &name, &info))
    {
        unz64_file_pos position;
        if (unzGetFilePos64(_data->archive, &position) == UNZ_OK
            && name.compare(0, filter.size(), filter) == 0)
        {
            // A name that occurs twice keeps the later entry. With the filter "img/", "img/a.png"
            // is stored and "im" is not, as compare treats the shorter name as different.
            _data->fileList[name] = EntryInfo{position, info.uncompressed_size};
        }
    }
    return true;
}

unsigned char* ZipFile::getFileData(const std::string& fileName, ssize_t* size)
{
    if (size)
    {
        *size = 0;
    }
    if (!_data->archive || fileName.empty())
    {
        return nullptr;
    }
    const auto found = _data->fileList.find(fileName);
    if (found == _data->fileList.end())
    {
        return nullptr;
    }
    const EntryInfo& entry = found->second;
    if (entry.uncompressedSize > ZipUtils::getInflateLimit())
    {
        log("ZipFile: entry %s of %llu bytes is larger than the inflate limit", fileName.c_str(),
            static_cast<unsigned long long>(entry.uncompressedSize));
        return nullptr;
    }
    if (unzGoToFilePos64(_data->archive, &entry.position) != UNZ_OK
        || unzOpenCurrentFile(_data->archive) != UNZ_OK)
    {
        return nullptr;
    }

    const size_t total = size_t(entry.uncompressedSize);
    // An empty entry still gets a one-byte block, so a non-null result with size 0 means an empty
    // entry and null means failure.
    auto* block = static_cast<unsigned char*>(malloc(std::max<size_t>(total, 1)));
    size_t received = 0;
    while (block && received < total)
    {
        // unzReadCurrentFile returns its count as an int, so one request stays within INT_MAX and
        // larger entries take several turns.
        const unsigned chunk = unsigned(std::min<size_t>(total - received, INT_MAX));
        const int count = unzReadCurrentFile(_data->archive, block + received, chunk);
        // Zero is an early end and a negative count an error; either leaves received short of
        // total, which is rejected after closing.
        if (count <= 0)
        {
            break;
        }
        received += size_t(count);
    }
    // Closing checks the CRC once the whole entry has been read.
    const int closeStatus = unzCloseCurrentFile(_data->archive);
    if (!block || received != total || closeStatus != UNZ_OK)
    {
        log("ZipFile: entry %s could not be read (%zu of %zu bytes, status %d)", fileName.c_str(),
            received, total, closeStatus);
        free(block);
        return nullptr;
    }
    if (size)
    {
        *size = ssize_t(total);
    }
    return block;
}

// Walks the archive itself, not the index: names that the filter left out are returned as well.
std::string ZipFile::getFirstFilename()
{
    std::string name;
    unz_file_info64 info;
    if (!_data->archive || unzGoToFirstFileWithInfo(_data->archive, &name, &info) != UNZ_OK)
    {
        return std::string();
    }
    return name;
}

std::string ZipFile::getNextFilename()
{
    std::string name;
    unz_file_info64 info;
    if (!_data->archive || unzGoToNextFileWithInfo(_data->archive, &name, &info) != UNZ_OK)
    {
        return std::string();
    }
    return name;
}

int ZipFile::getCurrentFileInfo(std::string* fileName, unz_file_info64_s* info)
{
    if (!_data->archive)
    {
        fileName->clear();
        return UNZ_PARAMERROR;
    }
    return currentEntry(_data->archive, fileName, info);
}

} // namespace kite
