/*
 * Serves typed settings from one shared object that draws on two sources, the current store and an
 * older XML file. A read asks the old file first: text found there is converted, put into the
 * store and flushed, and its element is dropped once that flush succeeds. A write drops the old
 * element, then changes the store in memory. getInstance settles the old file's path before the
 * constructor takes it.
 */
#include "kite/platform/UserDefault.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/UserDefaultLegacyFile.h"
#include "kite/runtime/Log.h"

namespace kite {
namespace {

UserDefault* sharedUserDefault = nullptr;
std::string legacyPath;
bool legacyPathInitialised = false;

void initialiseLegacyPath()
{
    if (legacyPathInitialised)
        return;
    std::string caches = FileUtils::getInstance()->getCachesPath();
    // Both "/data/caches" and "/data/caches/" give "/data/caches/UserDefault.xml".
    if (!caches.empty() && caches.back() == '/')
        caches.pop_back();
    legacyPath = caches + "/UserDefault.xml";
    legacyPathInitialised = true;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    initialiseLegacyPath();
    if (!sharedUserDefault)
        sharedUserDefault = new UserDefault();
    return sharedUserDefault;
}

void UserDefault::destroyInstance()
{
    // The destructor writes nothing, so pending changes have to be flushed before the delete.
    if (sharedUserDefault)
        sharedUserDefault->_store->flush(FileWriteLock::Patience::Full);
    delete sharedUserDefault;
    sharedUserDefault = nullptr;
}

const std::string& UserDefault::getXMLFilePath()
{
    return legacyPath;
}

bool UserDefault::isXMLFileExist()
{
    return UserDefaultLegacyFile::exists(legacyPath);
}

void UserDefault::resetXMLFilePathForTesting()
{
    // An instance that already exists keeps the path it was built with; it has to be destroyed as
    // well before a new path takes effect.
    legacyPathInitialised = false;
    legacyPath.clear();
}

const char* const UserDefault::kFileName = "user-defaults.xml";

UserDefault::UserDefault()
    : _store(
        std::make_unique<UserDefaultStore>(FileUtils::getInstance()->getWritablePath() + kFileName))
    , _legacyFile(std::make_unique<UserDefaultLegacyFile>(legacyPath))
{
}

UserDefault::~UserDefault() = default;

// T also becomes the stored type of a key that moves over: old text "12" read through
// getIntegerForKey is stored as the int 12.
template <typename T>
T UserDefault::getValue(const char* key, T defaultValue, T (*read)(const UserDefaultStore::Value&))
{
    if (!key)
    {
        log("UserDefault: a null key reads as its default");
        return defaultValue;
    }
    const UserDefaultLegacyFile::Lookup lookup = _legacyFile->find(key);
    if (lookup.hasText)
    {
        const T value = read(lookup.text);
        // Stored and written before the old copy goes, so a crash in between loses nothing. While
        // the store cannot be written (another copy holds its lock, or its file is refused), the
        // old copy stays, and the key moves over at a later read.
        _store->set(key, value);
        if (_store->flush())
            _legacyFile->remove(key);
        return value;
    }
    // An element without content holds no value, so it is dropped and the store or the default
    // answers.
    if (lookup.found)
        _legacyFile->remove(key);
    const UserDefaultStore::Value* stored = _store->find(key);
    return stored ? read(*stored) : defaultValue;
}

void UserDefault::setValue(const char* key, UserDefaultStore::Value value)
{
    if (!key)
    {
        log("UserDefault: a value cannot be stored under a null key");
        return;
    }
    // getValue prefers the old file, so an element left there would hide the new value and then
    // overwrite it in the store.
    if (_legacyFile->find(key).found)
        _legacyFile->remove(key);
    _store->set(key, std::move(value));
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    return getValue(key, defaultValue, &UserDefaultStore::toBool);
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    return getValue(key, defaultValue, &UserDefaultStore::toInt);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    return getValue(key, defaultValue, &UserDefaultStore::toFloat);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    return getValue(key, defaultValue, &UserDefaultStore::toDouble);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    return getValue(key, defaultValue, &UserDefaultStore::toString);
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    // The argument's type picks the alternative of Value, and with it the type name written to the
    // file.
    setValue(key, value);
}
void UserDefault::setIntegerForKey(const char* key, int value)
{
    setValue(key, value);
}
void UserDefault::setFloatForKey(const char* key, float value)
{
    setValue(key, value);
}
void UserDefault::setDoubleForKey(const char* key, double value)
{
    setValue(key, value);
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    setValue(key, value);
}

void UserDefault::flush()
{
    _store->flush();
}

} // namespace kite
