#pragma once

#include "kite/runtime/Vector.h"
#include "kite/scene/Layer.h"

#include <vector>

namespace kite {

// Holds a list of layers and shows one of them at a time, as its only child.
class LayerMultiplex : public Layer
{
public:
    static LayerMultiplex* create();
    // Shows the first layer; an empty list gives a multiplex that shows nothing.
    static LayerMultiplex* createWithArray(const Vector<Layer*>& layers);
    ~LayerMultiplex() override;

    bool init() override;
    bool initWithArray(const Vector<Layer*>& layers);
    // "<LayerMultiplex | Tag = t, Layers = n", n counting the children.
    std::string getDescription() const override;

    // Appends a layer without showing it; null is skipped with a log line.
    void addLayer(Layer* layer);
    // Removes the shown layer with cleanup and shows layer n. An index outside the list, or a slot
    // emptied by switchToAndReleaseMe, is refused with a log line.
    void switchTo(int n);
    // As switchTo, and the shown layer leaves the list too (its slot stays, empty). Naming the shown
    // layer is refused as well.
    void switchToAndReleaseMe(int n);

    int getEnabledLayer() const { return static_cast<int>(_enabledLayer); }

protected:
    LayerMultiplex() = default;

private:
    // True, or false with a log line, for an index switchTo may show.
    bool isShowable(int n, const char* operation) const;
    void show(int n);

    uint32_t _enabledLayer = 0;
    // Retained; null where switchToAndReleaseMe let a layer go.
    std::vector<Layer*> _layers;
};

} // namespace kite
