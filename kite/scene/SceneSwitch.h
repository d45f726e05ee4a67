#pragma once

namespace kite {

class Scene;

// The scene switch nodes call up to: a transition hands the game over to its scene, a text field
// moves onto the running scene. The frame loop owns the scene stack and hands itself down as this
// interface.
class SceneSwitch
{
public:
    virtual Scene* getRunningScene() const = 0;
    // Makes the scene the next one to run in place of the running one, cleaning that one up.
    virtual void replaceScene(Scene* scene) = 0;
    // Whether the switch ahead cleans up the scene it leaves: true after a replace or a pop, false
    // after a push.
    virtual bool isSendCleanupToScene() const = 0;

protected:
    virtual ~SceneSwitch() = default;
};

} // namespace kite
