// What the guide promises a script author: a file that cannot be loaded is told in exactly one log
// line that names the path the game gave, whether the file is missing or damaged.
#include "kite/3d/Animation3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace kite;

namespace {

// A loader a script reaches, and the extension of the files it reads.
struct Loader
{
    const char* kind;
    const char* extension;
    std::function<void(const std::string& path)> load;
};

const Loader kLoaders[] = {
    {"OBJ model", ".obj", [](const std::string& path) { Sprite3D::create(path); }},
    {"binary model", ".k3b", [](const std::string& path) { Sprite3D::create(path); }},
    {"text model", ".k3t", [](const std::string& path) { Sprite3D::create(path); }},
    {"model animation", ".k3b", [](const std::string& path) { Animation3D::create(path); }},
    {"particle script", ".pu", [](const std::string& path) { PUParticleSystem3D::create(path); }},
    {"UI layout", ".json",
     [](const std::string& path) {
         studio::GUIReader::getInstance()->widgetFromJsonFile(path.c_str());
     }},
    {"scene", ".json",
     [](const std::string& path) {
         studio::SceneReader::getInstance()->createNodeWithSceneFile(path);
     }},
    {"node file", ".csb", [](const std::string& path) { CSLoader::createNode(path); }},
    {"armature", ".json",
     [](const std::string& path) {
         studio::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
     }},
};

class LoadFailuresNameTheirFileTest : public test::DirectorFixture
{};

TEST_F(LoadFailuresNameTheirFileTest, AMissingOrDamagedFileIsToldInOneLineNamingIt)
{
    // Bytes no reader takes: not JSON, no model's magic, no particle script's words.
    const std::string damaged =
        std::string("\x01\x02\x7f garbage {[", 14) + std::string(64, '\xff');
    for (const Loader& loader : kLoaders)
    {
        const std::string stem = std::string("load-failure-") + loader.kind;
        const std::string missing = test::temporaryPath(stem + "-absent" + loader.extension);
        const std::string broken = test::writeTemporaryFile(stem + loader.extension, damaged);
        for (const std::string& path : {missing, broken})
        {
            test::LogCapture log;
            loader.load(path);
            const std::string text = log.text();
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1)
                << loader.kind << " " << path << ":\n"
                << text;
            EXPECT_NE(text.find(path), std::string::npos) << loader.kind << ":\n" << text;
        }
    }
}

} // namespace
