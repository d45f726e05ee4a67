// Editor source documents from outside: the text through the converter and the preview build of
// its tree and timeline. The input is kept in an empty scratch folder of this process's own as
// "self.csd", where nested documents are looked for, so that a document naming itself reaches the
// nesting guard.
#include "fuzz/FuzzScratchFolder.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kite::fuzz::FuzzScratchFolder folder("kite-fuzz-csd");
    folder.write("self.csd", data, size);
    // The converter alone, outside simulator mode, then the preview of tree and timeline.
    studio::CsdToFlatBuffersConverter* converter = studio::CsdToFlatBuffersConverter::getInstance();
    converter->setSimulatorMode(false);
    if (converter->createFlatBuffersFromCsdFile("self.csd"))
        converter->releaseBuilder();
    if (kite::Node* root =
            kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator("self.csd"))
    {
        volatile size_t read = root->getChildrenCount();
        (void)read;
    }
    studio::timeline::ActionTimelineCache::getInstance()->createActionWithFlatBuffersForSimulator(
        "self.csd");
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
