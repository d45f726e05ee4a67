#pragma once

#include "kite/platform/FileWriteLock.h"

#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <variant>

namespace kite {

// The typed key/value file behind UserDefault: "<root kite-user-defaults version=1>" holding one
// "entry" per key with its "key", its "type" (bool, int, float, double or string) and the value as
// text. Read once, on first use; written whole by flush, only after a change, through an atomic
// write, so a crash leaves the old file or the new one. Two copies of a game may run at once on
// one file: flush reads the file afresh under a lock and writes it with this store's changes over
// what it holds, so each copy keeps the keys the other set, and the last to set a key wins it.
class UserDefaultStore
{
public:
    using Value = std::variant<bool, int, float, double, std::string>;

    // Settings are the player's own: readable by them alone.
    static constexpr mode_t kFileMode = 0600;

    explicit UserDefaultStore(std::string path)
        : _path(std::move(path))
    {
    }

    const std::string& getPath() const { return _path; }

    // Null when the key is not held.
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);
    // Writes the file when something changed since the last write, merged with what another copy
    // of the game wrote there meanwhile, whose values this store then holds; false when that write
    // failed. Once the reader has refused what stands at the path, the settings live in memory for
    // the rest of the run: the path is neither read again nor written over, and nothing more is
    // logged than the reader's line. A write that fails (logged by the writer: among others, one
    // the reader would refuse as too big) leaves the file as it was and the changes held, for the
    // next flush. So does another copy of the game holding the file's lock past the wait (one line
    // until a flush writes again); at the exit (`Patience::Full`, the last flush of the run), that
    // line says the changes are lost.
    bool flush(FileWriteLock::Patience patience = FileWriteLock::Patience::Bounded);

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
    // The values the file holds now, into `values`; a file that is no store file is moved aside
    // (logged) and reads as empty. Something that is no regular file, or too big for settings,
    // reads as empty too and is left where it is, and the store is refused for the run. False when
    // the system could not open a file that is there (out of descriptors or memory): nothing is
    // known of it, and it is asked again at the next use.
    bool readFile(std::map<std::string, Value>& values);
    // Whether a refusal of the file came from the system's passing state: no file is there, or a
    // regular one of a size settings may have, that the player may read.
    bool isRefusalTheSystems() const;
    static std::string serialize(const std::map<std::string, Value>& values);

    std::string _path;
    std::map<std::string, Value> _values;
    // Keys set since the last write.
    std::set<std::string> _changed;
    bool _loaded = false;
    bool _refused = false;
    // The last flush found the file locked by another copy, and said so.
    bool _waitingForLock = false;
};

} // namespace kite
