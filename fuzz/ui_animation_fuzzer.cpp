// Studio UI animations from outside files: the animation part of a UI file, as JSON and as binary
// JSON, read into the manager onto a small widget tree, then each animation shown at several
// times, played, stopped and released.
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/ZipUtils.h"
#include "kite/ui/Widget.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// A root with action tag 0 and three widgets tagged 1 to 3, the third nested.
kite::ui::Widget* widgetTree()
{
    kite::ui::Widget* root = kite::ui::Widget::create();
    kite::ui::Widget* parent = root;
    for (int tag = 1; tag <= 3; ++tag)
    {
        kite::ui::Widget* widget = kite::ui::Widget::create();
        widget->setActionTag(tag);
        parent->addChild(widget);
        if (tag == 2)
            parent = widget;
    }
    return root;
}

void exercise(studio::ActionObject* object)
{
    for (float time : {0.0f, 0.05f, 1.0f, 1e6f})
        object->updateToFrameByTime(time);
    object->play();
    object->simulationActionUpdate(0);
    object->stop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kite::ZipUtils::setInflateLimit(4 << 20);
    // A copy in a block of exactly its size, so that a read past the end is caught.
    std::unique_ptr<char[]> file(new char[size]);
    if (size)
        std::memcpy(file.get(), data, size);
    kite::ui::Widget* root = widgetTree();
    studio::ActionManagerEx* manager = studio::ActionManagerEx::getInstance();

    rapidjson::Document document;
    if (!document.Parse<rapidjson::kParseIterativeFlag>(file.get(), size).HasParseError())
    {
        manager->initFromJson("ui/fuzz.json", document, root);
        const studio::JsonValueHelper* helper = studio::JsonValueHelper::getInstance();
        const int count = helper->getArrayCount(document, "actionlist");
        for (int i = 0; i < count; ++i)
        {
            auto* object = new studio::ActionObject();
            object->initFromJson(helper->getSubDictionary(document, "actionlist", i), root);
            exercise(object);
            object->release();
        }
    }

    studio::CsbLoader loader;
    if (loader.readBinaryBuffer(file.get(), size))
    {
        manager->initFromBinary("fuzz.csb", root, &loader, loader.getRootNode());
        if (const studio::stExpCsbNode* list =
                studio::CsbNodeReader::findChild(&loader, loader.getRootNode(), "actionlist"))
        {
            studio::CsbNodeReader::forEachChild(
                &loader, list, [&](const studio::stExpCsbNode& child, const char*) {
                    auto* object = new studio::ActionObject();
                    object->initFromBinary(&loader, &child, root);
                    exercise(object);
                    object->release();
                });
        }
    }

    manager->releaseActions();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
