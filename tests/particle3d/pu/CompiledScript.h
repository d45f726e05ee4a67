#pragma once

#include "kite/particle3d/pu/PUAtomAbstractNode.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUScriptCompiler.h"
#include "tests/support/TemporaryPath.h"

#include <string>

namespace kite::test {

// A script file of its own in the temporary folder, each with a new name.
inline std::string writeScriptFile(const std::string& text, const std::string& extension = ".pu")
{
    static int written = 0;
    return writeTemporaryFile("script-" + std::to_string(++written) + extension, text);
}

// Script text compiled by a compiler of its own, which owns the nodes.
class CompiledScript
{
public:
    explicit CompiledScript(const std::string& text)
        : path(writeScriptFile(text))
    {
        bool isFirstCompile = false;
        nodes = compiler.compile(path, isFirstCompile);
    }

    PUAbstractNode* at(size_t index) const
    {
        auto node = nodes->begin();
        std::advance(node, index);
        return *node;
    }
    PUObjectAbstractNode* object(size_t index) const
    {
        return static_cast<PUObjectAbstractNode*>(at(index));
    }
    PUPropertyAbstractNode* property(size_t index) const
    {
        return static_cast<PUPropertyAbstractNode*>(at(index));
    }

    PUScriptCompiler compiler;
    std::string path;
    const PUAbstractNodeList* nodes = nullptr;
};

// The node at `index` of a node list.
inline PUAbstractNode* nodeAt(const PUAbstractNodeList& nodes, size_t index)
{
    auto node = nodes.begin();
    std::advance(node, index);
    return *node;
}

} // namespace kite::test
