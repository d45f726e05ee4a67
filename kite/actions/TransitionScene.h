#pragma once

#include "kite/scene/Scene.h"

namespace kite {

class Action;

// A scene that stands between the running scene (the out scene) and the scene that follows it (the
// in scene), animates the two with actions, and then has the frame loop run the in scene. It makes
// the exit and enter calls of both scenes itself, so that each gets them once although the frame
// loop switches scenes twice. Events are off while it runs.
class TransitionScene : public Scene
{
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    // False, with a log line, for a null scene, for the running scene, and while the running scene
    // is itself a transition: that one would become the out scene and never end.
    bool initWithDuration(float duration, Scene* scene);

    // Ends the animation: both scenes are put back to rest, and the in scene takes over on a later
    // frame, never inside this call.
    void finish();
    void hideOutShowIn();

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isInSceneOnTop() const { return _isInSceneOnTop; }

    // Told by the frame loop just before it exits this transition for the scene that runs next.
    // Only the in scene carries on the transition's enter calls; toward any other scene (or none,
    // when the frame loop is torn down) both scenes are let go.
    void setSceneTakingOver(Scene* scene) { _sceneTakingOver = scene; }
    // Whether that scene is the one this transition entered, so that it needs no enter calls.
    bool handsOverTo(const Scene* scene) const { return scene && scene == _inScene; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    TransitionScene() = default;

    // Chooses the draw order; may read fields the subclass set before the initialisation.
    virtual void orderScenes();

    // The shared tail of every creator: the object initialised with the creator's arguments and
    // autoreleased, or deleted and null when the initialisation refused.
    template <class T, class... Settings>
    static T* initialised(T* transition, Settings... settings)
    {
        if (!transition->initWithDuration(settings...))
        {
            delete transition;
            return nullptr;
        }
        transition->autorelease();
        return transition;
    }

    // Runs one of the transition's own actions on a scene. The scenes may outlive the transition
    // (a pushed-over scene, or both when a transition is cut short), so these actions are marked to
    // be stopped when it exits: none of them may call back into it afterwards.
    void runOnScene(Scene* scene, Action* action);
    // The two scenes in draw order, each visited with the transition's renderer and transform.
    void visitInOrder(Node* inPart, Node* outPart, Renderer* renderer, const Mat4& transform,
                      uint32_t flags);

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.0f;
    bool _isInSceneOnTop = false;
    // Whether the call that installed this transition replaced the out scene (true) or pushed over
    // it (false): a pushed-over scene stays on the stack and must keep its actions.
    bool _isSendCleanupToScene = false;

private:
    void swapScenes(float);
    void stopSceneActions();
    bool handsOverNormally() const { return handsOverTo(_sceneTakingOver); }
    static void putToRest(Node* scene, bool visible);

    Scene* _sceneTakingOver = nullptr;
};

} // namespace kite
