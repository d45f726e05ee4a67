#pragma once

#include "kite/runtime/Map.h"

#include <string>
#include <unordered_map>

namespace studio {

// Data objects by name, each owned by the armature file that added it last: unloading a file
// takes only the names it still owns, so another file's object of the same name stays.
template <class T>
class ArmatureDataRegistry
{
public:
    // The object is retained before the one it replaces is released: adding the stored object
    // again keeps it.
    void add(const std::string& name, T* object, const std::string& configFilePath)
    {
        _objects.insert(name, object);
        _owners[name] = configFilePath;
    }
    T* get(const std::string& name) const { return _objects.at(name); }
    void remove(const std::string& name)
    {
        _objects.erase(name);
        _owners.erase(name);
    }
    void removeOwnedBy(const std::string& name, const std::string& configFilePath)
    {
        auto owner = _owners.find(name);
        if (owner != _owners.end() && owner->second == configFilePath)
            remove(name);
    }
    void clear()
    {
        _objects.clear();
        _owners.clear();
    }
    const kite::Map<std::string, T*>& objects() const { return _objects; }

private:
    kite::Map<std::string, T*> _objects;
    // The file of each name's last add.
    std::unordered_map<std::string, std::string> _owners;
};

} // namespace studio
