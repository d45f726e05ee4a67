// Widget options from outside: the bytes as a node file's options table (each widget reader's,
// and the common options alone), checked and, when the check passes, applied; and as an editor
// document whose root element becomes each table, which must then pass their own check.
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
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
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <tinyxml2.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

bool passes(studio::NodeReaderProtocol& reader, const uint8_t* data, size_t size)
{
    flatbuffers::Verifier verifier(data, size);
    return verifier.VerifyOffset(0)
           && reader.verifyOptions(verifier, flatbuffers::GetRoot<flatbuffers::Table>(data));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy in a block of exactly its size, so that a read past the end is caught.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    if (size)
        std::memcpy(bytes.get(), data, size);
    studio::NodeReaderProtocol* readers[] = {
        studio::LayoutReader::getInstance(),     studio::WidgetReader::getInstance(),
        studio::ButtonReader::getInstance(),     studio::ImageViewReader::getInstance(),
        studio::CheckBoxReader::getInstance(),   studio::SliderReader::getInstance(),
        studio::LoadingBarReader::getInstance(), studio::TextReader::getInstance(),
        studio::TextAtlasReader::getInstance(),  studio::TextBMFontReader::getInstance(),
        studio::TextFieldReader::getInstance(),  studio::ScrollViewReader::getInstance(),
        studio::ListViewReader::getInstance(),   studio::PageViewReader::getInstance()};
    for (studio::NodeReaderProtocol* reader : readers)
        if (passes(*reader, bytes.get(), size))
            reader->createNodeWithFlatBuffers(
                flatbuffers::GetRoot<flatbuffers::Table>(bytes.get()));

    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(bytes.get()), size) == tinyxml2::XML_SUCCESS
        && document.RootElement())
    {
        for (studio::NodeReaderProtocol* reader : readers)
        {
            flatbuffers::FlatBufferBuilder builder;
            builder.Finish(reader->createOptionsWithFlatBuffers(document.RootElement(), &builder));
            // What the readers write from any element is what they accept.
            if (!passes(*reader, builder.GetBufferPointer(), builder.GetSize()))
                std::abort();
            reader->createNodeWithFlatBuffers(
                flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer()));
        }
    }
    studio::CsdToFlatBuffersConverter::getInstance()->clearPlistFiles();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
