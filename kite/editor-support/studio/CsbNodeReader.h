#pragma once

#include "kite/editor-support/studio/CsbLoader.h"

#include <cstdint>
#include <functional>

namespace studio {

// What the studio readers share when they walk a loaded binary JSON tree: its children by key and
// its text values as numbers. Values come from outside, so every conversion is defined for any text.
class CsbNodeReader
{
public:
    using ChildVisitor = std::function<void(const stExpCsbNode& child, const char* key)>;

    // Each child of node in file order, with its key.
    static void forEachChild(const CsbLoader* loader, const stExpCsbNode* node,
                             const ChildVisitor& visit);
    // The first child of node with the key, or null.
    static const stExpCsbNode* findChild(const CsbLoader* loader, const stExpCsbNode* node,
                                         const char* key);

    // The node's value text, or null when it is empty: a child "has a value" when this is set.
    static const char* presentValue(const CsbLoader* loader, const stExpCsbNode& node);
    // Leading decimal digits as atoi reads them, held to the int range; 0 for no number.
    static int toInt(const char* text);
    // Independent of the process locale; 0 for no number.
    static float toFloat(const char* text);
    // Colour components and opacities of studio files count by their low 8 bits: 300 is 44.
    static uint8_t lowByte(int value) { return static_cast<uint8_t>(value & 0xFF); }
    static bool isKey(const char* key, const char* name);
};

} // namespace studio
