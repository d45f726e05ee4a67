#include "kite/editor-support/studio/ClassOptions.h"

#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/Log.h"

namespace studio {

flatbuffers::Offset<flatbuffers::WidgetOptions>
ClassOptions::buildCommon(const char* readerName, const tinyxml2::XMLElement* objectData,
                          flatbuffers::FlatBufferBuilder* builder)
{
    if (!objectData || !builder)
    {
        kite::log("%s: no %s to build options from", readerName,
                  objectData ? "builder" : "element");
        return 0;
    }
    WidgetReader* common = WidgetReader::getInstance();
    if (!common)
        return 0;
    return flatbuffers::Offset<flatbuffers::WidgetOptions>(
        common->createOptionsWithFlatBuffers(objectData, builder).o);
}

} // namespace studio
