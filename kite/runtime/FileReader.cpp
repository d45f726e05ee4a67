#include "kite/runtime/FileReader.h"

#include "kite/runtime/FileKindText.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

void refuseSize(const std::string& path, const char* reader, uint64_t limit, uint64_t size = 0)
{
    if (size == 0)
        log("%s: %s refused: it grew past the limit of %llu bytes while read", reader, path.c_str(),
            static_cast<unsigned long long>(limit));
    else
        log("%s: %s refused: %llu bytes, above the limit of %llu", reader, path.c_str(),
            static_cast<unsigned long long>(size), static_cast<unsigned long long>(limit));
}

// Opens without blocking and checks what was opened; -1 unless a regular file within the limit.
int openChecked(const std::string& path, uint64_t limit, const char* reader, FileReader::Kind* kind,
                uint64_t* size)
{
    *kind = FileReader::Kind::Refused;
    *size = 0;
    if (path.empty())
    {
        *kind = FileReader::Kind::Missing;
        return -1;
    }
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            *kind = FileReader::Kind::Missing;
        else
            log("%s: %s refused: %s", reader, path.c_str(), std::strerror(errno));
        return -1;
    }
    struct stat status = {};
    if (fstat(fd, &status) != 0)
    {
        log("%s: %s refused: %s", reader, path.c_str(), std::strerror(errno));
        close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode))
    {
        log("%s: %s refused: %s, not a regular file", reader, path.c_str(),
            fileKindText(status.st_mode));
        close(fd);
        return -1;
    }
    if (uint64_t(status.st_size) > limit)
    {
        refuseSize(path, reader, limit, uint64_t(status.st_size));
        close(fd);
        return -1;
    }
    // A regular file never blocks; the flag is dropped for readers that hand it on.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *kind = FileReader::Kind::Regular;
    *size = uint64_t(status.st_size);
    return fd;
}

} // namespace

FileReader::Kind FileReader::probe(const std::string& path, uint64_t limit, const char* reader)
{
    Kind kind;
    uint64_t size;
    const int fd = openChecked(path, limit, reader, &kind, &size);
    if (fd >= 0)
        close(fd);
    return kind;
}

int FileReader::openRegular(const std::string& path, uint64_t limit, const char* reader, Kind* kind)
{
    Kind found;
    uint64_t size;
    const int fd = openChecked(path, limit, reader, &found, &size);
    if (kind)
        *kind = found;
    return fd;
}

unsigned char* FileReader::readBlock(const std::string& path, uint64_t limit, const char* reader,
                                     bool terminator, size_t* size, Kind* kind)
{
    *size = 0;
    Kind found;
    uint64_t stated;
    const int fd = openChecked(path, limit, reader, &found, &stated);
    if (kind)
        *kind = found;
    if (fd < 0)
        return nullptr;
    // The stated size is where reading starts, not where it stops: files of the system state 0,
    // and a file may grow while it is read. The limit holds either way: the block grows to one
    // byte past it at most, which tells a file that went over. Without a limit that byte would
    // wrap the block's size to nothing.
    const uint64_t ceiling = limit < uint64_t(SIZE_MAX) - 1 ? limit + 1 : uint64_t(SIZE_MAX) - 1;
    size_t capacity = size_t(stated) + 1;
    auto* buffer = static_cast<unsigned char*>(std::malloc(capacity + 1));
    size_t count = 0;
    bool over = false;
    int readError = 0;
    while (buffer)
    {
        if (count == capacity)
        {
            if (count > limit)
            {
                over = true;
                break;
            }
            capacity = size_t(std::min<uint64_t>(uint64_t(capacity) * 2, ceiling));
            auto* grown = static_cast<unsigned char*>(std::realloc(buffer, capacity + 1));
            if (!grown)
            {
                std::free(buffer);
                buffer = nullptr;
                break;
            }
            buffer = grown;
        }
        const ssize_t got = read(fd, buffer + count, capacity - count);
        if (got < 0 && errno == EINTR)
            continue;
        readError = got < 0 ? errno : 0;
        if (got <= 0)
            break;
        count += size_t(got);
    }
    close(fd);
    if (over)
        refuseSize(path, reader, limit);
    else if (readError)
        log("%s: %s refused: %s", reader, path.c_str(), std::strerror(readError));
    if (!buffer || over || readError || count == 0)
    {
        if ((over || readError) && kind)
            *kind = Kind::Refused;
        std::free(buffer);
        return nullptr;
    }
    if (terminator)
        buffer[count] = '\0';
    *size = count;
    return buffer;
}

const char* FileReader::whyNoBytes(Kind kind)
{
    switch (kind)
    {
    case Kind::Missing:
        return "no such file";
    case Kind::Regular:
        return "it is empty";
    case Kind::Refused:
        break;
    }
    return nullptr;
}

void FileReader::logWhyNoBytes(Kind kind, const char* format, ...)
{
    const char* why = whyNoBytes(kind);
    if (!why)
        return;
    // The reason joins the format itself, not its arguments, so the line is formatted and cut at
    // the log's bound exactly as one call with ": %s" would be; no reason holds a '%'.
    const std::string withReason = std::string(format) + ": " + why;
    va_list args;
    va_start(args, format);
    logWithArgs(withReason.c_str(), args);
    va_end(args);
}

FileReader::Kind FileReader::readText(const std::string& path, uint64_t limit, const char* reader,
                                      std::string* text)
{
    text->clear();
    Kind kind;
    size_t size = 0;
    unsigned char* bytes = readBlock(path, limit, reader, false, &size, &kind);
    if (bytes)
        text->assign(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return kind;
}

} // namespace kite
