/*
 * Keeps typed settings in a map and saves them as XML, with a set of changed keys deciding what a
 * save puts over the file. Reads and writes of a key load the file first, and a load that fails is
 * tried again at the next use. A flush takes the lock, reads the file again, lays the changed keys
 * over it, writes the result and only then adopts it as the map in memory. Parsing and serializing
 * share the type names and the text forms, so a change to one needs the matching change in the
 * other.
 */
#include "kite/platform/UserDefaultStore.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

const char* const kRootName = "kite-user-defaults";
// Indexed by Value::index(), so the order must be that of the variant's alternatives: index 2 is
// "float" in both.
const char* const kTypeNames[] = {"bool", "int", "float", "double", "string"};

// Enough digits for each number to read back equal.
std::string numberText(const char* format, double number)
{
    char text[40];
    snprintf(text, sizeof text, format, number);
    return text;
}

// Text that is no number reads as 0, and a bool other than "true" as false; only an unknown type
// name fails.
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
            // visit instantiates this for the string alternative too, which has no cast to a
            // number; that branch is only there to compile, as text was handled above. A float 2.9
            // asked for as int gives 2, a bool true gives 1.
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(held)>>)
                return static_cast<Number>(held);
            else
                return Number();
        },
        value);
}

} // namespace

// The pointer leads into _values, which a flush or a repeated load replaces, so the value has to
// be used or copied before then.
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
    // A key counts as changed even when its new value equals the old one.
    _changed.insert(key);
}

bool UserDefaultStore::flush(FileWriteLock::Patience patience)
{
    if (_changed.empty())
        return true;
    if (_refused)
        return false;
    // Taken before the file is read and kept to the end of the function, so no other holder of the
    // lock can write between this read and the write below.
    const FileWriteLock lock(_path, patience);
    if (lock.isBusy())
    {
        if (patience == FileWriteLock::Patience::Full)
            log("UserDefault: another copy of the game still holds %s.lock at the exit: the "
                "settings changed since the last write (%zu) are lost",
                _path.c_str(), _changed.size());
        else if (!_waitingForLock)
            log("UserDefault: another copy of the game holds %s.lock; the changed settings are "
                "kept and written at the next flush",
                _path.c_str());
        _waitingForLock = true;
        return false;
    }
    _waitingForLock = false;
    // Written only over a file just read: what another copy or an earlier run saved stays.
    std::map<std::string, Value> merged;
    // Either way _changed is untouched, so the keys stay pending.
    if (!readFile(merged) || _refused)
        return false;
    // If the file held a=1 and b=2, another copy has since written b=5 and this store set a=9, the
    // merge gives a=9 and b=5. Writing all of _values instead would put b back to 2.
    for (const std::string& key : _changed)
        merged[key] = _values[key];
    const std::string text = serialize(merged);
    if (!FileUtils::writeFileAtomically(_path, text.data(), text.size(), FileReader::kRecordLimit,
                                        "UserDefault", kFileMode))
        return false;
    // Only after a successful write: a failure above must leave both the values and the list of
    // changes for the next flush.
    _values = std::move(merged);
    _changed.clear();
    lock.removeLeftoverTemporaries();
    return true;
}

void UserDefaultStore::load()
{
    if (_loaded)
        return;
    std::map<std::string, Value> values;
    if (!readFile(values))
        return;
    // Set only once the file's state is known. After a failed read it stays false, and the next
    // find or set reads again.
    _loaded = true;
    // What the game set while the file could not be read stays set.
    for (const std::string& key : _changed)
        values[key] = _values[key];
    _values = std::move(values);
}

bool UserDefaultStore::readFile(std::map<std::string, Value>& values)
{
    values.clear();
    std::string text;
    const FileReader::Kind kind =
        FileReader::readText(_path, FileReader::kRecordLimit, "UserDefault", &text);
    // Tested before _refused is set, since that flag stops every later flush; a passing shortage
    // must not cost the whole run its saves.
    if (kind == FileReader::Kind::Refused && isRefusalTheSystems())
        return false;
    // Whatever stands there is left as it is; the changes stay held for this run.
    _refused = kind == FileReader::Kind::Refused;
    // No file, as on a first run, is no failure: the values are empty and a flush may create it.
    if (kind != FileReader::Kind::Regular)
        return true;
    if (parse(text.data(), text.size(), values))
        return true;
    // Keep what cannot be read for whoever wants to look at it, rather than overwrite it unseen.
    const std::string broken = _path + ".broken";
    log("UserDefault: %s is not a settings file; it is moved to %s and the settings start empty",
        _path.c_str(), broken.c_str());
    // This frees the path for the next flush. An earlier file of the same ".broken" name is
    // replaced.
    std::rename(_path.c_str(), broken.c_str());
    return true;
}

bool UserDefaultStore::isRefusalTheSystems() const
{
    // No file, or a readable regular file of a size the reader takes, that the reader refused: the
    // system had no descriptor or memory left to open it, which passes; the file is not at fault.
    struct stat status = {};
    // Other errors, such as a folder that may not be searched, count against the path and refuse
    // it.
    if (stat(_path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(status.st_mode) && uint64_t(status.st_size) <= FileReader::kRecordLimit
           && access(_path.c_str(), R_OK) == 0;
}

bool UserDefaultStore::parse(const char* text, size_t length, std::map<std::string, Value>& values)
{
    // Whitespace is kept so that a string such as " a " reads back with its spaces.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || strcmp(root->Name(), kRootName) != 0)
        return false;
    // Children of other names are skipped, but one entry without a key, without a type or with an
    // unknown type fails the whole text. For a repeated key the last entry wins.
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement("entry"); entry;
         entry = entry->NextSiblingElement("entry"))
    {
        const char* key = entry->Attribute("key");
        const char* type = entry->Attribute("type");
        // An empty string is written as an entry without text, for which GetText gives null.
        const char* valueText = entry->GetText();
        Value value;
        if (!key || !type || !valueFromText(type, valueText ? valueText : "", value))
            return false;
        values[key] = std::move(value);
    }
    return true;
}

std::string UserDefaultStore::serialize(const std::map<std::string, Value>& values)
{
    tinyxml2::XMLPrinter printer;
    printer.PushHeader(false, true);
    printer.OpenElement(kRootName);
    printer.PushAttribute("version", 1);
    // The map is sorted by key, so equal settings give equal text. A float volume of 0.5 becomes
    // an entry with key "volume", type "float" and text 0.5.
    for (const auto& [key, value] : values)
    {
        printer.OpenElement("entry", false);
        printer.PushAttribute("key", key.c_str());
        printer.PushAttribute("type", kTypeNames[value.index()]);
        printer.PushText(toString(value).c_str());
        // Compact closing puts no line break or indent before the end tag, where it could become
        // part of the value.
        printer.CloseElement(true);
    }
    printer.CloseElement();
    return std::string(printer.CStr(), size_t(printer.CStrSize() - 1));
}

bool UserDefaultStore::toBool(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text == "true";
    // Through double rather than int, so that 0.5 counts as true. The text "1" has already been
    // answered as false.
    return toDouble(value) != 0;
}

int UserDefaultStore::toInt(const Value& value)
{
    // atoi reads leading digits and ignores the rest: "12abc" gives 12, "" gives 0.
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
    // The cases are positions in Value and must follow its order. Serialize uses these texts too,
    // so they have to be ones valueFromText reads back.
    switch (value.index())
    {
    case 0:
        return std::get<bool>(value) ? "true" : "false";
    case 1:
        return std::to_string(std::get<int>(value));
    case 2:
        // Nine digits identify a float and seventeen a double, at the price of longer text: 0.1f
        // becomes "0.100000001".
        return numberText("%.9g", double(std::get<float>(value)));
    case 3:
        return numberText("%.17g", std::get<double>(value));
    default:
        return std::get<std::string>(value);
    }
}

} // namespace kite
