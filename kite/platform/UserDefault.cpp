#include "kite/platform/UserDefault.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace kite {
namespace {

UserDefault* sharedUserDefault = nullptr;
std::string legacyPath;
bool legacyPathInitialised = false;

// One reading of the old file: the document stays alive as long as the element found in it.
struct LegacyLookup
{
    tinyxml2::XMLDocument document{true, tinyxml2::PRESERVE_WHITESPACE};
    tinyxml2::XMLElement* element = nullptr;
};

// Finds the old file's element of `key`, reading the file anew. A file whose root has no element
// left is deleted: every value in it has moved.
void findLegacyElement(const char* key, LegacyLookup& lookup)
{
    if (!key || !UserDefault::isXMLFileExist())
        return;
    const std::string text = FileUtils::getInstance()->getStringFromFile(legacyPath);
    if (text.empty())
    {
        log("can not read xml file");
        return;
    }
    lookup.document.Parse(text.data(), text.size());
    tinyxml2::XMLElement* root = lookup.document.RootElement();
    if (!root)
    {
        log("read root node error");
        return;
    }
    if (!root->FirstChildElement())
    {
        std::remove(legacyPath.c_str());
        return;
    }
    for (tinyxml2::XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (strcmp(child->Name(), key) == 0)
        {
            lookup.element = child;
            return;
        }
    }
}

// Removes the found element and writes the old file back whole, atomically: a crash during the
// write must not lose the values still waiting to move.
void removeLegacyElement(LegacyLookup& lookup)
{
    lookup.element->Parent()->DeleteChild(lookup.element);
    lookup.element = nullptr;
    tinyxml2::XMLPrinter printer;
    lookup.document.Print(&printer);
    if (!FileUtils::writeFileAtomically(legacyPath, printer.CStr(), size_t(printer.CStrSize() - 1)))
        log("UserDefault: could not rewrite %s", legacyPath.c_str());
}

void initialiseLegacyPath()
{
    if (legacyPathInitialised)
        return;
    std::string caches = FileUtils::getInstance()->getCachesPath();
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
    if (sharedUserDefault)
        sharedUserDefault->flush();
    delete sharedUserDefault;
    sharedUserDefault = nullptr;
}

const std::string& UserDefault::getXMLFilePath()
{
    return legacyPath;
}

bool UserDefault::isXMLFileExist()
{
    FILE* file = fopen(legacyPath.c_str(), "r");
    if (!file)
        return false;
    fclose(file);
    return true;
}

void UserDefault::resetXMLFilePathForTesting()
{
    legacyPathInitialised = false;
    legacyPath.clear();
}

const char* const UserDefault::kFileName = "user-defaults.xml";

UserDefault::UserDefault()
    : _store(
        std::make_unique<UserDefaultStore>(FileUtils::getInstance()->getWritablePath() + kFileName))
{
}

UserDefault::~UserDefault() = default;

template <typename T>
T UserDefault::getValue(const char* key, T defaultValue, T (*read)(const UserDefaultStore::Value&))
{
    if (!key)
    {
        log("UserDefault: a null key reads as its default");
        return defaultValue;
    }
    LegacyLookup lookup;
    findLegacyElement(key, lookup);
    if (lookup.element && lookup.element->FirstChild())
    {
        const char* text = lookup.element->GetText();
        const T value = read(std::string(text ? text : ""));
        // Stored and written before the old copy goes, so a crash in between loses nothing.
        _store->set(key, value);
        flush();
        removeLegacyElement(lookup);
        return value;
    }
    if (lookup.element)
        removeLegacyElement(lookup);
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
    LegacyLookup lookup;
    findLegacyElement(key, lookup);
    if (lookup.element)
        removeLegacyElement(lookup);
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
