#pragma once

namespace kite {

class ActionManager;
class EventDispatcher;
class GLView;
class GLViewHolder;
class ProjectionRestorer;
class Scene;
class SceneSwitch;
class Scheduler;
class TextureCache;

// What a node takes when it is made: the services that run its scheduled work, actions and event
// listeners, the cache its textures load through, and the few narrow ways up to the frame loop (the
// scene switch, the GL view, the window projection's restorer). The Director installs its own when
// it starts. A node made where no frame loop runs (a program without the frame layer) gets services
// of this record's own making, which work as the Director's do, and no ways up.
struct NodeServices
{
    Scheduler* scheduler = nullptr;
    ActionManager* actionManager = nullptr;
    EventDispatcher* eventDispatcher = nullptr;
    TextureCache* textureCache = nullptr;
    // Each null where no frame loop runs.
    SceneSwitch* sceneSwitch = nullptr;
    GLViewHolder* glViewHolder = nullptr;
    ProjectionRestorer* projectionRestorer = nullptr;

    // The installed services; on first need starts the frame layer (which installs its own), and
    // when there is none, makes a set of its own (logged once).
    static const NodeServices& get();
    // The installed services, or null, never starting anything.
    static const NodeServices* peek();
    // What the installed services' ways up answer now, for code handed no node (a static call, a
    // field closing the keyboard as it goes): null where none is installed or no frame loop runs.
    // Never starts anything.
    static GLView* peekOpenGLView();
    static Scene* peekRunningScene();
    // The Director's, when it starts and when it swaps one of them; cleared when it goes.
    static void install(const NodeServices& services);
    static void clear();
};

} // namespace kite
