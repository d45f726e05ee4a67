// Studio UI files from outside: the bytes as JSON and as binary JSON, read as a whole UI file into
// a widget tree, and as one options object onto a plain widget and onto each widget kind.
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ListViewReader.h"
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/editor-support/studio/PageViewReader.h"
#include "kite/editor-support/studio/ScrollViewReader.h"
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/editor-support/studio/TextAtlasReader.h"
#include "kite/editor-support/studio/TextBMFontReader.h"
#include "kite/editor-support/studio/TextFieldReader.h"
#include "kite/editor-support/studio/TextReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader0300.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/ZipUtils.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/Slider.h"
#include "kite/ui/Text.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextBMFont.h"
#include "kite/ui/TextField.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Each class reader onto a new widget of its class.
void withEachClassReader(const std::function<void(studio::WidgetReader&, kite::ui::Widget*)>& read)
{
    // Every call creates its own widget, so what one reader leaves on a widget cannot affect the
    // next reader.
    read(*studio::LayoutReader::getInstance(), kite::ui::Layout::create());
    read(*studio::ButtonReader::getInstance(), kite::ui::Button::create());
    read(*studio::ImageViewReader::getInstance(), kite::ui::ImageView::create());
    read(*studio::CheckBoxReader::getInstance(), kite::ui::CheckBox::create());
    read(*studio::SliderReader::getInstance(), kite::ui::Slider::create());
    read(*studio::LoadingBarReader::getInstance(), kite::ui::LoadingBar::create());
    read(*studio::TextReader::getInstance(), kite::ui::Text::create());
    read(*studio::TextAtlasReader::getInstance(), kite::ui::TextAtlas::create());
    read(*studio::TextBMFontReader::getInstance(), kite::ui::TextBMFont::create());
    read(*studio::TextFieldReader::getInstance(), kite::ui::TextField::create());
    read(*studio::ScrollViewReader::getInstance(), kite::ui::ScrollView::create());
    read(*studio::ListViewReader::getInstance(), kite::ui::ListView::create());
    read(*studio::PageViewReader::getInstance(), kite::ui::PageView::create());
}

} // namespace

// Nothing here compares a result: whatever the readers return is dropped, so an input fails only
// by crashing or by a sanitizer's report. Both forms are tried on the same bytes, whether or not
// the first one parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Set before anything is read, so that the ceiling of 4 << 20 = 4194304 covers whatever the
    // readers inflate.
    kite::ZipUtils::setInflateLimit(4 << 20);
    // A copy in a block of exactly its size, so that a read past the end is caught.
    std::unique_ptr<char[]> file(new char[size]);
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes. The zero-length block itself is still a valid, non-null allocation.
    if (size)
        std::memcpy(file.get(), data, size);
    studio::WidgetReader* widgetReader = studio::WidgetReader::getInstance();

    rapidjson::Document document;
    // The iterative parser keeps its nesting on the heap, so a long run of opening brackets cannot
    // exhaust the call stack. The length is passed because the block has no terminating zero.
    // Passing this check proves syntax alone: an input of "[]" gets through, so the readers below
    // also meet a root that is not an object.
    if (!document.Parse<rapidjson::kParseIterativeFlag>(file.get(), size).HasParseError())
    {
        widgetReader->readJsonProperties(kite::ui::Widget::create(), document);
        // A second new widget, so the colour properties are read without the first read's effects.
        widgetReader->readJsonColorProperties(kite::ui::Widget::create(), document);
        withEachClassReader([&](studio::WidgetReader& reader, kite::ui::Widget* widget) {
            reader.readJsonProperties(widget, document);
        });
        // The whole-file reader is a temporary, made anew for each form, so no member of it lasts
        // from one read to the next.
        studio::WidgetPropertiesReader0300().readJsonFile(document, "", "fuzz.json");
    }
    // The block is declared before the document and the loader, so it is destroyed after both.
    studio::CsbLoader loader;
    if (loader.readBinaryBuffer(file.get(), size))
    {
        widgetReader->readBinaryProperties(kite::ui::Widget::create(), &loader,
                                           loader.getRootNode());
        withEachClassReader([&](studio::WidgetReader& reader, kite::ui::Widget* widget) {
            reader.readBinaryProperties(widget, &loader, loader.getRootNode());
        });
        studio::WidgetPropertiesReader0300().readBinaryFile(&loader, loader.getRootNode(),
                                                            "fuzz.csb");
    }
    // The manager is a singleton that outlasts this call, so its actions are released here, before
    // the widgets go, rather than carried into the next input.
    if (studio::ActionManagerEx* manager = studio::ActionManagerEx::getInstance())
        manager->releaseActions();
    // No frame loop runs to empty the pool, so without this the autoreleased widgets would pile up
    // from input to input.
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
