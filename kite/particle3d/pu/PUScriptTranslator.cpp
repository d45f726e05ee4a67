/*
 * Reads typed values from atom nodes, checks a property's values against a kind, and walks an
 * object's children to find a translator for each. The typed readers all go through `atomText`, so
 * a null node or one that is not an atom fails before any parsing. The vector readers share
 * `readFloats` and `enoughEntries` and differ only in their component lists. `translateChildren`
 * offers each child to its handlers in a fixed order, with `processNode` as the fallback that
 * looks up an object's translator in `PUTranslateManager`. The locale made by `numberLocale` is
 * the only state kept between calls.
 */
#include "kite/particle3d/pu/PUScriptTranslator.h"

#include "kite/particle3d/pu/PUAtomAbstractNode.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace kite {

namespace {

const std::string* atomText(const PUAbstractNode* node)
{
    // The returned pointer refers into the node, so it is valid only while the node lives and its
    // value is left alone.
    if (!node || node->type != ANT_ATOM)
        return nullptr;
    return &static_cast<const PUAtomAbstractNode*>(node)->value;
}

// Numbers in scripts use the decimal point whatever locale the process runs in.
locale_t numberLocale()
{
    // A function-local static: the first call creates the locale and later calls reuse it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Reads up to `count` floats from the values into `components`, in order. Returns how many were
// read, or -1 when a value is not a number.
int readFloats(PUAbstractNodeList::const_iterator first, PUAbstractNodeList::const_iterator end,
               float* const* components, int count, int maxEntries)
{
    int read = 0;
    for (; first != end && read < maxEntries; ++first, ++read)
    {
        float value = 0.0f;
        if (!PUScriptTranslator::getFloat(*first, &value))
            return -1;
        // Values past `count` must still be numbers but are not stored: two components with
        // `maxEntries` 3 over `1 2 3` store 1 and 2, and the result is 3.
        if (read < count)
            *components[read] = value;
    }
    return read;
}

// Passes when the caller's own limit was reached or when each component was filled. For three
// components the values `1 2` pass with `maxEntries` 2, leaving z as it was, but fail with
// `maxEntries` 3. The -1 from `readFloats` is ruled out first.
bool enoughEntries(int read, int maxEntries, int components)
{
    return read >= 0 && (read == maxEntries || read > components - 1);
}

// An empty list gives true, so callers test the count before calling this.
bool readsAsFloats(const PUAbstractNodeList& values)
{
    for (const PUAbstractNode* value : values)
    {
        float number;
        if (!PUScriptTranslator::getFloat(value, &number))
            return false;
    }
    return true;
}

} // namespace

void PUScriptTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
}

bool PUScriptTranslator::translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    // False means not handled, which makes `translateChildren` report the property unless a
    // derived class overrides this.
    return false;
}

bool PUScriptTranslator::translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    // False makes `translateChildren` pass the object on to `processNode`.
    return false;
}

bool PUScriptTranslator::getFloat(const PUAbstractNode* node, float* result)
{
    const std::string* text = atomText(node);
    if (!text)
        return false;
    char* end = nullptr;
    const float value = strtof_l(text->c_str(), &end, numberLocale());
    // `strtof_l` leaves `end` at the start when it finds no number. Text after the number is not
    // looked at, so `1.5abc` reads as 1.5.
    if (end == text->c_str())
        return false;
    *result = value;
    return true;
}

bool PUScriptTranslator::getInt(const PUAbstractNode* node, int* result)
{
    const std::string* text = atomText(node);
    if (!text)
        return false;
    char* end = nullptr;
    // Reading stops at the first character that is not a digit, so `3.7` gives 3. On overflow
    // `strtol` returns a limit of long, and the clamp below brings it into int: where long has 64
    // bits, 3000000000 becomes 2147483647.
    const long value = std::strtol(text->c_str(), &end, 10);
    if (end == text->c_str())
        return false;
    *result = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return true;
}

// Nothing is clamped here, unlike in `getInt`: the cast keeps the low bits, so `-1` gives
// 4294967295 with a 32-bit unsigned int.
bool PUScriptTranslator::getUInt(const PUAbstractNode* node, unsigned int* result)
{
    const std::string* text = atomText(node);
    if (!text)
        return false;
    char* end = nullptr;
    // Like "%u": a leading minus wraps around.
    const unsigned long value = std::strtoul(text->c_str(), &end, 10);
    if (end == text->c_str())
        return false;
    *result = static_cast<unsigned int>(value);
    return true;
}

bool PUScriptTranslator::getBoolean(const PUAbstractNode* node, bool* result)
{
    const std::string* text = atomText(node);
    if (!text)
        return false;
    *result = *text == "true";
    return true;
}

bool PUScriptTranslator::getString(const PUAbstractNode* node, std::string* result)
{
    const std::string* text = atomText(node);
    if (!text)
        return false;
    *result = *text;
    return true;
}

bool PUScriptTranslator::getVector2(PUAbstractNodeList::const_iterator first,
                                    PUAbstractNodeList::const_iterator end, Vec2* result,
                                    int maxEntries)
{
    // The pointer order decides which member each value goes to, so one loop can serve types with
    // different members.
    float* const components[] = {&result->x, &result->y};
    return enoughEntries(readFloats(first, end, components, 2, maxEntries), maxEntries, 2);
}

bool PUScriptTranslator::getVector3(PUAbstractNodeList::const_iterator first,
                                    PUAbstractNodeList::const_iterator end, Vec3* result,
                                    int maxEntries)
{
    float* const components[] = {&result->x, &result->y, &result->z};
    return enoughEntries(readFloats(first, end, components, 3, maxEntries), maxEntries, 3);
}

bool PUScriptTranslator::getVector4(PUAbstractNodeList::const_iterator first,
                                    PUAbstractNodeList::const_iterator end, Vec4* result,
                                    int maxEntries)
{
    float* const components[] = {&result->x, &result->y, &result->z, &result->w};
    return enoughEntries(readFloats(first, end, components, 4, maxEntries), maxEntries, 4);
}

bool PUScriptTranslator::getQuaternion(PUAbstractNodeList::const_iterator first,
                                       PUAbstractNodeList::const_iterator end, Quaternion* result,
                                       int maxEntries)
{
    // The real part comes first: `1 0 0 0` gives w = 1, the identity rotation.
    float* const components[] = {&result->w, &result->x, &result->y, &result->z};
    return enoughEntries(readFloats(first, end, components, 4, maxEntries), maxEntries, 4);
}

bool PUScriptTranslator::validateProperty(PUScriptCompiler* compiler,
                                          PUPropertyAbstractNode* property,
                                          const std::string& keyword, int validationType)
{
    const PUAbstractNodeList& values = property->values;
    const size_t count = values.size();
    // The cases below call `values.front()`, which needs at least one value.
    if (count == 0)
        return false;
    // The numeric kinds are tested with the readers themselves, so a value that passes here can
    // also be read.
    switch (validationType)
    {
    case VAL_REAL:
    {
        float value;
        return count == 1 && getFloat(values.front(), &value);
    }
    case VAL_BOOL:
        // Only the node type counts: `yes` passes, and `getBoolean` then reads it as false.
        return count == 1 && values.front()->type == ANT_ATOM;
    case VAL_UINT:
    {
        unsigned int value;
        return count == 1 && getUInt(values.front(), &value);
    }
    case VAL_INT:
    {
        int value;
        return count == 1 && getInt(values.front(), &value);
    }
    case VAL_STRING:
        return count == 1;
    case VAL_VECTOR2:
        return count == 2 && readsAsFloats(values);
    case VAL_VECTOR3:
        return count == 3 && readsAsFloats(values);
    case VAL_VECTOR4:
    case VAL_QUATERNION:
        return count == 4 && readsAsFloats(values);
    case VAL_COLOUR:
        // The values are not parsed, so reading them as numbers can still fail afterwards.
        return count == 3 || count == 4;
    default:
        return true;
    }
}

bool PUScriptTranslator::validatePropertyNoValues(PUScriptCompiler* compiler,
                                                  PUPropertyAbstractNode* property,
                                                  const std::string& keyword)
{
    // True when at least one value is present.
    return !property->values.empty();
}

bool PUScriptTranslator::validatePropertyNumberOfValues(PUScriptCompiler* compiler,
                                                        PUPropertyAbstractNode* property,
                                                        const std::string& keyword,
                                                        size_t numberOfValues)
{
    // An upper bound only: with a limit of 3, zero to three values pass and four fail.
    return property->values.size() <= numberOfValues;
}

bool PUScriptTranslator::validatePropertyNumberOfValuesRange(PUScriptCompiler* compiler,
                                                             PUPropertyAbstractNode* property,
                                                             const std::string& keyword,
                                                             size_t minimum, size_t maximum)
{
    const size_t count = property->values.size();
    // Both bounds are inclusive.
    return minimum <= count && count <= maximum;
}

// `typeTranslator` is called without a null check, so it must be given. Children are visited in
// list order.
void PUScriptTranslator::translateChildren(
    PUScriptCompiler* compiler, PUObjectAbstractNode* object, PUScriptTranslator* typeTranslator,
    const std::function<bool(PUPropertyAbstractNode*)>& commonProperty)
{
    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
        {
            if (!typeTranslator->translateChildObject(compiler, child))
                processNode(compiler, child);
        }
        else if (child->type == ANT_PROPERTY)
        {
            auto* property = static_cast<PUPropertyAbstractNode*>(child);
            // The common handler goes first, so a keyword it accepts does not reach the type
            // translator. When it returns false, for whatever reason, the type translator gets its
            // try.
            if (!(commonProperty && commonProperty(property))
                && !typeTranslator->translateChildProperty(compiler, child))
                reportUnexpectedProperty(compiler, property);
        }
        else
        {
            reportUnexpectedToken(compiler, child);
        }
    }
}

void PUScriptTranslator::processNode(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    // The type test has to come before the cast, which is valid only for object nodes. An abstract
    // object is skipped as a whole, so its children are not walked either.
    if (!node || node->type != ANT_OBJECT || static_cast<PUObjectAbstractNode*>(node)->abstract)
        return;
    if (PUScriptTranslator* translator = PUTranslateManager::Instance()->getTranslator(node))
        translator->translate(compiler, node);
}

} // namespace kite
