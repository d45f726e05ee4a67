/*
 * Handles ownership and deep copying for the three node kinds of a script tree. A node owns the
 * nodes in its lists and deletes them with itself, while `parent` and `context` are plain
 * pointers. Each `clone` copies its own fields and passes its lists to `cloneAbstractNodes`, which
 * calls `clone` again on every entry.
 */
#include "kite/particle3d/pu/PUAbstractNode.h"

#include "kite/particle3d/pu/PUAtomAbstractNode.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"

namespace kite {

void deleteAbstractNodes(PUAbstractNodeList& nodes)
{
    for (PUAbstractNode* node : nodes)
        delete node;
    nodes.clear();
}

void cloneAbstractNodes(const PUAbstractNodeList& from, PUAbstractNodeList& to,
                        PUAbstractNode* parent)
{
    for (const PUAbstractNode* node : from)
    {
        PUAbstractNode* copy = node->clone();
        // A fresh clone still names the original's parent; without this it would point back into
        // the source tree.
        copy->parent = parent;
        to.push_back(copy);
    }
}

PUAtomAbstractNode::PUAtomAbstractNode(PUAbstractNode* parentNode)
    : PUAbstractNode(ANT_ATOM, parentNode)
{
}

PUAbstractNode* PUAtomAbstractNode::clone() const
{
    // The context is not copied here, so the copy's stays null.
    auto* copy = new PUAtomAbstractNode(parent);
    copy->copyPlace(*this);
    copy->value = value;
    copy->id = id;
    return copy;
}

PUPropertyAbstractNode::PUPropertyAbstractNode(PUAbstractNode* parentNode)
    : PUAbstractNode(ANT_PROPERTY, parentNode)
{
}

PUPropertyAbstractNode::~PUPropertyAbstractNode()
{
    // Deletes the values only; the parent's list is untouched, so a node deleted on its own must
    // first be taken out of that list.
    deleteAbstractNodes(values);
}

PUAbstractNode* PUPropertyAbstractNode::clone() const
{
    auto* copy = new PUPropertyAbstractNode(parent);
    copy->copyPlace(*this);
    copy->name = name;
    copy->id = id;
    cloneAbstractNodes(values, copy->values, copy);
    return copy;
}

PUObjectAbstractNode::PUObjectAbstractNode(PUAbstractNode* parentNode)
    : PUAbstractNode(ANT_OBJECT, parentNode)
{
}

PUObjectAbstractNode::~PUObjectAbstractNode()
{
    // Script nesting is capped by the parser, so this recursion stays shallow.
    deleteAbstractNodes(children);
    deleteAbstractNodes(values);
}

PUAbstractNode* PUObjectAbstractNode::clone() const
{
    auto* copy = new PUObjectAbstractNode(parent);
    copy->copyPlace(*this);
    // Original and copy share the same runtime object, without taking a reference to it.
    copy->context = context;
    copy->variables = variables;
    copy->name = name;
    copy->cls = cls;
    copy->id = id;
    copy->abstract = abstract;
    // The copy's lists start empty, so appending keeps the source order, and children and values
    // both get the copy as their parent.
    cloneAbstractNodes(children, copy->children, copy);
    cloneAbstractNodes(values, copy->values, copy);
    return copy;
}

} // namespace kite
