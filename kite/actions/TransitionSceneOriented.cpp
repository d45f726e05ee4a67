/*
 * Gives a transition its turning direction: the shared initialisation runs first, and the
 * orientation is stored only when that succeeds, since a refused object is deleted and its creator
 * returns null.
 */
#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

TransitionSceneOriented* TransitionSceneOriented::create(float duration, Scene* scene,
                                                         Orientation orientation)
{
    return initialised(new TransitionSceneOriented(), duration, scene, orientation);
}

bool TransitionSceneOriented::initWithDuration(float duration, Scene* scene,
                                               Orientation orientation)
{
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    _orientation = orientation;
    return true;
}

} // namespace kite
