// Scene trigger lists from outside files, in the form the engine takes them without a script
// engine: the first input byte picks JSON (even) or binary JSON (odd); the rest is a scene root
// whose "Triggers" array, or binary child 13, is read into trigger objects and also converted to
// the JSON the scripts would receive. The numbered events are then dispatched and all is cleared.
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/editor-support/studio/stExpCsbNode.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/ZipUtils.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static kite::Director* const director = kite::Director::getInstance();
    kite::ZipUtils::setInflateLimit(4 << 20);
    const bool binary = data[0] & 1;
    // A copy in a block of exactly its size, so that a read past the end is caught.
    const size_t length = size - 1;
    std::unique_ptr<char[]> file(new char[length]);
    if (length)
        std::memcpy(file.get(), data + 1, length);

    studio::TriggerMng* manager = studio::TriggerMng::getInstance();
    rapidjson::Document document;
    studio::CsbLoader loader;
    if (!binary)
    {
        if (!document.Parse<rapidjson::kParseIterativeFlag>(file.get(), length).HasParseError())
            manager->loadTriggers(document);
    }
    else if (loader.readBinaryBuffer(file.get(), length))
    {
        const studio::stExpCsbNode* root = loader.getRootNode();
        const studio::stExpCsbNode* children = root->getChildArray(&loader);
        manager->loadTriggers(&loader, children, root->getChildNum());
        if (root->getChildNum() > 13)
        {
            rapidjson::Document converted;
            studio::TriggerMng::binaryTriggersToJson(converted, &loader, children[13]);
        }
    }
    for (int event = -1; event < 10; ++event)
        director->getEventDispatcher()->dispatchCustomEvent(std::to_string(event));
    studio::TriggerMng::destroyInstance();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
