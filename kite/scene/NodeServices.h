#pragma once

namespace kite {

class ActionManager;
class EventDispatcher;
class FrameLoop;
class Scheduler;
class TextureCache;

// What a node takes when it is made: the services that run its scheduled work, actions and event
// listeners, the cache its textures load through, and the frame loop it calls up to (scene
// switches, projection). The Director installs its own when it starts. A node made where no frame
// loop runs (a program without the frame layer) gets services of this record's own making, which
// work as the Director's do, and a null frame loop.
struct NodeServices
{
    Scheduler* scheduler = nullptr;
    ActionManager* actionManager = nullptr;
    EventDispatcher* eventDispatcher = nullptr;
    TextureCache* textureCache = nullptr;
    // Null where no frame loop runs.
    FrameLoop* frameLoop = nullptr;

    // The installed services; on first need starts the frame layer (which installs its own), and
    // when there is none, makes a set of its own (logged once).
    static const NodeServices& get();
    // The installed services, or null, never starting anything.
    static const NodeServices* peek();
    // The Director's, when it starts and when it swaps one of them; cleared when it goes.
    static void install(const NodeServices& services);
    static void clear();
};

} // namespace kite
