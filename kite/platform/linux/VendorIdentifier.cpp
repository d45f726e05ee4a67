#include "kite/platform/linux/VendorIdentifier.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <cstdio>
#include <random>

namespace {

const char* const kIdentifierFile = "vendor-identifier";
constexpr size_t kUUIDLength = 36;
// It follows the player from game to game: readable by them alone.
constexpr mode_t kIdentifierMode = 0600;

bool isDashPosition(size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

bool VendorIdentifier::isUUID(const std::string& text)
{
    if (text.length() != kUUIDLength)
        return false;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const char c = text[i];
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (isDashPosition(i) ? c != '-' : !hexDigit)
            return false;
    }
    return true;
}

std::string VendorIdentifier::makeRandomUUID()
{
    std::random_device random;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random() & 0xff);
    // Version 4 (random), variant 1.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    char text[kUUIDLength + 1];
    std::snprintf(text, sizeof(text),
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string VendorIdentifier::kept(const std::string& path, bool* refused)
{
    // Read past the file utilities' cache of names: another copy of the game may have just made it.
    std::string text;
    *refused =
        kite::FileReader::readText(path, kite::FileReader::kRecordLimit, "VendorIdentifier", &text)
        == kite::FileReader::Kind::Refused;
    // A UUID and its line end are all it holds; a longer file is no identifier.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return isUUID(text) ? text : std::string();
}

std::string VendorIdentifier::get()
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    const std::string path = folder + kIdentifierFile;
    bool refused = false;
    std::string identifier = kept(path, &refused);
    // What stands there in its place is left alone: no identifier this run.
    if (!identifier.empty() || refused)
        return identifier;

    // The writable folder may not exist yet on a first run.
    files->createDirectory(folder);
    // Two copies of the game starting at once keep one identifier: the second reads the first's.
    const kite::FileWriteLock lock(path);
    if (lock.isBusy())
    {
        // Another copy is making it, or was stopped doing so: this run knows none, and the next
        // call reads the other's.
        kite::log("VendorIdentifier: another copy of the game holds %s.lock; no identifier yet",
                  path.c_str());
        return std::string();
    }
    identifier = kept(path, &refused);
    if (!identifier.empty() || refused)
        return identifier;
    const std::string fresh = makeRandomUUID();
    const std::string line = fresh + "\n";
    if (!kite::FileUtils::writeFileAtomically(path, line.data(), line.size(),
                                              kite::FileReader::kRecordLimit, "VendorIdentifier",
                                              kIdentifierMode))
        return std::string();
    return fresh;
}
