/*
 * Keeps a list of retained layers and has one of them at a time as its child. Layers enter through
 * addLayer, which takes a reference that lasts until switchToAndReleaseMe or the destructor gives
 * it back. Both switch methods check the index with isShowable, remove the current child and end
 * in show, which records the new index and adds that layer.
 */
#include "kite/scene/LayerMultiplex.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Log.h"

namespace kite {

LayerMultiplex* LayerMultiplex::create()
{
    auto* multiplex = new LayerMultiplex();
    if (!multiplex->init())
    {
        delete multiplex;
        return nullptr;
    }
    multiplex->autorelease();
    return multiplex;
}

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& layers)
{
    auto* multiplex = new LayerMultiplex();
    multiplex->initWithArray(layers);
    multiplex->autorelease();
    return multiplex;
}

LayerMultiplex::~LayerMultiplex()
{
    // Slots emptied by switchToAndReleaseMe hold nothing to clean up.
    for (Layer* layer : _layers)
    {
        if (!layer)
            continue;
        // Hidden layers are not children, so the list is what reaches them for cleanup before
        // their reference is dropped.
        layer->cleanup();
        layer->release();
    }
}

bool LayerMultiplex::init()
{
    setContentSize(WindowMetrics::ofWindow().sizeInPoints);
    _enabledLayer = 0;
    return true;
}

bool LayerMultiplex::initWithArray(const Vector<Layer*>& layers)
{
    init();
    for (Layer* layer : layers)
        addLayer(layer);
    // The front layer matches the index 0 that init has set.
    if (!_layers.empty())
        addChild(_layers.front());
    return true;
}

std::string LayerMultiplex::getDescription() const
{
    return "<LayerMultiplex | Tag = " + std::to_string(_tag)
           + ", Layers = " + std::to_string(_children.size());
}

void LayerMultiplex::addLayer(Layer* layer)
{
    if (!layer)
    {
        log("LayerMultiplex: addLayer: the layer is null");
        return;
    }
    layer->retain();
    _layers.push_back(layer);
}

bool LayerMultiplex::isShowable(int n, const char* operation) const
{
    if (n < 0 || static_cast<size_t>(n) >= _layers.size())
    {
        log("LayerMultiplex: %s: there is no layer %d", operation, n);
        return false;
    }
    // The range check has to come first, as this line indexes the list.
    if (!_layers[static_cast<size_t>(n)])
    {
        log("LayerMultiplex: %s: layer %d was released by switchToAndReleaseMe", operation, n);
        return false;
    }
    return true;
}

void LayerMultiplex::switchTo(int n)
{
    if (!isShowable(n, "switchTo"))
        return;
    // The list's own reference keeps the layer alive after removal, so it can be shown again.
    // Naming the shown layer removes it with cleanup and adds it back.
    removeChild(_layers[_enabledLayer], true);
    show(n);
}

void LayerMultiplex::switchToAndReleaseMe(int n)
{
    if (!isShowable(n, "switchToAndReleaseMe"))
        return;
    if (static_cast<uint32_t>(n) == _enabledLayer)
    {
        log("LayerMultiplex: switchToAndReleaseMe: layer %d is the one shown", n);
        return;
    }
    Layer* shown = _layers[_enabledLayer];
    removeChild(shown, true);
    // The slot is emptied, not erased, so other indices hold: leaving layer 0 of three for layer 2
    // gives null, 1, 2. The release comes last because it may destroy the layer.
    _layers[_enabledLayer] = nullptr;
    shown->release();
    show(n);
}

void LayerMultiplex::show(int n)
{
    _enabledLayer = static_cast<uint32_t>(n);
    addChild(_layers[_enabledLayer]);
}

} // namespace kite
