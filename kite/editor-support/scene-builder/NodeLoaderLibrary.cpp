/*
 * Keeps one loader object per class name and owns a reference to each through retain and release.
 * Loaders arrive autoreleased from their create methods, registerLoader retains them, and
 * removeAllLoaders or the destructor gives the references back. Lookups return the stored pointer
 * without a further retain, so a found loader is guaranteed only while its entry stays.
 */
#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"

#include "kite/editor-support/scene-builder/ControlButtonLoader.h"
#include "kite/editor-support/scene-builder/LabelBMFontLoader.h"
#include "kite/editor-support/scene-builder/LabelTTFLoader.h"
#include "kite/editor-support/scene-builder/LayerColorLoader.h"
#include "kite/editor-support/scene-builder/LayerGradientLoader.h"
#include "kite/editor-support/scene-builder/LayerLoader.h"
#include "kite/editor-support/scene-builder/MenuItemImageLoader.h"
#include "kite/editor-support/scene-builder/MenuLoader.h"
#include "kite/editor-support/scene-builder/NodeLoader.h"
#include "kite/editor-support/scene-builder/ParticleSystemQuadLoader.h"
#include "kite/editor-support/scene-builder/SBFileLoader.h"
#include "kite/editor-support/scene-builder/Scale9SpriteLoader.h"
#include "kite/editor-support/scene-builder/ScrollViewLoader.h"
#include "kite/editor-support/scene-builder/SpriteLoader.h"
#include "kite/runtime/Log.h"

namespace scenebuilder {

NodeLoaderLibrary* NodeLoaderLibrary::getInstance()
{
    // The initializer of a function-local static runs once, even when several threads arrive
    // together. The reference from new is never given up, unlike in create, so no pool can free
    // the shared library.
    static NodeLoaderLibrary* shared = [] {
        auto* library = new NodeLoaderLibrary();
        library->registerBuiltInLoaders();
        return library;
    }();
    return shared;
}

NodeLoaderLibrary* NodeLoaderLibrary::create()
{
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

NodeLoaderLibrary::~NodeLoaderLibrary()
{
    removeAllLoaders(true);
}

void NodeLoaderLibrary::registerBuiltInLoaders()
{
    registerLoader("KTNode", NodeLoader::create());
    registerLoader("KTLayer", LayerLoader::create());
    registerLoader("KTLayerColor", LayerColorLoader::create());
    registerLoader("KTLayerGradient", LayerGradientLoader::create());
    registerLoader("KTSprite", SpriteLoader::create());
    registerLoader("KTLabelBMFont", LabelBMFontLoader::create());
    registerLoader("KTLabelTTF", LabelTTFLoader::create());
    registerLoader("KTScale9Sprite", Scale9SpriteLoader::create());
    registerLoader("KTScrollView", ScrollViewLoader::create());
    registerLoader("SBFile", SBFileLoader::create());
    registerLoader("KTMenu", MenuLoader::create());
    registerLoader("KTMenuItemImage", MenuItemImageLoader::create());
    registerLoader("KTControlButton", ControlButtonLoader::create());
    registerLoader("KTParticleSystemQuad", ParticleSystemQuadLoader::create());
}

void NodeLoaderLibrary::registerLoader(const char* className, NodeLoader* loader)
{
    if (!className || !loader)
    {
        kite::log("NodeLoaderLibrary: registerLoader needs a class name and a loader");
        return;
    }
    // Returns before the retain, so a refused duplicate leaves no extra reference. A loader
    // registered for "KTSprite" before registerBuiltInLoaders therefore stays in place.
    if (_loaders.count(className))
        return;
    loader->retain();
    _loaders.emplace(className, loader);
}

NodeLoader* NodeLoaderLibrary::findLoader(const char* className) const
{
    if (!className)
        return nullptr;
    auto found = _loaders.find(className);
    return found == _loaders.end() ? nullptr : found->second;
}

// With false the entries go but the references taken in registerLoader remain, and balancing them
// falls to the caller.
void NodeLoaderLibrary::removeAllLoaders(bool releaseLoaders)
{
    // Releases first, while the map still holds the pointers. No null test is needed, since
    // registerLoader refuses null loaders.
    if (releaseLoaders)
        for (auto& entry : _loaders)
            entry.second->release();
    _loaders.clear();
}

} // namespace scenebuilder
