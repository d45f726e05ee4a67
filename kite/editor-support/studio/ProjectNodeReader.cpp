/*
 * Writes and reads the options of a nested node file: the common node options, the file's name and
 * its animation speed. The two create methods share buildOptions and differ just in the function
 * that turns the document's path into the stored name. Applying and checking both pass the nested
 * common options on to the helpers for plain nodes.
 */
#include "kite/editor-support/studio/ProjectNodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"

#include <tinyxml2.h>

namespace studio {

namespace {

const flatbuffers::ProjectNodeOptions* projectNodeOptions(const flatbuffers::Table* options)
{
    return reinterpret_cast<const flatbuffers::ProjectNodeOptions*>(options);
}

// The first "InnerActionSpeed" attribute; 1.0 when the element has none.
float innerActionSpeedOf(const tinyxml2::XMLElement* objectData)
{
    for (const tinyxml2::XMLAttribute* attribute = objectData->FirstAttribute(); attribute;
         attribute = attribute->Next())
    {
        if (std::string(attribute->Name()) == "InnerActionSpeed")
            return XmlValue::toFloat(attribute->Value());
    }
    return 1.0f;
}

} // namespace

std::string ProjectNodeReader::nodeFileOf(const std::string& path)
{
    // Only a "." inside the last path element starts an extension: folder names may hold dots.
    const size_t slash = path.rfind('/');
    // For "a/b.csd" the slash is at 1 and the dot at 3, so the first three characters are kept and
    // "a/b.csb" results. For "res.v2/hero" the dot at 3 lies before the slash at 6, so nothing is
    // cut off.
    const size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".csb";
}

flatbuffers::Offset<flatbuffers::Table>
ProjectNodeReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                                flatbuffers::FlatBufferBuilder* builder)
{
    return buildOptions(objectData, builder, &nodeFileOf);
}

flatbuffers::Offset<flatbuffers::Table>
ProjectNodeReader::createDocumentOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                                        flatbuffers::FlatBufferBuilder* builder)
{
    return buildOptions(objectData, builder, [](const std::string& path) { return path; });
}

flatbuffers::Offset<flatbuffers::Table>
ProjectNodeReader::buildOptions(const tinyxml2::XMLElement* objectData,
                                flatbuffers::FlatBufferBuilder* builder,
                                const std::function<std::string(const std::string&)>& fileOf)
{
    if (!objectData || !builder)
        return {};
    // Finished first: neither a nested table nor a string may be created while the outer table is
    // under construction.
    const auto nodeOptions =
        NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    const float innerActionSpeed = innerActionSpeedOf(objectData);
    FileDataElement file;
    // Tells a missing "Path" from an empty one. Once set by one child it stays set for those that
    // follow.
    bool named = false;
    file.read(objectData, [&](const tinyxml2::XMLElement& fileData) {
        named = named || fileData.Attribute("Path") != nullptr;
    });
    // Without a "Path" the name stays empty. Passing the empty path through nodeFileOf would store
    // ".csb" instead, which looks like a real file name.
    const auto fileName = builder->CreateString(named ? fileOf(file.path) : std::string());
    const auto options = flatbuffers::CreateProjectNodeOptions(
        *builder, flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o), fileName,
        innerActionSpeed);
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void ProjectNodeReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    if (!node || !options)
        return;
    NodeReader::getInstance()->setPropsWithFlatBuffers(
        node,
        reinterpret_cast<const flatbuffers::Table*>(projectNodeOptions(options)->nodeOptions()));
}

bool ProjectNodeReader::verifyOptions(flatbuffers::Verifier& verifier,
                                      const flatbuffers::Table* options)
{
    // The order matters: nodeOptions is only followed once the outer table itself has passed the
    // verifier.
    return options && projectNodeOptions(options)->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, projectNodeOptions(options)->nodeOptions());
}

} // namespace studio
