// Scene-builder documents from outside bytes: the input read from memory with the built-in
// loaders, nested documents looked up in a scratch folder that holds the input itself (so a
// document may nest itself), then every sequence of the result run for a few frames.
#include "fuzz/FuzzScratchFile.h"
#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Data.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Nodes live under a frame loop; one without a view is enough for what the loaders make.
    static kite::Director* const director = kite::Director::getInstance();
    // The input as a file too, under the name a nested record of the seeds uses.
    static kite::fuzz::FuzzScratchFile file(".sbi");
    const std::string& path = file.write(data, size);
    const std::string folder = path.substr(0, path.rfind('/') + 1);

    // A copy in a block of exactly its size, so that a read past the end is caught.
    auto bytes = std::make_shared<kite::Data>();
    bytes->copy(data, static_cast<int64_t>(size));
    auto* reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
    reader->setSBRootPath(folder.c_str());
    kite::Node* root = reader->loadFromData(bytes, nullptr, kite::Size(480, 320));
    if (root)
    {
        root->onEnter();
        scenebuilder::SBAnimationManager* manager = reader->getAnimationManager();
        for (auto* sequence : manager->getSequences())
        {
            manager->runAnimationsForSequenceIdTweenDuration(sequence->getSequenceId(), 0.1f);
            for (int frame = 0; frame < 5; ++frame)
                director->getActionManager()->update(0.25f);
        }
        root->onExit();
    }
    reader->release();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
