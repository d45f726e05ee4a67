/*
 * Computes an MD5 on the feeding thread at first, then through a queue of blocks emptied by one
 * hashing thread. The OpenSSL context has one user at a time: the feeder touches it only while no
 * thread runs, so reset(), hex() and the destructor call stopThread() first. While the thread
 * runs, the mutex guards the queue, the spare blocks, the byte count and the ending flag.
 */
#include "kite/network/FileDigest.h"

#include "kite/runtime/FileReader.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <unistd.h>

namespace kite::extension {

struct FileDigest::Context
{
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

FileDigest::FileDigest()
    : _context(std::make_unique<Context>())
{
    reset();
}

FileDigest::~FileDigest()
{
    stopThread();
}

void FileDigest::reset()
{
    stopThread();
    _fedInline = 0;
    EVP_DigestInit_ex(_context->md, EVP_md5(), nullptr);
}

void FileDigest::update(const void* bytes, size_t size)
{
    if (size == 0)
        return;
    // A total of exactly 4 MiB is still hashed here. Once the thread runs, even a small piece must
    // queue, or it would be hashed ahead of earlier bytes.
    if (!_thread.joinable() && _fedInline + size <= kHashedInline)
    {
        EVP_DigestUpdate(_context->md, bytes, size);
        _fedInline += size;
        return;
    }
    if (!_thread.joinable())
    {
        // Still true if hex() ended an earlier thread; no thread runs yet, so no lock is needed.
        _ending = false;
        _thread = std::thread([this] { hashOnThread(); });
    }
    const auto* first = static_cast<const unsigned char*>(bytes);
    while (size > 0)
    {
        // With 900,000 bytes in the block, a piece of 200,000 gives 148,576 to fill it and leaves
        // 51,424 for the next.
        const size_t taken = std::min(size, kBlockSize - _filling.size());
        _filling.insert(_filling.end(), first, first + taken);
        first += taken;
        size -= taken;
        if (_filling.size() == kBlockSize)
            handOver();
    }
}

void FileDigest::handOver()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [this] { return _waitingBytes < kMaxWaiting; });
    _waitingBytes += _filling.size();
    _waiting.push_back(std::move(_filling));
    _filling.clear();
    if (!_spare.empty())
    {
        _filling = std::move(_spare.back());
        _spare.pop_back();
        _filling.clear();
    }
    _filling.reserve(kBlockSize);
    _changed.notify_all();
}

void FileDigest::hashOnThread()
{
    std::unique_lock<std::mutex> lock(_mutex);
    while (true)
    {
        _changed.wait(lock, [this] { return !_waiting.empty() || _ending; });
        // The queue is looked at before the flag, so ending never drops a waiting block.
        if (_waiting.empty())
            return;
        std::vector<unsigned char> block = std::move(_waiting.front());
        _waiting.pop_front();
        // Hashing runs unlocked so that the feeder can queue meanwhile; the block still counts as
        // waiting until it is hashed.
        lock.unlock();
        EVP_DigestUpdate(_context->md, block.data(), block.size());
        lock.lock();
        _waitingBytes -= block.size();
        _spare.push_back(std::move(block));
        _changed.notify_all();
    }
}

void FileDigest::stopThread()
{
    if (!_thread.joinable())
        return;
    // The partly filled block must be queued before the flag is set, or the thread could end
    // without it.
    if (!_filling.empty())
        handOver();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _ending = true;
    }
    _changed.notify_all();
    _thread.join();
}

bool FileDigest::updateFromFile(const std::string& path)
{
    const int descriptor = FileReader::openRegular(path, FileReader::kNoLimit, "FileDigest");
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
    if (file == nullptr)
    {
        // After a successful fdopen, fclose closes the descriptor too; only a failed one leaves it
        // to be closed here.
        if (descriptor >= 0)
            close(descriptor);
        return false;
    }
    std::vector<char> block(1 << 16);
    size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), file)) > 0)
        update(block.data(), read);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

std::string FileDigest::hex()
{
    stopThread();
    // Finishing consumes the context, so a copy is finished and the running one goes on.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX_copy_ex(copy, _context->md);
    EVP_DigestFinal_ex(copy, value, &length);
    EVP_MD_CTX_free(copy);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half comes first: 0x3f gives "3", then "f".
        text += digits[value[i] >> 4];
        text += digits[value[i] & 15];
    }
    return text;
}

bool FileDigest::matches(const std::string& actual, const std::string& expected)
{
    return !actual.empty() && actual.size() == expected.size()
           && strncasecmp(actual.c_str(), expected.c_str(), actual.size()) == 0;
}

std::string FileDigest::ofFile(const std::string& path)
{
    FileDigest digest;
    return digest.updateFromFile(path) ? digest.hex() : std::string();
}

} // namespace kite::extension
