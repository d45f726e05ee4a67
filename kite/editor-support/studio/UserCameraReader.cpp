/*
 * Carries a user camera from the editor's XML into a FlatBuffers table and from such a table into
 * a perspective camera. The camera table wraps a complete 3D node table, and that part is
 * delegated to Node3DReader when writing, applying and verifying. On loading, the lens values go
 * into the camera's creation, and setPropsWithFlatBuffers then adds the flag and the node options.
 */
#include "kite/editor-support/studio/UserCameraReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/Node3DReader.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Camera.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo userCameraReaderType("UserCameraReader",
                                                         &UserCameraReader::createInstance);

// The cast checks nothing: the caller must pass a table that was written as camera options. Null
// stays null, which verifyOptions relies on.
const flatbuffers::UserCameraOptions* cameraOptionsOf(const flatbuffers::Table* table)
{
    return reinterpret_cast<const flatbuffers::UserCameraOptions*>(table);
}

// "DEFAULT", "USER1", "USER2" and "USER3" give 1, 2, 4 and 8; any other word, the same words in
// lower case too, leaves current.
int cameraFlagOf(const char* word, int current)
{
    static const struct
    {
        const char* word;
        int flag;
    } flags[] = {{"DEFAULT", 1}, {"USER1", 2}, {"USER2", 4}, {"USER3", 8}};
    for (const auto& entry : flags)
    {
        if (word && std::strcmp(word, entry.word) == 0)
            return entry.flag;
    }
    return current;
}

} // namespace

UserCameraReader* UserCameraReader::getInstance()
{
    // Created on the first call and kept for the rest of the program. The factory's createInstance
    // hands out this same object, not a new reader.
    static UserCameraReader* instance = new UserCameraReader();
    return instance;
}

kite::Ref* UserCameraReader::createInstance()
{
    return getInstance();
}

kite::Vec2 UserCameraReader::getVec2Attribute(const tinyxml2::XMLAttribute* attribute)
{
    // Shares the three-component parser and drops z.
    const kite::Vec3 value = Node3DReader::getVec3Attribute(attribute);
    return kite::Vec2(value.x, value.y);
}

flatbuffers::Offset<flatbuffers::Table>
UserCameraReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                               flatbuffers::FlatBufferBuilder* builder)
{
    if (!builder)
    {
        kite::log("UserCameraReader: no builder to build camera options in");
        return 0;
    }
    // The nested node table has to be finished before the camera table is started, because a
    // FlatBuffers builder cannot build one table inside another.
    const auto node3DOptions =
        Node3DReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    // These values stand when the element is null or does not name them.
    float fieldOfView = 60;
    int cameraFlag = 0;
    kite::Vec2 clip(1, 1000);
    if (objectData)
    {
        for (const tinyxml2::XMLAttribute* attribute = objectData->FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            // atof gives 0 for text that is no number, so a "Fov" of "abc" yields 0 and not the
            // initial 60.
            if (std::strcmp(attribute->Name(), "Fov") == 0)
                fieldOfView = static_cast<float>(std::atof(attribute->Value()));
            else if (std::strcmp(attribute->Name(), "UserCameraFlagMode") == 0)
                cameraFlag = cameraFlagOf(attribute->Value(), cameraFlag);
        }
        // The pair is near then far: ValueX 0.5 and ValueY 200 give clip distances 0.5 and 200.
        if (const tinyxml2::XMLElement* clipPlane = objectData->FirstChildElement("ClipPlane"))
            clip = getVec2Attribute(clipPlane->FirstAttribute());
    }
    const auto options = flatbuffers::CreateUserCameraOptions(
        *builder, flatbuffers::Offset<flatbuffers::Node3DOptions>(node3DOptions.o), fieldOfView,
        clip.x, clip.y, cameraFlag);
    // The offset's number is unchanged; only its static type becomes the general one the reader
    // interface returns.
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void UserCameraReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const auto* options = cameraOptionsOf(table);
    // A node that is not a camera skips the flag but still receives the 3D node options. The mask
    // keeps the low 16 bits, so 0x10002 becomes 2.
    if (auto* camera = dynamic_cast<kite::Camera*>(node))
        camera->setCameraFlag(static_cast<unsigned short>(options->cameraFlag() & 0xFFFF));
    Node3DReader::getInstance()->setPropsWithFlatBuffers(
        node, reinterpret_cast<const flatbuffers::Table*>(options->node3DOptions()));
}

kite::Node* UserCameraReader::createNodeWithFlatBuffers(const flatbuffers::Table* table)
{
    if (!table)
        return nullptr;
    const auto* options = cameraOptionsOf(table);
    const kite::Size window = kite::WindowMetrics::ofWindow().sizeInPoints;
    // A window not sized yet gives no ratio; a square one stands in.
    const float aspect = window.height > 0 ? window.width / window.height : 1.0f;
    // The aspect ratio is fixed here from the current window: 1280 by 720 gives about 1.78.
    kite::Camera* camera = kite::Camera::createPerspective(options->fov(), aspect,
                                                           options->nearClip(), options->farClip());
    if (camera)
        setPropsWithFlatBuffers(camera, table);
    return camera;
}

bool UserCameraReader::verifyOptions(flatbuffers::Verifier& verifier,
                                     const flatbuffers::Table* table)
{
    const auto* options = cameraOptionsOf(table);
    // The order matters: the nested table is reached through the camera table, which must have
    // passed its own check first.
    return options && options->Verify(verifier)
           && Node3DReader::passes(verifier, options->node3DOptions());
}

} // namespace studio
