/*
 * Writes a sprite element of the editor's XML as a SpriteOptions table and builds a kite::Sprite
 * from such a table. The table nests the common options made by NodeReader and a file resource
 * whose type decides between a texture and a sprite frame. Applying goes from the image to the
 * common options and then to colour and flips, so the sprite's own settings have the last word.
 * While writing, sheets of frames are also gathered in the shared CsdToFlatBuffersConverter
 * instance.
 */
#include "kite/editor-support/studio/SpriteReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/ReaderOptionsCheck.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Sprite.h"

#include <tinyxml2.h>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo spriteReaderType("SpriteReader", &SpriteReader::createInstance);

const flatbuffers::Table* commonOptionsOf(const flatbuffers::SpriteOptions* options)
{
    return reinterpret_cast<const flatbuffers::Table*>(options->nodeOptions());
}

// Sets the sprite's image, or adds the label naming what is missing.
void setImage(kite::Sprite* sprite, const flatbuffers::ResourceData* fileData)
{
    // Missing file data reads as type 0 with empty paths, and so ends in the same marker label as
    // an empty path.
    const int resourceType = fileData ? fileData->resourceType() : 0;
    const std::string path = fileData ? FileDataElement::textOf(fileData->path()) : std::string();
    const std::string plist =
        fileData ? FileDataElement::textOf(fileData->plistFile()) : std::string();
    WidgetReader::loadImageOrMarkMissing(
        sprite, path, plist, resourceType,
        [sprite](const std::string& image, int type) {
            // Type 0 takes the string as an image file; any other type takes it as the name of a
            // sprite frame.
            if (type == 0)
                sprite->setTexture(image);
            else
                sprite->setSpriteFrame(image);
        },
        WidgetReader::EmptyPath::Marked);
}

} // namespace

SpriteReader* SpriteReader::getInstance()
{
    static SpriteReader* instance = new SpriteReader();
    return instance;
}

kite::Ref* SpriteReader::createInstance()
{
    return getInstance();
}

int SpriteReader::getResourceType(const std::string& word)
{
    return CsdToFlatBuffersConverter::getInstance()->getResourceType(word);
}

flatbuffers::Offset<flatbuffers::Table>
SpriteReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    // Built before the sprite's own table is started, since flatbuffers tables cannot be nested
    // while open.
    const auto nodeOptions =
        NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    FileDataElement file;
    int resourceType = 0;
    // The callback reads file.plist, so the plist has to be filled in by the time it runs. An
    // element without a Type attribute keeps type 0.
    file.read(objectData, [&](const tinyxml2::XMLElement& fileData) {
        if (const char* type = fileData.Attribute("Type"))
            resourceType = getResourceType(type);
        // The string is created in the same builder as the options, because a flatbuffers offset
        // has a meaning only inside the buffer it was made in.
        if (resourceType == 1)
            CsdToFlatBuffersConverter::getInstance()->addPlistFile(
                builder->CreateString(file.plist));
    });
    const auto fileData = file.build(*builder, resourceType);
    const auto options = flatbuffers::CreateSpriteOptions(
        *builder, flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o), fileData);
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void SpriteReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const auto* options = reinterpret_cast<const flatbuffers::SpriteOptions*>(table);
    auto* sprite = dynamic_cast<kite::Sprite*>(node);
    // A node that is not a sprite still gets the common options, opacity and colour below, but no
    // image and no flips.
    if (sprite)
        setImage(sprite, options->fileData());

    NodeReader::getInstance()->setPropsWithFlatBuffers(node, commonOptionsOf(options));
    const flatbuffers::WidgetOptions* common = options->nodeOptions();
    if (!common)
        return;
    // The common options set the colour already; a sprite sets it again only when it is not white.
    if (const flatbuffers::Color* color = common->color())
    {
        if (color->a() != 255)
            node->setOpacity(color->a());
        if (color->r() != 255 || color->g() != 255 || color->b() != 255)
            node->setColor(kite::Color3B(color->r(), color->g(), color->b()));
    }
    // Flips are only ever turned on here: a false flag leaves the sprite as it is, so applying
    // other options to a flipped sprite does not turn it back.
    if (sprite && common->flipX())
        sprite->setFlippedX(true);
    if (sprite && common->flipY())
        sprite->setFlippedY(true);
}

kite::Node* SpriteReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    // With null options the sprite is still returned, with no image and no marker label, because
    // setPropsWithFlatBuffers then returns at once.
    kite::Sprite* sprite = kite::Sprite::create();
    if (sprite)
        setPropsWithFlatBuffers(sprite, options);
    return sprite;
}

bool SpriteReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    return ReaderOptionsCheck::passesWithFileData<flatbuffers::SpriteOptions>(verifier, options);
}

} // namespace studio
