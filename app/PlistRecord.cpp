#include "app/PlistRecord.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"

#include <map>
#include <mutex>

namespace {

std::mutex s_heldMutex;
// By path: the records whose file was refused this run. A few paths at most.
std::map<std::string, kite::ValueMap> s_held;

// The map held for the path since its refusal, or null; a path the reader refuses now (logged)
// starts to be held, empty.
kite::ValueMap* heldRecord(const std::string& path, const char* reader)
{
    std::lock_guard<std::mutex> lock(s_heldMutex);
    const auto held = s_held.find(path);
    if (held != s_held.end())
        return &held->second;
    if (kite::FileReader::probe(path, kite::FileReader::kRecordLimit, reader)
        != kite::FileReader::Kind::Refused)
        return nullptr;
    return &s_held[path];
}

} // namespace

kite::ValueMap PlistRecord::read(const std::string& path, const char* reader)
{
    if (const kite::ValueMap* held = heldRecord(path, reader))
        return *held;
    // Parsed by the platform, which names the file when it is no property list.
    return kite::FileUtils::getInstance()->getValueMapFromFile(path);
}

PlistRecord::Stored PlistRecord::write(const std::string& path, const char* reader,
                                       const kite::ValueMap& map, mode_t mode)
{
    if (kite::ValueMap* held = heldRecord(path, reader))
    {
        *held = map;
        return Stored::HeldForTheRun;
    }
    return kite::FileUtils::getInstance()->writeToFile(map, path, mode,
                                                       kite::FileReader::kRecordLimit, reader)
               ? Stored::Written
               : Stored::Failed;
}
