#pragma once

#include "kite/runtime/Ref.h"

#include <map>
#include <string>

namespace scenebuilder {

class NodeLoader;

// Class names of document records to the loaders that build them. The shared library holds the
// fourteen built-in loaders; a game may register its own.
class NodeLoaderLibrary : public kite::Ref
{
public:
    // Created with the built-in loaders on first use; lives as long as the process.
    static NodeLoaderLibrary* getInstance();
    // An empty library, autoreleased.
    static NodeLoaderLibrary* create();
    ~NodeLoaderLibrary() override;

    void registerBuiltInLoaders();
    // The first loader registered under a name stays; null names and loaders are refused.
    void registerLoader(const char* className, NodeLoader* loader);
    // Null for a name nobody registered.
    NodeLoader* findLoader(const char* className) const;
    void removeAllLoaders(bool releaseLoaders);

private:
    NodeLoaderLibrary() = default;

    std::map<std::string, NodeLoader*> _loaders;
};

} // namespace scenebuilder
