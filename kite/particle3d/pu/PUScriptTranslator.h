#pragma once

#include "kite/particle3d/pu/PUAbstractNode.h"

#include <functional>
#include <string>

namespace kite {

class PUObjectAbstractNode;
class PUPropertyAbstractNode;
class PUScriptCompiler;
class Quaternion;
class Vec2;
class Vec3;
class Vec4;

// What `PUScriptTranslator::validateProperty` checks a property's values against.
enum PUValidationType
{
    // One value that reads as a float.
    VAL_REAL = 0,
    // One atom, its text not examined.
    VAL_BOOL = 1,
    VAL_UINT = 2,
    VAL_INT = 3,
    // One value of any kind.
    VAL_STRING = 4,
    VAL_VECTOR2 = 5,
    VAL_VECTOR3 = 6,
    VAL_VECTOR4 = 7,
    // Three or four values, not parsed.
    VAL_COLOUR = 8,
    VAL_QUATERNION = 9,
    // Any kind from here on: at least one value.
};

// Base of the translators that turn a compiled script's nodes into runtime objects, with the
// readers of typed values every translator shares. Numbers read the same in every locale.
//
// A family translator's `translate` builds its object, stores it in the node's `context`, then
// walks the children: an object child goes to the type-specific translator's
// `translateChildObject` and else to `processNode`; a property of the family's own keywords is
// applied (skipped when it fails validation), any other property goes to
// `translateChildProperty` and else to `reportUnexpectedProperty`; an atom goes to
// `reportUnexpectedToken`. Nothing a script holds stops a translation.
class PUScriptTranslator
{
public:
    PUScriptTranslator() = default;
    PUScriptTranslator(const PUScriptTranslator&) = delete;
    PUScriptTranslator& operator=(const PUScriptTranslator&) = delete;
    virtual ~PUScriptTranslator() = default;

    virtual void translate(PUScriptCompiler* compiler, PUAbstractNode* node);
    // A keyword of one type of the family: true when handled.
    virtual bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node);
    virtual bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node);
    virtual bool isParticleSystemTranslator() const { return false; }

    // Readers of one atom; false, the output untouched, for any other node or text that does not
    // start with the number.
    static bool getFloat(const PUAbstractNode* node, float* result);
    static bool getInt(const PUAbstractNode* node, int* result);
    static bool getUInt(const PUAbstractNode* node, unsigned int* result);
    // Sets true exactly for the text "true"; succeeds for every atom.
    static bool getBoolean(const PUAbstractNode* node, bool* result);
    static bool getString(const PUAbstractNode* node, std::string* result);

    // Read at most `maxEntries` values from `first` on, in the order x y (z w), a quaternion w x y
    // z. The first value that is not a number fails the call; values read stay stored. True when
    // `maxEntries` values were read, or more than the type's components minus one.
    static bool getVector2(PUAbstractNodeList::const_iterator first,
                           PUAbstractNodeList::const_iterator end, Vec2* result,
                           int maxEntries = 2);
    static bool getVector3(PUAbstractNodeList::const_iterator first,
                           PUAbstractNodeList::const_iterator end, Vec3* result,
                           int maxEntries = 3);
    static bool getVector4(PUAbstractNodeList::const_iterator first,
                           PUAbstractNodeList::const_iterator end, Vec4* result,
                           int maxEntries = 4);
    static bool getQuaternion(PUAbstractNodeList::const_iterator first,
                              PUAbstractNodeList::const_iterator end, Quaternion* result,
                              int maxEntries = 4);

    // Whether the property's values fit the kind; a property without values fits none.
    static bool validateProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                                 const std::string& keyword, int validationType);
    static bool validatePropertyNoValues(PUScriptCompiler* compiler,
                                         PUPropertyAbstractNode* property,
                                         const std::string& keyword = std::string());
    static bool validatePropertyNumberOfValues(PUScriptCompiler* compiler,
                                               PUPropertyAbstractNode* property,
                                               const std::string& keyword, size_t numberOfValues);
    static bool validatePropertyNumberOfValuesRange(PUScriptCompiler* compiler,
                                                    PUPropertyAbstractNode* property,
                                                    const std::string& keyword, size_t minimum,
                                                    size_t maximum);

    // Where a child cannot be used; a script's oddities are skipped silently.
    void reportUnexpectedToken(PUScriptCompiler* compiler, PUAbstractNode* node) {}
    void reportUnexpectedProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property) {}

    // The child walk of a family translator: object children to `typeTranslator`, else to
    // `processNode`; properties to `commonProperty` (when given), else to `typeTranslator`, else
    // reported; anything else reported.
    void
    translateChildren(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                      PUScriptTranslator* typeTranslator,
                      const std::function<bool(PUPropertyAbstractNode*)>& commonProperty = nullptr);

    // Hands an object node to its family's translator, when there is one.
    static void processNode(PUScriptCompiler* compiler, PUAbstractNode* node);

    // The runtime object built from `node`, when it is a `T`: a context of another class counts
    // as none.
    template <class T>
    static T* contextOf(const PUAbstractNode* node)
    {
        return node ? dynamic_cast<T*>(node->context) : nullptr;
    }
};

} // namespace kite
