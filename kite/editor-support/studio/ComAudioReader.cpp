/*
 * Carries a sound between three forms: the editor's XML element, a ComAudioOptions table, and a
 * live ComAudio component. The writing side gathers attributes, node options and file data into
 * one table. On the reading side, verifyOptions has to accept a table before the other methods
 * cast and read it, because they check for a null pointer but not for the table's type. The node
 * part is delegated to NodeReader in both directions, so this code handles only the name, loop,
 * volume and file.
 */
#include "kite/editor-support/studio/ComAudioReader.h"

#include "kite/editor-support/studio/ComAudio.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/ReaderOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <cstring>
#include <string>

namespace studio {

ComAudioReader* ComAudioReader::getInstance()
{
    // A function-local static is initialised once, on first use, even with several threads. The
    // reader is never deleted here, so the pointer stays good until the process ends.
    static ComAudioReader* instance = new ComAudioReader();
    return instance;
}

flatbuffers::Offset<flatbuffers::Table>
ComAudioReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                             flatbuffers::FlatBufferBuilder* builder)
{
    const auto nodeOptions =
        NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    // These values stand for attributes the element lacks, and for a null element: no loop, volume
    // 0 and an empty name.
    bool loop = false;
    int volume = 0;
    std::string name;
    if (objectData)
    {
        for (const tinyxml2::XMLAttribute* attribute = objectData->FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            if (std::strcmp(attribute->Name(), "Loop") == 0)
                loop = XmlValue::isTrue(attribute->Value());
            else if (std::strcmp(attribute->Name(), "Volume") == 0)
                volume = XmlValue::toFloatTruncatedToInt(attribute->Value());
            else if (std::strcmp(attribute->Name(), "Name") == 0)
                name = attribute->Value();
        }
    }
    FileDataElement file;
    file.read(objectData);

    // FlatBuffers cannot build one object inside another, so the name, the node options and the
    // file data must be finished before the ComAudioOptions table is started.
    const auto nameText = builder->CreateString(name);
    // Sounds are always files of their own.
    const auto fileData = file.build(*builder, 0);
    const auto options = flatbuffers::CreateComAudioOptions(
        *builder, flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o), nameText, false,
        loop, volume, fileData);
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void ComAudioReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    if (!node || !options)
        return;
    const auto* audioOptions = reinterpret_cast<const flatbuffers::ComAudioOptions*>(options);
    NodeReader::getInstance()->setPropsWithFlatBuffers(
        node, reinterpret_cast<const flatbuffers::Table*>(audioOptions->nodeOptions()));
}

kite::Node* ComAudioReader::createNodeWithFlatBuffers(const flatbuffers::Table*)
{
    return nullptr;
}

bool ComAudioReader::verifyOptions(flatbuffers::Verifier& verifier,
                                   const flatbuffers::Table* options)
{
    // The order matters: name() is read through the cast only after the check has accepted the
    // table. A table without a name is rejected.
    return ReaderOptionsCheck::passesWithFileData<flatbuffers::ComAudioOptions>(verifier, options)
           && reinterpret_cast<const flatbuffers::ComAudioOptions*>(options)->name();
}

kite::Component* ComAudioReader::createComAudioWithFlatBuffers(const flatbuffers::Table* options)
{
    if (!options)
    {
        kite::log("ComAudioReader: no audio options to make a component from");
        return nullptr;
    }
    const auto* audioOptions = reinterpret_cast<const flatbuffers::ComAudioOptions*>(options);
    ComAudio* audio = ComAudio::create();
    if (!audio)
        return nullptr;
    // The volume and the enabled flag are kept in the file but not applied.
    const flatbuffers::ResourceData* fileData = audioOptions->fileData();
    // Only resource type 0 sets a file. With another type or no file data the component is still
    // returned, with its loop flag and name but no file set here.
    if (fileData && fileData->resourceType() == 0)
        audio->setFile(FileDataElement::textOf(fileData->path()));
    audio->setLoop(audioOptions->loop());
    audio->setName(FileDataElement::textOf(audioOptions->name()));
    return audio;
}

} // namespace studio
