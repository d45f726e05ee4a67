#include "app/Keychain.h"

#include "app/PlistRecord.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/Log.h"

#include <sys/stat.h>

namespace {

constexpr mode_t kOwnerOnly = 0600;

// Items stored while another copy of the game held the keychain's lock past the wait, by service
// and account: they read back at once, and are written with the next item or at the exit.
kite::ValueMap s_unwritten;
// A line has said that the lock holds items back, since the last write.
bool s_waitingForLock = false;

void mergeItems(const kite::ValueMap& items, kite::ValueMap* into)
{
    for (const auto& [service, accounts] : items)
    {
        kite::Value& held = (*into)[service];
        if (held.getType() != kite::Value::Type::MAP)
            held = kite::Value(kite::ValueMap());
        for (const auto& [account, password] : accounts.asValueMap())
            held.asValueMap()[account] = password;
    }
}

kite::ValueMap readItems()
{
    const std::string file = Keychain::path();
    struct stat status;
    // Only a regular file is tightened: a link to a device must not change the device.
    if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0)
    {
        kite::log("Keychain: %s was readable by others: tightened to owner only", file.c_str());
        chmod(file.c_str(), kOwnerOnly);
    }
    kite::ValueMap items = PlistRecord::read(file, "Keychain");
    mergeItems(s_unwritten, &items);
    return items;
}

// Writes the file's items with the unwritten ones over them; true once the file holds them.
bool writeUnwritten(kite::FileWriteLock::Patience patience)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath());
    // Read and replaced under the lock, so an item another copy of the game stores meanwhile stays.
    const kite::FileWriteLock lock(Keychain::path(), patience);
    if (lock.isBusy())
    {
        if (patience == kite::FileWriteLock::Patience::Full)
            kite::log("Keychain: another copy of the game still holds %s.lock at the exit: %zu "
                      "services' items are lost",
                      Keychain::path().c_str(), s_unwritten.size());
        else if (!s_waitingForLock)
            kite::log("Keychain: another copy of the game holds %s.lock; the item is kept and "
                      "written with the next one or at the exit",
                      Keychain::path().c_str());
        s_waitingForLock = true;
        return false;
    }
    s_waitingForLock = false;
    switch (PlistRecord::write(Keychain::path(), "Keychain", readItems(), kOwnerOnly))
    {
    case PlistRecord::Stored::Written:
        s_unwritten.clear();
        return true;
    case PlistRecord::Stored::HeldForTheRun:
        // The reader's line said why: the record holds the items until the game ends, but the
        // file does not.
        s_unwritten.clear();
        return false;
    case PlistRecord::Stored::Failed:
        // The writer's line said why; the items wait for the next write.
        break;
    }
    return false;
}

} // namespace

std::string Keychain::path()
{
    return kite::FileUtils::getInstance()->getWritablePath() + "keychain.plist";
}

std::string Keychain::readPassword(const std::string& service, const std::string& account)
{
    const kite::ValueMap items = readItems();
    const auto accounts = items.find(service);
    if (accounts == items.end() || accounts->second.getType() != kite::Value::Type::MAP)
        return std::string();
    const kite::ValueMap& byAccount = accounts->second.asValueMap();
    const auto password = byAccount.find(account);
    if (password == byAccount.end() || password->second.getType() != kite::Value::Type::STRING)
        return std::string();
    return password->second.asString();
}

bool Keychain::storePassword(const std::string& service, const std::string& account,
                             const std::string& password)
{
    mergeItems({{service, kite::Value(kite::ValueMap{{account, kite::Value(password)}})}},
               &s_unwritten);
    return writeUnwritten(kite::FileWriteLock::Patience::Bounded);
}

void Keychain::writeHeldItems()
{
    if (!s_unwritten.empty())
        writeUnwritten(kite::FileWriteLock::Patience::Full);
}
