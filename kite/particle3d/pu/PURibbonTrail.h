#pragma once

#include "kite/particle3d/pu/PUBillboardChain.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec4.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kite {

class Node;

// Chains that follow nodes: one chain per node added, a new element every fixed step of travel, and
// every element but the newest thinning and fading at its chain's rates per second.
class PURibbonTrail : public PUBillboardChain
{
public:
    PURibbonTrail(const std::string& texFile = "", size_t maxElements = 20,
                  size_t numberOfChains = 1, bool useTextureCoords = true,
                  bool useVertexColours = true);

    // A node takes a free chain, which starts at the node's position; with no chain free the node is
    // not followed. A node already followed keeps its chain.
    virtual void addNode(Node* node);
    // Frees the node's chain; a node not followed changes nothing.
    virtual void removeNode(Node* node);
    // SEGMENT_EMPTY for a node not followed.
    virtual size_t getChainIndexForNode(const Node* node) const;
    virtual void setTrailLength(float length);
    virtual float getTrailLength() const { return _trailLength; }
    virtual void setInitialColour(size_t chainIndex, const Vec4& colour);
    virtual void setInitialColour(size_t chainIndex, float r, float g, float b, float a = 1.0f);
    virtual const Vec4& getInitialColour(size_t chainIndex) const
    {
        return _initialColour[chainIndex];
    }
    // The change of colour per second of the chain's older elements.
    virtual void setColourChange(size_t chainIndex, const Vec4& valuePerSecond);
    virtual void setInitialWidth(size_t chainIndex, float width);
    virtual float getInitialWidth(size_t chainIndex) const { return _initialWidth[chainIndex]; }
    // The change of width per second of the chain's older elements.
    virtual void setWidthChange(size_t chainIndex, float widthDeltaPerSecond);
    virtual float getWidthChange(size_t chainIndex) const { return _deltaWidth[chainIndex]; }
    virtual void setColourChange(size_t chainIndex, float r, float g, float b, float a);
    virtual const Vec4& getColourChange(size_t chainIndex) const
    {
        return _deltaColour[chainIndex];
    }

    void setMaxChainElements(size_t maxElements) override;
    void setNumberOfChains(size_t numChains) override;
    // Also starts the chain again at its node, when it has one.
    void clearChain(size_t chainIndex) override;

    // Moves every followed chain after its node and, every half second, applies the time passed to
    // widths and colours.
    void update(float deltaTime);

    // When set, positions are taken in this node's space.
    void setParentNode(Node* parentNode) { _parentNode = parentNode; }
    Node* getParentNode() const { return _parentNode; }
    // The travel between two elements: the trail length shared by the chain's slots.
    float getElementLength() const { return _elemLength; }

protected:
    void resetTrail(size_t chainIndex, Node* node);
    void resetAllTrails();
    void updateTrail(size_t chainIndex, Node* node, const Mat4& worldToParent);
    void timeUpdate(float time);
    Vec3 trackedPosition(Node* node, const Mat4& worldToParent) const;
    Mat4 worldToParent() const;
    Element newElement(size_t chainIndex, const Vec3& position, const Node* node) const;
    void updateElementLength();
    void updateNeedTimeUpdate();

    std::vector<Node*> _nodeList;
    std::vector<size_t> _nodeToChainSegment;
    // Taken from the back.
    std::vector<size_t> _freeChains;
    std::map<Node*, size_t, std::less<>> _nodeToSegMap;
    float _trailLength = 100.0f;
    float _elemLength = 0.0f;
    float _squaredElemLength = 0.0f;
    std::vector<Vec4> _initialColour;
    std::vector<Vec4> _deltaColour;
    std::vector<float> _initialWidth;
    std::vector<float> _deltaWidth;
    Node* _parentNode = nullptr;
    bool _needTimeUpdate = false;
    // Time not yet applied to widths and colours; each trail keeps its own.
    float _timeSinceFade = 0.0f;
};

} // namespace kite
