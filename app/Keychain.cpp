#include "app/Keychain.h"

#include "app/PlistRecord.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/Log.h"

#include <sys/stat.h>

namespace {

constexpr mode_t kOwnerOnly = 0600;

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
    return PlistRecord::read(file, "Keychain");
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
    kite::FileUtils* files = kite::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath());
    // Read and replaced under the lock, so an item another copy of the game stores meanwhile stays.
    const kite::FileWriteLock lock(path());
    kite::ValueMap items = readItems();
    kite::Value& accounts = items[service];
    if (accounts.getType() != kite::Value::Type::MAP)
        accounts = kite::Value(kite::ValueMap());
    accounts.asValueMap()[account] = kite::Value(password);
    switch (PlistRecord::write(path(), "Keychain", items, kOwnerOnly))
    {
    case PlistRecord::Stored::Written:
        return true;
    case PlistRecord::Stored::HeldForTheRun:
        // The reader's line said why: the item is kept until the game ends, but not stored.
        return false;
    case PlistRecord::Stored::Failed:
        // The writer's line said why.
        break;
    }
    return false;
}
