#include "kite/editor-support/studio/SingleNodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo singleNodeReaderType("SingleNodeReader",
                                                         &SingleNodeReader::createInstance);

const flatbuffers::SingleNodeOptions* singleNodeOptions(const flatbuffers::Table* options)
{
    return reinterpret_cast<const flatbuffers::SingleNodeOptions*>(options);
}

} // namespace

flatbuffers::Offset<flatbuffers::Table>
SingleNodeReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                               flatbuffers::FlatBufferBuilder* builder)
{
    const auto nodeOptions =
        NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    const auto table = flatbuffers::CreateSingleNodeOptions(
        *builder, flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o));
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void SingleNodeReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    if (!options)
        return;
    NodeReader::getInstance()->setPropsWithFlatBuffers(
        node,
        reinterpret_cast<const flatbuffers::Table*>(singleNodeOptions(options)->nodeOptions()));
}

kite::Node* SingleNodeReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    kite::Node* node = kite::Node::create();
    if (node)
        setPropsWithFlatBuffers(node, options);
    return node;
}

bool SingleNodeReader::verifyOptions(flatbuffers::Verifier& verifier,
                                     const flatbuffers::Table* options)
{
    return options && singleNodeOptions(options)->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, singleNodeOptions(options)->nodeOptions());
}

} // namespace studio
