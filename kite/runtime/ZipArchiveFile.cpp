#include "kite/runtime/ZipArchiveFile.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace kite {

namespace {

// The checked descriptor minizip reads, and the last read error for its error function.
struct Descriptor
{
    int fd;
    int error = 0;
};

Descriptor& descriptorOf(voidpf stream)
{
    return *static_cast<Descriptor*>(stream);
}

// minizip's "file name" is the descriptor itself: nothing is opened here.
voidpf ZCALLBACK openDescriptor(voidpf, const void* descriptor, int)
{
    return const_cast<void*>(descriptor);
}

uLong ZCALLBACK readDescriptor(voidpf, voidpf stream, void* buffer, uLong size)
{
    Descriptor& file = descriptorOf(stream);
    uLong count = 0;
    while (count < size)
    {
        const ssize_t got = read(file.fd, static_cast<char*>(buffer) + count, size - count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            file.error = errno;
        if (got <= 0)
            break;
        count += uLong(got);
    }
    return count;
}

uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellDescriptor(voidpf, voidpf stream)
{
    const off_t at = lseek(descriptorOf(stream).fd, 0, SEEK_CUR);
    return at < 0 ? ZPOS64_T(-1) : ZPOS64_T(at);
}

long ZCALLBACK seekDescriptor(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR   ? SEEK_CUR
                       : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END
                                                          : SEEK_SET;
    if (offset > ZPOS64_T(INT64_MAX))
        return -1;
    return lseek(descriptorOf(stream).fd, off_t(offset), whence) < 0 ? -1 : 0;
}

int ZCALLBACK closeDescriptor(voidpf, voidpf stream)
{
    Descriptor* file = &descriptorOf(stream);
    close(file->fd);
    delete file;
    return 0;
}

int ZCALLBACK descriptorError(voidpf, voidpf stream)
{
    return descriptorOf(stream).error;
}

} // namespace

unzFile ZipArchiveFile::open(const std::string& path, const char* reader, FileReader::Kind* kind)
{
    // Read in entries: an archive's size is bounded by nothing here, its entries by the inflate
    // limit of whoever reads them.
    const int fd = FileReader::openRegular(path, FileReader::kNoLimit, reader, kind);
    if (fd < 0)
        return nullptr;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openDescriptor;
    functions.zread_file = readDescriptor;
    functions.zwrite_file = writeNothing;
    functions.ztell64_file = tellDescriptor;
    functions.zseek64_file = seekDescriptor;
    functions.zclose_file = closeDescriptor;
    functions.zerror_file = descriptorError;
    // minizip closes what it opened, on a failed open too.
    return unzOpen2_64(new Descriptor{fd}, &functions);
}

} // namespace kite
