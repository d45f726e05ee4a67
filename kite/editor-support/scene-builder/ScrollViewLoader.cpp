/*
 * Turns the properties of a scroll view record into calls on a kite::extension::ScrollView.
 * createNodeInstance makes the node, and the apply methods then receive it as a plain kite::Node
 * together with one named value each. A name that a method does not take goes on to NodeLoader for
 * sizes, bools and floats, and is logged for nested files and choices.
 */
#include "kite/editor-support/scene-builder/ScrollViewLoader.h"

#include "kite/ui/controls/ScrollView.h"

namespace scenebuilder {

ScrollViewLoader* ScrollViewLoader::create()
{
    return makeLoader<ScrollViewLoader>();
}

kite::Node* ScrollViewLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::extension::ScrollView::create();
}

void ScrollViewLoader::applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                                         const kite::Size& size, SBReader* reader)
{
    // "contentSize" stops here and becomes the view size, so NodeLoader does not get to apply it
    // as an ordinary node size.
    if (named(name, "contentSize"))
        static_cast<kite::extension::ScrollView*>(node)->setViewSize(size);
    else
        NodeLoader::applySizeProperty(node, parent, name, size, reader);
}

void ScrollViewLoader::applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name,
                                         bool value, SBReader* reader)
{
    // The cast is unchecked: the node must be the one createNodeInstance made.
    auto* view = static_cast<kite::extension::ScrollView*>(node);
    if (named(name, "clipsToBounds"))
        view->setClippingToBounds(value);
    else if (named(name, "bounces"))
        view->setBounceable(value);
    else
        NodeLoader::applyBoolProperty(node, parent, name, value, reader);
}

void ScrollViewLoader::applySBFileProperty(kite::Node* node, kite::Node*, const char* name,
                                           kite::Node* fileNode, SBReader*)
{
    if (!named(name, "container"))
    {
        logUnexpectedProperty(name);
        return;
    }
    auto* view = static_cast<kite::extension::ScrollView*>(node);
    // The container goes in first, because updateInset has to work with the new one.
    view->setContainer(fileNode);
    view->updateInset();
}

void ScrollViewLoader::applyFloatProperty(kite::Node* node, kite::Node* parent, const char* name,
                                          float value, SBReader* reader)
{
    if (named(name, "scale"))
        node->setScale(value);
    else
        NodeLoader::applyFloatProperty(node, parent, name, value, reader);
}

void ScrollViewLoader::applyChoiceProperty(kite::Node* node, kite::Node*, const char* name,
                                           int value, SBReader*)
{
    // The number is handed on unchanged, so a record must hold a value that setDirection takes.
    if (named(name, "direction"))
        static_cast<kite::extension::ScrollView*>(node)->setDirection(value);
    else
        logUnexpectedProperty(name);
}

} // namespace scenebuilder
