#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace kite {

// The settings file of an older release, "UserDefault.xml": a root element holding one element
// per key, named after the key, with the value as its text. The file is read and parsed once and
// kept while it stays as it is on disk, so that looking up keys it does not hold costs no reading
// however large it is; a change made by anyone else is read afresh at the next lookup.
class UserDefaultLegacyFile
{
public:
    struct Lookup
    {
        bool found = false;
        // Whether the element has content; `text` is its text then ("" when it has none).
        bool hasText = false;
        std::string text;
    };

    explicit UserDefaultLegacyFile(std::string path);
    ~UserDefaultLegacyFile();
    UserDefaultLegacyFile(const UserDefaultLegacyFile&) = delete;
    UserDefaultLegacyFile& operator=(const UserDefaultLegacyFile&) = delete;

    // Whether a regular file of settings size stands at the path.
    static bool exists(const std::string& path);

    // The first element named `key`, in document order. A file that cannot be read or has no root
    // logs why at every lookup; a file whose root holds no element any more is deleted: every value
    // in it has moved.
    Lookup find(const char* key);
    // Removes the first element named `key` and writes the file back whole, atomically: a crash
    // during the write must not lose the values still waiting to move.
    void remove(const char* key);

private:
    // What the last reading of the file gave.
    enum class State
    {
        NOT_READ,
        UNREADABLE,
        NO_ROOT,
        READ,
    };

    // Reads and parses the file unless the one read last is still there unchanged; false when
    // there is nothing to look in.
    bool refresh();
    void indexElements();
    bool sameFileAsRead(const struct stat& status) const;

    std::string _path;
    State _state = State::NOT_READ;
    struct stat _readStatus = {};
    std::unique_ptr<tinyxml2::XMLDocument> _document;
    // The root's elements of each name, in document order.
    std::unordered_map<std::string, std::vector<tinyxml2::XMLElement*>> _elements;
    size_t _elementCount = 0;
};

} // namespace kite
