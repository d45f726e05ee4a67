#pragma once

#include "kite/editor-support/studio/CsbLoader.h"

#include <cstring>

namespace kite {
namespace test {

// Reads every name, value, type and child below node, as a reader of the whole tree would; the
// sum keeps the reads from being optimised away.
inline size_t walkCsbTree(const studio::CsbLoader& loader, const studio::stExpCsbNode& node)
{
    size_t bytes = std::strlen(node.getName(&loader)) + std::strlen(node.getValue(&loader))
                   + size_t(node.getType(&loader));
    const studio::stExpCsbNode* children = node.getChildArray(&loader);
    for (int i = 0; i < node.getChildNum(); ++i)
        bytes += walkCsbTree(loader, children[i]);
    return bytes;
}

} // namespace test
} // namespace kite
