/*
 * Turns a 3D model element of the editor's XML into a flatbuffers table, and such a table into a
 * kite::Sprite3D. Writing nests the options built by Node3DReader inside the model's own table,
 * beside the model file and the run flag. Creating picks a loaded or an empty model by whether the
 * file exists, then passes it to setPropsWithFlatBuffers, which ends with Node3DReader. Tables
 * travel as untyped flatbuffers::Table pointers and are cast back, so one given here must have
 * been built as Sprite3DOptions.
 */
#include "kite/editor-support/studio/Sprite3DReader.h"

#include "kite/actions/Animate3D.h"
#include "kite/3d/Animation3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/actions/RepeatForever.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/Node3DReader.h"
#include "kite/editor-support/studio/Node3DResource.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"

#include <tinyxml2.h>

#include <cstring>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo sprite3DReaderType("Sprite3DReader",
                                                       &Sprite3DReader::createInstance);

const flatbuffers::Sprite3DOptions* modelOptionsOf(const flatbuffers::Table* table)
{
    return reinterpret_cast<const flatbuffers::Sprite3DOptions*>(table);
}

std::string modelPathOf(const flatbuffers::Sprite3DOptions* options)
{
    // A table without file data gives an empty path, so callers need no null test of their own.
    const flatbuffers::ResourceData* fileData = options->fileData();
    return fileData ? FileDataElement::textOf(fileData->path()) : std::string();
}

// Runs the model file's default animation for ever, when it has one.
void runDefaultAnimation(kite::Node& model, const std::string& path)
{
    // A null from one step is carried through the next ones, so a file without an animation starts
    // nothing.
    kite::Animation3D* animation = kite::Animation3D::create(path, "");
    kite::Animate3D* animate = animation ? kite::Animate3D::create(animation) : nullptr;
    kite::RepeatForever* forever = animate ? kite::RepeatForever::create(animate) : nullptr;
    if (forever)
        model.runAction(forever);
}

} // namespace

Sprite3DReader* Sprite3DReader::getInstance()
{
    static Sprite3DReader* instance = new Sprite3DReader();
    return instance;
}

kite::Ref* Sprite3DReader::createInstance()
{
    return getInstance();
}

flatbuffers::Offset<flatbuffers::Table>
Sprite3DReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                             flatbuffers::FlatBufferBuilder* builder)
{
    if (!builder)
    {
        kite::log("Sprite3DReader: no builder to build model options in");
        return 0;
    }
    // The nested node options and the file data are finished before CreateSprite3DOptions starts
    // the outer table, because a flatbuffers builder cannot hold two open tables at once.
    const auto node3DOptions =
        Node3DReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    const char* runAction = objectData ? objectData->Attribute("RunAction3D") : nullptr;
    // The comparison is exact: "true", "1" or a missing attribute all leave the animation off.
    const bool runAction3D = runAction && std::strcmp(runAction, "True") == 0;
    const auto fileData = Node3DResource::write(objectData, *builder);
    const auto options = flatbuffers::CreateSprite3DOptions(
        *builder, flatbuffers::Offset<flatbuffers::Node3DOptions>(node3DOptions.o), fileData,
        runAction3D);
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void Sprite3DReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const auto* options = modelOptionsOf(table);
    const std::string path = modelPathOf(options);
    // Tested here as well as at creation, so the empty model made for a missing file does not try
    // to load an animation from it.
    if (options->runAction3D() && kite::FileUtils::getInstance()->isFileExist(path))
        runDefaultAnimation(*node, path);

    // Either level may be absent from the table; the colour is then skipped.
    const flatbuffers::Node3DOptions* node3D = options->node3DOptions();
    const flatbuffers::WidgetOptions* common = node3D ? node3D->nodeOptions() : nullptr;
    if (const flatbuffers::Color* color = common ? common->color() : nullptr)
    {
        // Opacity and colour are judged apart: alpha 128 with 255, 255, 255 sets only the opacity,
        // and alpha 255 with 200, 255, 255 sets only the colour.
        if (color->a() != 255)
            node->setOpacity(color->a());
        if (color->r() != 255 || color->g() != 255 || color->b() != 255)
            node->setColor(kite::Color3B(color->r(), color->g(), color->b()));
    }
    Node3DReader::getInstance()->setPropsWithFlatBuffers(
        node, reinterpret_cast<const flatbuffers::Table*>(node3D));
}

kite::Node* Sprite3DReader::createNodeWithFlatBuffers(const flatbuffers::Table* table)
{
    if (!table)
        return nullptr;
    const std::string path = modelPathOf(modelOptionsOf(table));
    kite::Sprite3D* model = kite::FileUtils::getInstance()->isFileExist(path)
                                ? kite::Sprite3D::create(path)
                                : kite::Sprite3D::create();
    // A file that exists but does not load gives no node; its loader has said why.
    if (model)
        setPropsWithFlatBuffers(model, table);
    return model;
}

bool Sprite3DReader::verifyOptions(flatbuffers::Verifier& verifier,
                                   const flatbuffers::Table* options)
{
    return Node3DResource::passes<flatbuffers::Sprite3DOptions>(verifier, options);
}

} // namespace studio
