// Studio scene files from outside: the first input byte picks JSON (even) or binary JSON (odd); the
// rest is the file, read through the scene reader with every component it names and the trigger
// manager in its script-engine-free form. The scene's numbered events are then dispatched, the
// tree is searched by tag and everything is dropped.
#include "fuzz/FuzzScratchFile.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ZipUtils.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static kite::Director* const director = kite::Director::getInstance();
    static kite::fuzz::FuzzScratchFile jsonFile(".json");
    static kite::fuzz::FuzzScratchFile binaryFile(".csb");
    kite::ZipUtils::setInflateLimit(4 << 20);
    director->getEventDispatcher()->setEnabled(true);

    const bool binary = data[0] & 1;
    kite::fuzz::FuzzScratchFile& file = binary ? binaryFile : jsonFile;
    studio::SceneReader* reader = studio::SceneReader::getInstance();
    const std::string& path = file.write(data + 1, size - 1);
    for (auto attach : {studio::SceneReader::AttachComponentType::OWN_NODE,
                        studio::SceneReader::AttachComponentType::RENDERER_AS_NODE})
    {
        if (kite::Node* root = reader->createNodeWithSceneFile(path, attach))
        {
            volatile size_t read = root->getChildrenCount();
            (void)read;
            reader->getNodeByTag(1);
        }
        for (int event = -1; event < 10; ++event)
            director->getEventDispatcher()->dispatchCustomEvent(std::to_string(event));
        studio::TriggerMng::destroyInstance();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    return 0;
}
