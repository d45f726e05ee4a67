#pragma once

#include <map>
#include <string>
#include <variant>

namespace kite {

// The typed key/value file behind UserDefault: "<root kite-user-defaults version=1>" holding one
// "entry" per key with its "key", its "type" (bool, int, float, double or string) and the value as
// text. Read once, on first use; written whole by flush, only after a change, through an atomic
// write, so a crash leaves the old file or the new one.
class UserDefaultStore
{
public:
    using Value = std::variant<bool, int, float, double, std::string>;

    explicit UserDefaultStore(std::string path)
        : _path(std::move(path))
    {
    }

    const std::string& getPath() const { return _path; }

    // Null when the key is not held.
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);
    // Writes the file when something changed since the last write; false when that write failed.
    bool flush();

    // Readings across types: numbers convert as C++ does and a bool is non-zero; text reads as
    // atoi/atof would, and as true only when it is "true"; a number read as text gives its text.
    static bool toBool(const Value& value);
    static int toInt(const Value& value);
    static float toFloat(const Value& value);
    static double toDouble(const Value& value);
    static std::string toString(const Value& value);

    // Parses a store file's text into `values`; false when it is not one.
    static bool parse(const char* text, size_t length, std::map<std::string, Value>& values);

private:
    void load();
    std::string serialize() const;
    void removeLeftoverTemporaries() const;

    std::string _path;
    std::map<std::string, Value> _values;
    bool _loaded = false;
    bool _dirty = false;
};

} // namespace kite
