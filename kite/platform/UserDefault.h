#pragma once

#include "kite/platform/UserDefaultStore.h"

#include <memory>
#include <string>

namespace kite {

class UserDefaultLegacyFile;

// The engine's small persistent key/value store for settings and progress, kept in
// "user-defaults.xml" in the writable folder. Values an older release left in the caches folder's
// "UserDefault.xml" move into the store the first time their key is read that the store can be
// written; setting a key also drops its old copy. Setters change values in memory: flush writes
// them, and so does destroyInstance, which the Director's reset calls on every orderly end; what a
// flush cannot write yet stays in memory for the next (UserDefaultStore::flush). Main thread only.
class UserDefault
{
public:
    // The store's file in the writable folder.
    static const char* const kFileName;

    // Computes the old file's path on the first call of the process, then makes the store on
    // first use.
    static UserDefault* getInstance();
    // Writes pending changes and forgets the store; the next getInstance makes a new one.
    static void destroyInstance();
    // The old file's path, "<caches folder>/UserDefault.xml".
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0);
    double getDoubleForKey(const char* key, double defaultValue = 0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the store's file when something changed.
    void flush();

    // For tests that point the caches folder elsewhere: the old file's path is computed again by
    // the next getInstance.
    static void resetXMLFilePathForTesting();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault();
    ~UserDefault();

    // `read` turns a stored value, or an old file's text, into the wanted type.
    template <typename T>
    T getValue(const char* key, T defaultValue, T (*read)(const UserDefaultStore::Value&));
    void setValue(const char* key, UserDefaultStore::Value value);

    std::unique_ptr<UserDefaultStore> _store;
    std::unique_ptr<UserDefaultLegacyFile> _legacyFile;
};

} // namespace kite
