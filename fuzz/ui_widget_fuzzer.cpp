// Studio UI files from outside: the bytes as JSON and as binary JSON, read as a whole UI file into
// a widget tree, and as one options object onto a plain widget and onto a panel.
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader0300.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/ZipUtils.h"
#include "kite/ui/Layout.h"


#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kite::ZipUtils::setInflateLimit(4 << 20);
    // A copy in a block of exactly its size, so that a read past the end is caught.
    std::unique_ptr<char[]> file(new char[size]);
    if (size)
        std::memcpy(file.get(), data, size);
    studio::WidgetReader* widgetReader = studio::WidgetReader::getInstance();
    studio::LayoutReader* layoutReader = studio::LayoutReader::getInstance();

    rapidjson::Document document;
    if (!document.Parse<rapidjson::kParseIterativeFlag>(file.get(), size).HasParseError())
    {
        widgetReader->readJsonProperties(kite::ui::Widget::create(), document);
        widgetReader->readJsonColorProperties(kite::ui::Widget::create(), document);
        layoutReader->readJsonProperties(kite::ui::Layout::create(), document);
        studio::WidgetPropertiesReader0300().readJsonFile(document, "", "fuzz.json");
    }
    studio::CsbLoader loader;
    if (loader.readBinaryBuffer(file.get(), size))
    {
        widgetReader->readBinaryProperties(kite::ui::Widget::create(), &loader,
                                           loader.getRootNode());
        layoutReader->readBinaryProperties(kite::ui::Layout::create(), &loader,
                                           loader.getRootNode());
        studio::WidgetPropertiesReader0300().readBinaryFile(&loader, loader.getRootNode(),
                                                            "fuzz.csb");
    }
    if (studio::ActionManagerEx* manager = studio::ActionManagerEx::getInstance())
        manager->releaseActions();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
