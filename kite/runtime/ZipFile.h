#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

struct unz_file_info64_s;

namespace kite {

// Read-only access to a zip archive, indexed by entry name. Not reference counted: the creator
// deletes it. An archive made from a buffer reads that buffer in place, so the caller keeps it
// alive and unchanged until the ZipFile is deleted.
class ZipFile
{
public:
    static ZipFile* createWithBuffer(const void* buffer, unsigned long size);
    // Opens an archive on disk; the path is used as given.
    static ZipFile* createWithFile(const std::string& zipPath);

    ZipFile();
    virtual ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    bool initWithBuffer(const void* buffer, unsigned long size);
    bool initWithFile(const std::string& zipPath);

    // Rebuilds the index with the entries whose names start with the filter (all when empty).
    // False only when no archive is open.
    bool setFilter(const std::string& filter);

    // A new malloc'd block with the whole entry, or null with size 0 when the entry is not in the
    // index, is larger than the inflate limit, reads short or fails its CRC check.
    unsigned char* getFileData(const std::string& fileName, ssize_t* size);

    // Walk the entry names in archive order; the empty string when there is no further entry.
    std::string getFirstFilename();
    std::string getNextFilename();

    // The current entry's name and information record; returns minizip's status.
    int getCurrentFileInfo(std::string* fileName, unz_file_info64_s* info);

private:
    struct Record;
    std::unique_ptr<Record> _data;
};

} // namespace kite
