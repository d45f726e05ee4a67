/*
 * Adds animation playback to SkeletonRenderer by driving an spAnimationState over the skeleton.
 * Each update advances the state, applies it to the skeleton and then recomputes the world
 * transforms, in that order. The state reports back through two static hooks: one finds the node
 * in rendererObject and passes the event to its listeners, the other frees the listeners hung on a
 * track entry. Calls that may run listeners hold a reference to the node until they are done.
 */
#include "kite/editor-support/spine/SkeletonAnimation.h"

#include "kite/editor-support/spine/TrackEntryListeners.h"
#include "kite/editor-support/spine/runtime/spAnimationState.h"
#include "kite/editor-support/spine/runtime/spAnimationStateData.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "kite/runtime/Log.h"

namespace spine {

namespace {

// Holds a reference for the length of a call that may run listeners, which may drop the node's
// last one.
class KeepAlive
{
public:
    // The node must not be null, as it is retained without a check.
    explicit KeepAlive(kite::Ref* node)
        : _node(node)
    {
        _node->retain();
    }
    // This may be the release that destroys the node, so nothing in the guarded scope may touch
    // the node after it.
    ~KeepAlive() { _node->release(); }
    // A copy would release a second time without having retained.
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    kite::Ref* _node;
};

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile,
                                                     const std::string& atlasFile, float scale)
{
    auto* node = new SkeletonAnimation();
    if (!node->initWithFile(skeletonDataFile, atlasFile, scale))
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::~SkeletonAnimation()
{
    // The state first: its entries' disposal needs the node's hooks, not its data.
    _state.reset();
    // Second, because the state was built on this object and refers to it.
    _stateData.reset();
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonDataFile,
                                     const std::string& atlasFile, float scale)
{
    // The base has to succeed first: the state data below is built from the skeleton data it
    // loads.
    if (!SkeletonRenderer::initWithFile(skeletonDataFile, atlasFile, scale))
        return false;
    _stateData = std::make_unique<spAnimationStateData>(*getSkeletonData());
    _state = std::make_unique<spAnimationState>(*_stateData);
    // animationStateHook casts this pointer back to SkeletonAnimation, so nothing else may be
    // stored here.
    _state->rendererObject = this;
    _state->listener = &SkeletonAnimation::animationStateHook;
    _state->disposeTrackEntry = &SkeletonAnimation::disposeTrackEntryHook;
    return true;
}

void SkeletonAnimation::update(float delta)
{
    // Declared first so that it is destroyed last: a listener run by the state may drop the node,
    // and the lines after it still use the skeleton.
    KeepAlive keepAlive(this);
    // Gets the plain delta because the base multiplies by the time scale itself. At a time scale
    // of 0.5, a delta of 0.02 advances both the skeleton and the state by 0.01.
    SkeletonRenderer::update(delta);
    _state->update(delta * getTimeScale());
    _state->apply(*getSkeleton());
    // Must follow apply, which changes the bones' poses; otherwise the frame would be drawn with
    // the transforms of the previous one.
    getSkeleton()->updateWorldTransform();
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation,
                               float duration)
{
    _stateData->setMix(fromAnimation, toAnimation, duration);
}

const spAnimation* SkeletonAnimation::findAnimation(const std::string& name) const
{
    const spAnimation* animation = getSkeletonData()->findAnimation(name);
    if (animation == nullptr)
        kite::log("Spine: Animation not found: %s", name.c_str());
    return animation;
}

spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    const spAnimation* animation = findAnimation(name);
    // An unknown name leaves the tracks as they are; findAnimation has logged it.
    if (animation == nullptr)
        return nullptr;
    KeepAlive keepAlive(this);
    return _state->setAnimation(trackIndex, *animation, loop);
}

spTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop,
                                              float delay)
{
    const spAnimation* animation = findAnimation(name);
    if (animation == nullptr)
        return nullptr;
    KeepAlive keepAlive(this);
    return _state->addAnimation(trackIndex, *animation, loop, delay);
}

void SkeletonAnimation::clearTracks()
{
    // Clearing ends the entries that are playing, and an end listener may release the node.
    KeepAlive keepAlive(this);
    _state->clearTracks();
}

void SkeletonAnimation::clearTrack(int trackIndex)
{
    KeepAlive keepAlive(this);
    _state->clearTrack(trackIndex);
}

void SkeletonAnimation::onAnimationStateEvent(int trackIndex, int type, spEvent* event,
                                              int loopCount)
{
    _listeners.notify(trackIndex, type, event, loopCount);
}

// Uses the entry that is current on the track at the time of the call. An entry without listeners,
// or an empty track, is passed over.
void SkeletonAnimation::onTrackEntryEvent(int trackIndex, int type, spEvent* event, int loopCount)
{
    const spTrackEntry* entry = _state->getCurrent(trackIndex);
    if (entry != nullptr && entry->rendererObject != nullptr)
        static_cast<const TrackEntryListeners*>(entry->rendererObject)
            ->notify(trackIndex, type, event, loopCount);
}

void SkeletonAnimation::animationStateHook(spAnimationState* state, int trackIndex, int type,
                                           const spEvent* event, int loopCount)
{
    auto* node = static_cast<SkeletonAnimation*>(state->rendererObject);
    // Listeners see the event mutable, as the runtime hands it; it lives in the animation data.
    node->onAnimationStateEvent(trackIndex, type, const_cast<spEvent*>(event), loopCount);
}

// The node owns the listeners hung on an entry, and this is where they are freed. An entry's
// rendererObject must be null or a TrackEntryListeners made with new, since the cast is unchecked.
void SkeletonAnimation::disposeTrackEntryHook(spAnimationState*, spTrackEntry* entry)
{
    delete static_cast<TrackEntryListeners*>(entry->rendererObject);
    // Cleared so that a later look at the entry finds no listeners instead of a dangling pointer.
    entry->rendererObject = nullptr;
}

} // namespace spine
