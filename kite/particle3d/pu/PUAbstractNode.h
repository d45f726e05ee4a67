#pragma once

#include <cstdint>
#include <list>
#include <string>

namespace kite {

class Ref;

// What a node of a compiled script is.
enum PUAbstractNodeType : uint32_t
{
    ANT_ATOM = 1,
    ANT_OBJECT = 2,
    ANT_PROPERTY = 3,
};

class PUAbstractNode;
using PUAbstractNodeList = std::list<PUAbstractNode*>;

// A node of a compiled particle or material script: an object with a braced body, a property or
// a single value. Translators walk these trees to build runtime objects.
class PUAbstractNode
{
public:
    PUAbstractNode(const PUAbstractNode&) = delete;
    PUAbstractNode& operator=(const PUAbstractNode&) = delete;
    virtual ~PUAbstractNode() = default;

    // A deep copy with the same parent; the copy's own nodes point into the copy.
    virtual PUAbstractNode* clone() const = 0;
    // The class keyword of an object, the name of a property, the text of an atom.
    virtual const std::string& getValue() const = 0;

    std::string file;
    uint32_t line = 0;
    PUAbstractNodeType type;
    // The enclosing object or property; null at the top level.
    PUAbstractNode* parent = nullptr;
    // The runtime object a translator built from this node (not owned). A translator reads a
    // parent's context only through a checked cast to the class it needs.
    Ref* context = nullptr;

protected:
    PUAbstractNode(PUAbstractNodeType nodeType, PUAbstractNode* parentNode)
        : type(nodeType)
        , parent(parentNode)
    {
    }

    // Copies the fields every node kind shares (not the context, which only objects keep).
    void copyPlace(const PUAbstractNode& other)
    {
        file = other.file;
        line = other.line;
    }
};

// Deletes every node of the list and empties it.
void deleteAbstractNodes(PUAbstractNodeList& nodes);
// Appends a clone of every node of `from` to `to`, each clone's parent set to `parent`.
void cloneAbstractNodes(const PUAbstractNodeList& from, PUAbstractNodeList& to,
                        PUAbstractNode* parent);

} // namespace kite
