#include "kite/platform/UserDefaultStore.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace kite {
namespace {

const char* const kRootName = "kite-user-defaults";
const char* const kTypeNames[] = {"bool", "int", "float", "double", "string"};

// Enough digits for each number to read back equal.
std::string numberText(const char* format, double number)
{
    char text[40];
    snprintf(text, sizeof text, format, number);
    return text;
}

bool valueFromText(const char* type, const char* text, UserDefaultStore::Value& value)
{
    if (strcmp(type, "bool") == 0)
        value = strcmp(text, "true") == 0;
    else if (strcmp(type, "int") == 0)
        value = int(strtol(text, nullptr, 10));
    else if (strcmp(type, "float") == 0)
        value = strtof(text, nullptr);
    else if (strcmp(type, "double") == 0)
        value = strtod(text, nullptr);
    else if (strcmp(type, "string") == 0)
        value = std::string(text);
    else
        return false;
    return true;
}

template <typename Number>
Number toNumber(const UserDefaultStore::Value& value, Number (*fromText)(const std::string&))
{
    if (const auto* text = std::get_if<std::string>(&value))
        return fromText(*text);
    return std::visit(
        [](const auto& held) -> Number {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(held)>>)
                return static_cast<Number>(held);
            else
                return Number();
        },
        value);
}

} // namespace

const UserDefaultStore::Value* UserDefaultStore::find(const std::string& key)
{
    load();
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void UserDefaultStore::set(const std::string& key, Value value)
{
    load();
    _values[key] = std::move(value);
    _dirty = true;
}

bool UserDefaultStore::flush()
{
    if (!_dirty)
        return true;
    const std::string text = serialize();
    if (!FileUtils::writeFileAtomically(_path, text.data(), text.size()))
    {
        log("UserDefault: could not write %s", _path.c_str());
        return false;
    }
    _dirty = false;
    removeLeftoverTemporaries();
    return true;
}

void UserDefaultStore::load()
{
    if (_loaded)
        return;
    _loaded = true;
    FILE* file = fopen(_path.c_str(), "rb");
    if (!file)
        return;
    std::string text;
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, count);
    fclose(file);
    if (parse(text.data(), text.size(), _values))
        return;
    // Keep what cannot be read for whoever wants to look at it, rather than overwrite it unseen.
    _values.clear();
    const std::string broken = _path + ".broken";
    log("UserDefault: %s is not a settings file; it is moved to %s and the settings start empty",
        _path.c_str(), broken.c_str());
    std::rename(_path.c_str(), broken.c_str());
}

bool UserDefaultStore::parse(const char* text, size_t length, std::map<std::string, Value>& values)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || strcmp(root->Name(), kRootName) != 0)
        return false;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement("entry"); entry;
         entry = entry->NextSiblingElement("entry"))
    {
        const char* key = entry->Attribute("key");
        const char* type = entry->Attribute("type");
        const char* valueText = entry->GetText();
        Value value;
        if (!key || !type || !valueFromText(type, valueText ? valueText : "", value))
            return false;
        values[key] = std::move(value);
    }
    return true;
}

std::string UserDefaultStore::serialize() const
{
    tinyxml2::XMLPrinter printer;
    printer.PushHeader(false, true);
    printer.OpenElement(kRootName);
    printer.PushAttribute("version", 1);
    for (const auto& [key, value] : _values)
    {
        printer.OpenElement("entry", false);
        printer.PushAttribute("key", key.c_str());
        printer.PushAttribute("type", kTypeNames[value.index()]);
        printer.PushText(toString(value).c_str());
        printer.CloseElement(true);
    }
    printer.CloseElement();
    return std::string(printer.CStr(), size_t(printer.CStrSize() - 1));
}

void UserDefaultStore::removeLeftoverTemporaries() const
{
    // A writer killed mid-write leaves "<file>.XXXXXX" beside the file.
    const size_t slash = _path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : _path.substr(0, slash);
    const std::string prefix = _path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (const dirent* item = readdir(directory))
    {
        const std::string name = item->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0
            && name != prefix + "broken")
            unlink((folder + "/" + name).c_str());
    }
    closedir(directory);
}

bool UserDefaultStore::toBool(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text == "true";
    return toDouble(value) != 0;
}

int UserDefaultStore::toInt(const Value& value)
{
    return toNumber<int>(value, [](const std::string& text) { return atoi(text.c_str()); });
}

float UserDefaultStore::toFloat(const Value& value)
{
    return toNumber<float>(value,
                           [](const std::string& text) { return float(atof(text.c_str())); });
}

double UserDefaultStore::toDouble(const Value& value)
{
    return toNumber<double>(value, [](const std::string& text) { return atof(text.c_str()); });
}

std::string UserDefaultStore::toString(const Value& value)
{
    switch (value.index())
    {
    case 0:
        return std::get<bool>(value) ? "true" : "false";
    case 1:
        return std::to_string(std::get<int>(value));
    case 2:
        return numberText("%.9g", double(std::get<float>(value)));
    case 3:
        return numberText("%.17g", std::get<double>(value));
    default:
        return std::get<std::string>(value);
    }
}

} // namespace kite
