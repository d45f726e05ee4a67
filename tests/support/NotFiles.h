#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace kite::test {

// What may stand where a file should, each made at a path by its maker, with the part of the
// reader's refusal that names it.
struct NotAFile
{
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* refusal;
};

inline const std::vector<NotAFile>& notFiles()
{
    static const std::vector<NotAFile> kinds = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "a FIFO, not a regular file"},
        {"a link to /dev/zero",
         [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         "a device, not a regular file"},
        {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
         "a folder, not a regular file"},
        // Sparse: it takes no room on the disk.
        {"a 2 GiB file",
         [](const std::string& path) {
             const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(ftruncate(fd, off_t(2) << 30), 0);
             close(fd);
         },
         "2147483648 bytes, above the limit of"},
    };
    return kinds;
}

} // namespace kite::test
