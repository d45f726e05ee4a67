#pragma once

#include "kite/editor-support/studio/armature/AnimationData.h"
#include "kite/editor-support/studio/armature/ArmatureData.h"
#include "kite/editor-support/studio/armature/TextureData.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Ref.h"
#include "kite/events/TimerTargetSelector.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

class CsbLoader;
class stExpCsbNode;

// Loads armature files (XML, JSON and binary JSON) at once or on one loading thread, and hands
// what they hold to the ArmatureDataManager.
//
// Armature files come from artists and downloads, so a file is taken whole or not at all: the
// decoders build every object of the file first, and only a file that decoded completely reaches
// the manager. A refused file gives one log line naming it and the reason, and is not remembered
// as loaded, so asking again (after a download, say) reads it anew.
//
// Objects decoded on the loading thread are handed to the manager by the main thread, in the
// per-frame callback that finishes the file: engine objects' reference counts belong to the main
// thread, and the manager's registries are then only ever changed there.
class DataReaderHelper : public kite::Ref
{
public:
    enum ConfigType : int
    {
        XML_CONFIG = 0,
        JSON_CONFIG = 1,
        BINARY_CONFIG = 2,
    };

    struct AsyncRequest
    {
        std::string filename;
        std::string fileContent;
        ConfigType configType = XML_CONFIG;
        // The name has no known extension: the file is read as XML, which its log line says.
        bool readAsXmlByDefault = false;
        // The file reader refused the file: its line says why, and the refusal adds none.
        bool readerRefused = false;
        std::string baseFilePath;
        // One reference held while the request lives.
        kite::Ref* target = nullptr;
        kite::SchedulerSelector selector = nullptr;
        bool autoLoadSpriteFile = false;
        // An explicitly given sprite sheet, or empty.
        std::string imagePath;
        std::string plistPath;
        // The file was unloaded while its load was pending: what it decodes is dropped. Main
        // thread only.
        bool withdrawn = false;
    };

    // One file being decoded, and what it decoded so far.
    struct DecodeContext
    {
        DecodeContext() = default;
        DecodeContext(const DecodeContext&) = delete;
        DecodeContext& operator=(const DecodeContext&) = delete;
        // Releases the objects still held.
        ~DecodeContext();

        // Set for a decode on the loading thread.
        AsyncRequest* request = nullptr;
        // Sprite sheets the file names, without extension, relative to baseFilePath.
        std::queue<std::string> configFileQueue;
        float contentScale = 0.0f;
        std::string filename;
        std::string baseFilePath;
        float xmlVersion = 0.0f;
        float armatureVersion = 0.0f;

        // The file's objects in file order, one reference each, until handed on.
        std::vector<ArmatureData*> armatures;
        std::vector<AnimationData*> animations;
        std::vector<TextureData*> textures;
        // Why the file is refused: what is first missing or broken in it. Empty while it is sound.
        std::string refusal;
        // The file reader refused the file, and its line said why: the refusal is not logged.
        bool readerRefused = false;
        // The JSON form skips particle plists among the sheets of a synchronous load.
        bool skipsParticleSheets = false;

        bool refused() const { return !refusal.empty(); }
        // Whether the sheets the file names load: the request's setting on the loading thread,
        // the manager's otherwise.
        bool loadsSpriteSheets() const;
        // Keeps the first reason; always null, for the decoders' returns.
        std::nullptr_t refuse(const std::string& reason);
        // The file's own armature of that name, the latest; null when it has none.
        ArmatureData* findArmature(const std::string& name) const;
        void dropObjects();
    };

    static DataReaderHelper* getInstance();
    // Forgets every file loaded and releases the loader. Queued files are still decoded (and
    // reach the manager) but report no progress and load no sheets.
    static void purge();

    // Multiplies positions read from files; 1.
    static float positionReadScale;

    // Held by the loading thread whenever it reads the manager, and by the manager around every
    // change of its registries. Process-wide, so the manager can take it whether a loader exists;
    // recursive, since a decode on the main thread reads the manager while holding it.
    static std::recursive_mutex& addDataMutex();

    ~DataReaderHelper() override;

    void addDataFromFile(const std::string& filePath);
    void addDataFromFileAsync(const std::string& imagePath, const std::string& plistPath,
                              const std::string& filePath, kite::Ref* target,
                              kite::SchedulerSelector selector);
    void removeConfigFile(const std::string& configFilePath);
    // Finishes one decoded file per frame: its objects, its sheets, the progress.
    void addDataAsyncCallBack(float delta);

    static const std::vector<std::string>& getLoadedConfigFiles() { return loadedConfigFiles; }

    // The decoded objects of a file to the manager, in file order, with the file's path.
    static void handOn(DecodeContext* context);

    // Whole-file decoders: they build the file's objects into the context, or refuse the file.
    // The loader hands the objects on, on the main thread.
    static void addDataFromXml(const std::string& content, DecodeContext* context);
    static void addDataFromJson(const std::string& content, DecodeContext* context);
    static void addDataFromBinary(const char* bytes, size_t size, DecodeContext* context);

    // XML decoders; each returns a new object with one reference, or null when the element is
    // refused (the reason in the context).
    static ArmatureData* decodeArmature(const tinyxml2::XMLElement* element,
                                        DecodeContext* context);
    static BoneData* decodeBone(const tinyxml2::XMLElement* element, DecodeContext* context);
    static DisplayData* decodeBoneDisplay(const tinyxml2::XMLElement* element,
                                          DecodeContext* context);
    static AnimationData* decodeAnimation(const tinyxml2::XMLElement* element,
                                          DecodeContext* context);
    static MovementData* decodeMovement(const tinyxml2::XMLElement* element,
                                        ArmatureData* armatureData, DecodeContext* context);
    static MovementBoneData* decodeMovementBone(const tinyxml2::XMLElement* element,
                                                const tinyxml2::XMLElement* parentElement,
                                                DecodeContext* context);
    static FrameData* decodeFrame(const tinyxml2::XMLElement* element,
                                  const tinyxml2::XMLElement* parentFrameElement,
                                  DecodeContext* context);
    static TextureData* decodeTexture(const tinyxml2::XMLElement* element, DecodeContext* context);
    static ContourData* decodeContour(const tinyxml2::XMLElement* element);

    // JSON decoders.
    static ArmatureData* decodeArmature(const rapidjson::Value& json, DecodeContext* context);
    static BoneData* decodeBone(const rapidjson::Value& json, DecodeContext* context);
    static DisplayData* decodeBoneDisplay(const rapidjson::Value& json, DecodeContext* context);
    static AnimationData* decodeAnimation(const rapidjson::Value& json, DecodeContext* context);
    static MovementData* decodeMovement(const rapidjson::Value& json, DecodeContext* context);
    static MovementBoneData* decodeMovementBone(const rapidjson::Value& json,
                                                DecodeContext* context);
    static FrameData* decodeFrame(const rapidjson::Value& json, DecodeContext* context);
    static TextureData* decodeTexture(const rapidjson::Value& json, DecodeContext* context);
    static ContourData* decodeContour(const rapidjson::Value& json, DecodeContext* context);
    static void decodeNode(BaseData* node, const rapidjson::Value& json, DecodeContext* context);

    // Binary decoders.
    static ArmatureData* decodeArmature(const CsbLoader* loader, const stExpCsbNode* node,
                                        DecodeContext* context);
    static BoneData* decodeBone(const CsbLoader* loader, const stExpCsbNode* node,
                                DecodeContext* context);
    static DisplayData* decodeBoneDisplay(const CsbLoader* loader, const stExpCsbNode* node,
                                          DecodeContext* context);
    static AnimationData* decodeAnimation(const CsbLoader* loader, const stExpCsbNode* node,
                                          DecodeContext* context);
    static MovementData* decodeMovement(const CsbLoader* loader, const stExpCsbNode* node,
                                        DecodeContext* context);
    static MovementBoneData* decodeMovementBone(const CsbLoader* loader, const stExpCsbNode* node,
                                                DecodeContext* context);
    static FrameData* decodeFrame(const CsbLoader* loader, const stExpCsbNode* node,
                                  DecodeContext* context);
    static TextureData* decodeTexture(const CsbLoader* loader, const stExpCsbNode* node,
                                      DecodeContext* context);
    static ContourData* decodeContour(const CsbLoader* loader, const stExpCsbNode* node,
                                      DecodeContext* context);
    static void decodeNode(BaseData* node, const CsbLoader* loader, const stExpCsbNode* csbNode,
                           DecodeContext* context);

protected:
    DataReaderHelper() = default;

private:
    void loadData();
    void stopLoadingThread();
    // Under responseMutex; null when none is waiting.
    std::unique_ptr<DecodeContext> takeResponse();
    // Releases the request's target and frees it.
    static void finishRequest(AsyncRequest* request);
    float progress() const;

    std::condition_variable wakeCondition;
    std::unique_ptr<std::thread> loadingThread;
    // Guards requestQueue and quitRequested, and is the loading thread's wait: a wake-up is never
    // lost between its test for work and the wait.
    std::mutex requestMutex;
    std::mutex responseMutex;
    std::mutex fileMutex;
    size_t pendingCount = 0;
    size_t totalCount = 0;
    bool quitRequested = false;
    std::unique_ptr<std::queue<AsyncRequest*>> requestQueue;
    std::unique_ptr<std::queue<DecodeContext*>> responseQueue;
    // Every request not yet finished on the main thread, so an unload can withdraw it. Main
    // thread only.
    std::vector<AsyncRequest*> pendingRequests;

    static std::vector<std::string> loadedConfigFiles;
};

} // namespace studio
