/*
 * Carries an armature node from its XML description to a FlatBuffers options table and from there
 * to a live studio::Armature. createOptionsWithFlatBuffers writes the table;
 * createNodeWithFlatBuffers reads it, making the armature, loading its file and starting its
 * animation before NodeReader applies the generic node options. verifyOptions tells whether a
 * table holds what the reading side needs. The armature is looked up by the file's base name, so
 * the two have to be named alike.
 */
#include "kite/editor-support/studio/ArmatureNodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/PlaceholderNode.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"

#include <tinyxml2.h>

#include <cstring>

namespace {

const kite::ObjectFactory::TypeInfo armatureNodeReaderType("ArmatureNodeReader",
                                                           &ArmatureNodeReader::createInstance);

// Only relabels the pointer and checks nothing: the table really has to be an armature options
// table.
const flatbuffers::ArmatureNodeOptions* armatureOptionsOf(const flatbuffers::Table* table)
{
    return reinterpret_cast<const flatbuffers::ArmatureNodeOptions*>(table);
}

// The folder of a full path: everything before its last "/", the whole text without one.
std::string folderOf(const std::string& fullPath)
{
    const size_t slash = fullPath.rfind('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(0, slash);
}

// Loads the armature file and names the armature after it; false, with one line, when the file
// holds no armature of that name.
bool initFromFile(studio::Armature& armature, const std::string& path)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    // Files the armature file names sit beside it. Loading node files again and again must not
    // grow the search list, which every later lookup walks.
    files->addSearchPathOnce(folderOf(fullPath), false);
    studio::ArmatureDataManager* manager = studio::ArmatureDataManager::getInstance();
    manager->addArmatureFileInfo(fullPath);
    // The lookup goes by base name: "ui/hero.json" has to bring both armature data and animation
    // data under "hero", or init is not reached.
    const std::string name = ArmatureNodeReader::getArmatureName(path);
    if (!manager->getArmatureData(name) || !manager->getAnimationData(name))
    {
        kite::log("ArmatureNodeReader: the armature file '%s' holds no armature named '%s'",
                  path.c_str(), name.c_str());
        return false;
    }
    return armature.init(name);
}

} // namespace

ArmatureNodeReader* ArmatureNodeReader::getInstance()
{
    // Built on the first call and never deleted, so createInstance hands out this same object each
    // time.
    static ArmatureNodeReader* instance = new ArmatureNodeReader();
    return instance;
}

kite::Ref* ArmatureNodeReader::createInstance()
{
    return getInstance();
}

std::string ArmatureNodeReader::getArmatureName(const std::string& path)
{
    // Both kinds of slash count, and only the last dot after them cuts the ending:
    // "ui/hero.run.json" gives "hero.run". In "v1.2/hero" the last dot lies before start, so the
    // name runs to the end of the path and is "hero".
    const size_t separator = path.find_last_of("/\\");
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    const size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
    return path.substr(start, end - start);
}

flatbuffers::Offset<flatbuffers::Table>
ArmatureNodeReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                                 flatbuffers::FlatBufferBuilder* builder)
{
    if (!builder)
    {
        kite::log("ArmatureNodeReader: no builder to build armature options in");
        return 0;
    }
    // The node options, the strings and the file data are all finished before the options table is
    // begun, since FlatBuffers does not allow other objects to be built while a table is open.
    const auto nodeOptions =
        studio::NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    bool isLoop = false;
    bool isAutoPlay = false;
    std::string currentAnimationName;
    studio::FileDataElement file;
    if (objectData)
    {
        for (const tinyxml2::XMLAttribute* attribute = objectData->FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            const char* name = attribute->Name();
            // Only the exact text "True" switches a flag on; a missing attribute leaves it false,
            // and so does a null objectData.
            if (std::strcmp(name, "IsLoop") == 0)
                isLoop = std::strcmp(attribute->Value(), "True") == 0;
            else if (std::strcmp(name, "IsAutoPlay") == 0)
                isAutoPlay = std::strcmp(attribute->Value(), "True") == 0;
            else if (std::strcmp(name, "CurrentAnimationName") == 0)
                currentAnimationName = attribute->Value();
        }
        file.read(objectData);
    }
    const auto path = builder->CreateString(file.path);
    const auto fileData = flatbuffers::CreateResourceItemData(*builder, 0, path);
    const auto animationName = builder->CreateString(currentAnimationName);
    flatbuffers::ArmatureNodeOptionsBuilder options(*builder);
    // NodeReader returns the offset of a plain table; its raw value is rewrapped in the type this
    // field takes.
    options.add_nodeOptions(flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o));
    options.add_fileData(fileData);
    // The table's defaults are true: only false is written.
    if (!isLoop)
        options.add_isLoop(false);
    if (!isAutoPlay)
        options.add_isAutoPlay(false);
    options.add_currentAnimationName(animationName);
    return flatbuffers::Offset<flatbuffers::Table>(options.Finish().o);
}

void ArmatureNodeReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    // The generic node options are not handled here, so a caller using this method alone has to
    // apply them itself, as createNodeWithFlatBuffers does.
    auto* armature = dynamic_cast<studio::Armature*>(node);
    if (!armature || !table)
        return;
    const auto* options = armatureOptionsOf(table);
    const flatbuffers::ResourceItemData* fileData = options->fileData();
    const std::string path =
        fileData ? studio::FileDataElement::textOf(fileData->path()) : std::string();
    if (!kite::FileUtils::getInstance()->isFileExist(path))
    {
        studio::PlaceholderNode::addLabel(armature, studio::PlaceholderNode::missedText(path));
        return;
    }
    if (!initFromFile(*armature, path))
        return;
    studio::ArmatureAnimation* animation = armature->getAnimation();
    if (!animation)
        return;
    const std::string movement = studio::FileDataElement::textOf(options->currentAnimationName());
    if (options->isAutoPlay())
    {
        animation->play(movement, -1, options->isLoop() ? 1 : 0);
        return;
    }
    // Without auto-play the movement is still started first, so that gotoAndPause has a current
    // movement to hold at frame 0.
    animation->play(movement, -1, -1);
    animation->gotoAndPause(0);
}

kite::Node* ArmatureNodeReader::createNodeWithFlatBuffers(const flatbuffers::Table* table)
{
    if (!table)
        return nullptr;
    studio::Armature* armature = studio::Armature::create();
    if (!armature)
        return nullptr;
    // No failure is reported back from here: with a missing or unusable file the armature is still
    // returned, with its node options applied.
    setPropsWithFlatBuffers(armature, table);
    studio::NodeReader::getInstance()->setPropsWithFlatBuffers(
        armature,
        reinterpret_cast<const flatbuffers::Table*>(armatureOptionsOf(table)->nodeOptions()));
    return armature;
}

bool ArmatureNodeReader::verifyOptions(flatbuffers::Verifier& verifier,
                                       const flatbuffers::Table* table)
{
    const auto* options = armatureOptionsOf(table);
    // The order matters: Verify has to succeed before fileData and the other accessors follow
    // offsets stored in the buffer. setPropsWithFlatBuffers copes with absent file data, but a
    // table without it is rejected here.
    return options && options->Verify(verifier) && options->fileData()
           && options->fileData()->path() && options->currentAnimationName()
           && studio::WidgetOptionsCheck::passes(verifier, options->nodeOptions());
}
