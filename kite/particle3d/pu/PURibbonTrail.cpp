/*
 * Keeps a ribbon of elements behind each followed node, on top of the billboard chain's slot
 * storage. addNode takes a chain from the free list and starts it at the node; update then ages
 * the older elements and moves each chain's head to its node, laying a new element whenever the
 * node has covered one element length. _nodeList and _nodeToChainSegment run in parallel by
 * position and _nodeToSegMap holds the same pairs for lookup, so they must change together, along
 * with the free list. Resizing restarts the followed trails.
 */
#include "kite/particle3d/pu/PURibbonTrail.h"

#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {

// Widths and colours change in steps this far apart, by all the time passed since the last step.
constexpr float FADE_INTERVAL = 0.5f;

float clamp01(float value)
{
    return std::min(std::max(value, 0.0f), 1.0f);
}

} // namespace

PURibbonTrail::PURibbonTrail(const std::string& texFile, size_t maxElements, size_t numberOfChains,
                             bool useTextureCoords, bool useVertexColours)
    : PUBillboardChain(texFile, maxElements, 0, useTextureCoords, useVertexColours, true)
{
    setTrailLength(100.0f);
    // The base is given no chains so that this call sees every chain as new: only then does it put
    // them on the free list and size the per-chain colour and width arrays.
    setNumberOfChains(numberOfChains);
    _texCoordDirection = TCD_V;
}

// The node is kept as a plain pointer without a retain, so it must stay alive until removeNode or
// until the trail itself is gone; update reads its transform on each call.
void PURibbonTrail::addNode(Node* node)
{
    if (!node || _nodeToSegMap.count(node))
        return;
    if (_freeChains.empty())
    {
        log("Ribbon trail: all %zu chains are in use; a node goes without a trail", _chainCount);
        return;
    }
    const size_t chainIndex = _freeChains.back();
    _freeChains.pop_back();
    _nodeToChainSegment.push_back(chainIndex);
    _nodeToSegMap[node] = chainIndex;
    // Colour and width come from what is set for the chain index, not for the node, so a reused
    // chain keeps the settings it had under its last node.
    resetTrail(chainIndex, node);
    _nodeList.push_back(node);
}

void PURibbonTrail::removeNode(Node* node)
{
    const auto listed = std::find(_nodeList.begin(), _nodeList.end(), node);
    if (listed == _nodeList.end())
        return;
    const size_t position = static_cast<size_t>(listed - _nodeList.begin());
    const size_t chainIndex = _nodeToChainSegment[position];
    // The base version on purpose: this class's own clearChain would find the node still listed
    // and start the chain again.
    PUBillboardChain::clearChain(chainIndex);
    // Freed chains go to the back, so the last one freed is the first to be reused.
    _freeChains.push_back(chainIndex);
    _nodeList.erase(listed);
    _nodeToChainSegment.erase(_nodeToChainSegment.begin() + static_cast<std::ptrdiff_t>(position));
    _nodeToSegMap.erase(node);
}

size_t PURibbonTrail::getChainIndexForNode(const Node* node) const
{
    // The map's transparent comparator allows the lookup with a pointer to const, without a cast.
    const auto found = _nodeToSegMap.find(node);
    return found == _nodeToSegMap.end() ? SEGMENT_EMPTY : found->second;
}

void PURibbonTrail::setTrailLength(float length)
{
    _trailLength = length;
    updateElementLength();
}

// Must run after a change of either the trail length or the slots per chain. A length of 100 over
// 20 slots gives a step of 5; over 50 slots it gives 2. The square is kept so that updateTrail can
// compare distances without a root.
void PURibbonTrail::updateElementLength()
{
    _elemLength =
        _maxElementsPerChain > 0 ? _trailLength / static_cast<float>(_maxElementsPerChain) : 0.0f;
    _squaredElemLength = _elemLength * _elemLength;
}

void PURibbonTrail::setInitialColour(size_t chainIndex, const Vec4& colour)
{
    setInitialColour(chainIndex, colour.x, colour.y, colour.z, colour.w);
}

// chainIndex must be below the chain count. Only elements made from now on take the colour; those
// already in the chain keep theirs.
void PURibbonTrail::setInitialColour(size_t chainIndex, float r, float g, float b, float a)
{
    _initialColour[chainIndex] = Vec4(r, g, b, a);
}

void PURibbonTrail::setColourChange(size_t chainIndex, const Vec4& valuePerSecond)
{
    setColourChange(chainIndex, valuePerSecond.x, valuePerSecond.y, valuePerSecond.z,
                    valuePerSecond.w);
}

// timeUpdate subtracts the rate, so a positive value fades and a negative one brightens: an alpha
// of 1 at a rate of 0.5 is 0.7 after 0.6 seconds.
void PURibbonTrail::setColourChange(size_t chainIndex, float r, float g, float b, float a)
{
    _deltaColour[chainIndex] = Vec4(r, g, b, a);
    updateNeedTimeUpdate();
}

void PURibbonTrail::setInitialWidth(size_t chainIndex, float width)
{
    _initialWidth[chainIndex] = width;
}

void PURibbonTrail::setWidthChange(size_t chainIndex, float widthDeltaPerSecond)
{
    _deltaWidth[chainIndex] = widthDeltaPerSecond;
    updateNeedTimeUpdate();
}

// Lets update skip the ageing pass while every chain has zero rates. The rate arrays must already
// cover _chainCount entries when this is called.
void PURibbonTrail::updateNeedTimeUpdate()
{
    const Vec4 still(0.0f, 0.0f, 0.0f, 0.0f);
    _needTimeUpdate = false;
    for (size_t i = 0; i < _chainCount && !_needTimeUpdate; ++i)
        _needTimeUpdate = _deltaWidth[i] != 0.0f || !(_deltaColour[i] == still);
}

void PURibbonTrail::setMaxChainElements(size_t maxElements)
{
    // Refused sizes leave the element length and the running trails untouched.
    if (!sizesFit(maxElements, _chainCount))
        return;
    PUBillboardChain::setMaxChainElements(maxElements);
    updateElementLength();
    resetAllTrails();
}

void PURibbonTrail::setNumberOfChains(size_t numChains)
{
    // Tested before anything changes, so that the per-chain arrays and the free list cannot get
    // out of step with the chain count.
    if (!sizesFit(_maxElementsPerChain, numChains))
        return;
    // The old count decides which chains are new. Going from 0 to 3 leaves the free list as 2, 1,
    // 0, and addNode, taking from the back, hands out chain 0 first.
    const size_t oldChains = _chainCount;
    PUBillboardChain::setNumberOfChains(numChains);
    // New chains start white, 10 wide and without change; existing ones keep their settings.
    _initialColour.resize(numChains, Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    _deltaColour.resize(numChains, Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    _initialWidth.resize(numChains, 10.0f);
    _deltaWidth.resize(numChains, 0.0f);
    if (numChains < oldChains)
    {
        _freeChains.erase(std::remove_if(_freeChains.begin(), _freeChains.end(),
                                         [numChains](size_t chain) { return chain >= numChains; }),
                          _freeChains.end());
        // Nodes whose chains are gone are no longer followed.
        for (size_t k = _nodeList.size(); k-- > 0;)
        {
            // The walk runs from the back so that erasing an entry does not shift those still to
            // be checked.
            if (_nodeToChainSegment[k] < numChains)
                continue;
            _nodeToSegMap.erase(_nodeList[k]);
            _nodeList.erase(_nodeList.begin() + static_cast<std::ptrdiff_t>(k));
            _nodeToChainSegment.erase(_nodeToChainSegment.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    else
    {
        // Chains already free are still taken first; the new ones after them, lowest first.
        for (size_t chain = oldChains; chain < numChains; ++chain)
            _freeChains.insert(_freeChains.begin(), chain);
    }
    // The chains dropped may have held the only non-zero rates.
    updateNeedTimeUpdate();
    resetAllTrails();
}

void PURibbonTrail::clearChain(size_t chainIndex)
{
    PUBillboardChain::clearChain(chainIndex);
    for (size_t k = 0; k < _nodeList.size(); ++k)
    {
        // A chain serves at most one node, so the first match ends the search; a free chain has
        // none and stays empty.
        if (_nodeToChainSegment[k] == chainIndex)
        {
            resetTrail(chainIndex, _nodeList[k]);
            break;
        }
    }
}

Mat4 PURibbonTrail::worldToParent() const
{
    return _parentNode ? _parentNode->getWorldToNodeTransform() : Mat4();
}

Vec3 PURibbonTrail::trackedPosition(Node* node, const Mat4& worldToParent) const
{
    // Going through world space gives the right position however deep the node sits below the
    // parent.
    const Mat4 toParent = worldToParent * node->getNodeToWorldTransform();
    return Vec3(toParent.m[12], toParent.m[13], toParent.m[14]);
}

PUBillboardChain::Element PURibbonTrail::newElement(size_t chainIndex, const Vec3& position,
                                                    const Node* node) const
{
    return Element(position, _initialWidth[chainIndex], 0.0f, _initialColour[chainIndex],
                   node->getRotationQuat());
}

void PURibbonTrail::resetTrail(size_t chainIndex, Node* node)
{
    ChainSegment& segment = _chainSegmentList[chainIndex];
    // Emptied first, so that the two elements added below are the whole chain. updateTrail reads
    // the element behind the head and relies on there being one.
    segment.head = segment.tail = SEGMENT_EMPTY;
    const Element element = newElement(chainIndex, trackedPosition(node, worldToParent()), node);
    // A head and a tail at the same point: the chain grows from there.
    addChainElement(chainIndex, element);
    addChainElement(chainIndex, element);
}

void PURibbonTrail::resetAllTrails()
{
    for (size_t k = 0; k < _nodeList.size(); ++k)
        resetTrail(_nodeToChainSegment[k], _nodeList[k]);
}

// With an element length of 5 and the node 12 past the element behind the head, the first pass
// stops the head at 5 and starts a new one at 12. The 7 left is still too long, so a second pass
// stops that head at 10, and the remaining 2 ends the loop.
void PURibbonTrail::updateTrail(size_t chainIndex, Node* node, const Mat4& worldToParent)
{
    ChainSegment& segment = _chainSegmentList[chainIndex];
    if (segment.head == SEGMENT_EMPTY)
        return;
    const Vec3 position = trackedPosition(node, worldToParent);
    // A jump adds at most one element per slot: any more would only push out the ones just added.
    for (size_t added = 0;; ++added)
    {
        const size_t headSlot = segment.head;
        Element& head = _chainElementList[segment.start + headSlot];
        const Element& next = _chainElementList[segment.start + nextSlot(headSlot)];
        Vec3 diff = position - next.position;
        const float squared = diff.lengthSquared();
        bool done = true;
        // With an element length of zero no elements are added and the head just follows the node;
        // the test also keeps the division below away from a zero distance.
        if (_elemLength > 0.0f && squared >= _squaredElemLength && added < _maxElementsPerChain)
        {
            // The head stops one element length on, and a new head starts at the node.
            head.position = next.position + diff * (_elemLength / std::sqrt(squared));
            addChainElement(chainIndex, newElement(chainIndex, position, node));
            // segment.head now names the new element, so the one just fixed in place is reached
            // through headSlot.
            diff = position - _chainElementList[segment.start + headSlot].position;
            done = diff.lengthSquared() <= _squaredElemLength;
        }
        else
        {
            head.position = position;
            _vertexContentDirty = true;
        }
        // A full chain's tail shrinks by what its head grew, so the trail keeps its length.
        if (nextSlot(segment.tail) == segment.head)
        {
            // diff is the gap between the head and the element behind it. With an element length
            // of 5 and a gap of 2, the tail ends up 3 from its neighbour.
            Element& tail = _chainElementList[segment.start + segment.tail];
            const Element& previous = _chainElementList[segment.start + previousSlot(segment.tail)];
            const Vec3 tailDiff = tail.position - previous.position;
            const float tailLength = tailDiff.length();
            // Right after a restart tail and neighbour can share a point, which gives no direction
            // to shrink along.
            if (tailLength > 1e-06f)
                tail.position =
                    previous.position + tailDiff * ((_elemLength - diff.length()) / tailLength);
        }
        if (done)
            break;
    }
}

void PURibbonTrail::timeUpdate(float time)
{
    for (size_t s = 0; s < _chainCount; ++s)
    {
        const ChainSegment& segment = _chainSegmentList[s];
        if (segment.head == SEGMENT_EMPTY || segment.head == segment.tail)
            continue;
        // The head stays as it was made; everything behind it ages.
        for (size_t e = nextSlot(segment.head);; e = nextSlot(e))
        {
            Element& element = _chainElementList[segment.start + e];
            // Width stops at zero, as a negative rate of loss is not the only case: a wide step of
            // time could otherwise carry it below.
            element.width = std::max(element.width - _deltaWidth[s] * time, 0.0f);
            const Vec4& delta = _deltaColour[s];
            element.color = Vec4(clamp01(element.color.x - delta.x * time),
                                 clamp01(element.color.y - delta.y * time),
                                 clamp01(element.color.z - delta.z * time),
                                 clamp01(element.color.w - delta.w * time));
            if (e == segment.tail)
                break;
        }
    }
    // Set even if no element changed, since the loop does not keep track.
    _vertexContentDirty = true;
}

void PURibbonTrail::update(float deltaTime)
{
    if (_needTimeUpdate)
    {
        // Tested before this call's time is added. With updates of 0.2 seconds, 0.6 is reached in
        // the third call and applied in the fourth, which then starts counting again from 0.2.
        if (_timeSinceFade > FADE_INTERVAL)
        {
            timeUpdate(_timeSinceFade);
            _timeSinceFade = 0.0f;
        }
        _timeSinceFade += deltaTime;
    }
    // Worked out once for all chains. Moving comes after ageing, so elements laid in this call
    // start with their full width and colour.
    const Mat4 toParent = worldToParent();
    for (const auto& entry : _nodeToSegMap)
        updateTrail(entry.second, entry.first, toParent);
}

} // namespace kite
