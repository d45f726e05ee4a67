// What the guide promises a script author: a file that cannot be loaded is told in exactly one log
// line that names the path the game gave, whether the file is missing, damaged, cut short or
// something that is no file at all.
#include "kite/3d/Animation3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/spine/SkeletonRenderer.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/Label.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/ui/ImageView.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpineFixtureWriter.h"
#include "tests/support/SystemFonts.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace kite;

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string pngBytes()
{
    test::PngFixture fixture;
    fixture.width = 4;
    fixture.height = 4;
    fixture.pixels.assign(4 * 4 * 3, 9);
    const test::Bytes png = test::encodePng(fixture);
    return std::string(png.begin(), png.end());
}

std::string waveBytes()
{
    return fileBytes(test::writeSound("load-failure-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1,
                                      22050, test::sineFrames(0.1, 22050, 1)));
}

// A skeleton whose atlas the Spine rows vary.
const std::string& spineSkeleton()
{
    static const std::string path = test::writeTemporaryFile(
        "load-failure-figure.json",
        test::SpineFixtureWriter::skeletonJson(test::SpineFixtureWriter::figure()));
    return path;
}

// A loader a script reaches, and the extension of the files it reads.
struct Loader
{
    const char* kind;
    const char* extension;
    std::function<void(const std::string& path)> load;
    // A whole file of the kind and the length it is cut to; no cut file when there is none.
    std::function<std::string()> whole = nullptr;
    size_t cut = 0;
    // Bytes no reader takes, when the shared ones would be a file of this kind.
    std::string garbage = std::string();
};

const std::vector<Loader>& loaders()
{
    static const std::vector<Loader> all = {
        {"OBJ model", ".obj", [](const std::string& path) { Sprite3D::create(path); }},
        {"binary model", ".k3b", [](const std::string& path) { Sprite3D::create(path); }},
        {"text model", ".k3t", [](const std::string& path) { Sprite3D::create(path); }},
        {"model animation", ".k3b", [](const std::string& path) { Animation3D::create(path); }},
        {"particle script", ".pu",
         [](const std::string& path) { PUParticleSystem3D::create(path); }},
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
        {"sprite", ".png", [](const std::string& path) { Sprite::create(path); }, pngBytes, 40},
        {"image view", ".png", [](const std::string& path) { ui::ImageView::create(path); },
         pngBytes, 40},
        {"sprite batch", ".png", [](const std::string& path) { SpriteBatchNode::create(path); },
         pngBytes, 40},
        {"TrueType label", ".ttf",
         [](const std::string& path) { Label::createWithTTF("A", path, 12); },
         [] { return fileBytes(test::kDejaVuSans); }, 1000},
        {"bitmap-font label", ".fnt",
         [](const std::string& path) { Label::createWithBMFont(path, "A"); }},
        {"character-map label", ".plist",
         [](const std::string& path) { Label::createWithCharMap(path); }},
        {"sound effect", ".wav",
         [](const std::string& path) {
             KiteAudio::SimpleAudioEngine::getInstance()->playEffect(path.c_str());
         },
         waveBytes, 20},
        {"music", ".wav",
         [](const std::string& path) {
             KiteAudio::SimpleAudioEngine::getInstance()->playBackgroundMusic(path.c_str());
         },
         waveBytes, 20},
        // Cut inside the first page's size; the garbage names a first page no file can have
        // before a broken one, so that reading its picture would be refused first.
        {"Spine atlas", ".atlas",
         [](const std::string& path) {
             spine::SkeletonRenderer::createWithFile(spineSkeleton(), path);
         },
         [] {
             const std::string atlas =
                 test::SpineFixtureWriter::atlasText(test::SpineFixtureWriter::figurePages());
             return atlas.substr(0, atlas.find("16"));
         },
         std::string::npos, std::string(300, '\xff') + "\n\n\x01\x02 garbage {[\nsize: [\n"},
        {"sprite sheet", ".plist",
         [](const std::string& path) {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
         }},
        {"particle system", ".plist",
         [](const std::string& path) { ParticleSystemQuad::create(path); }},
        {"animations", ".plist",
         [](const std::string& path) {
             AnimationCache::getInstance()->addAnimationsWithFile(path);
         }},
        {"tile map", ".tmx", [](const std::string& path) { TMXTiledMap::create(path); }},
    };
    return all;
}

class LoadFailuresNameTheirFileTest : public test::DirectorViewFixture
{
protected:
    void TearDown() override
    {
        // The sound rows opened the sound engine's device: later tests start without it.
        KiteAudio::SimpleAudioEngine::end();
        DirectorViewFixture::TearDown();
    }
};

TEST_F(LoadFailuresNameTheirFileTest, AFileThatCannotBeLoadedIsToldInOneLineNamingIt)
{
    // Bytes no reader takes: not JSON, no model's or picture's magic, no particle script's words.
    const std::string damaged =
        std::string("\x01\x02\x7f garbage {[", 14) + std::string(64, '\xff');
    for (const Loader& loader : loaders())
    {
        const std::string stem = std::string("load-failure-") + loader.kind;
        std::vector<std::pair<const char*, std::string>> cases = {
            {"missing", test::temporaryPath(stem + "-absent" + loader.extension)},
            {"damaged",
             test::writeTemporaryFile(stem + loader.extension,
                                      loader.garbage.empty() ? damaged : loader.garbage)},
        };
        if (loader.whole)
            cases.emplace_back("cut short",
                               test::writeTemporaryFile(stem + "-cut" + loader.extension,
                                                        loader.whole().substr(0, loader.cut)));
        const std::string fifo = test::temporaryPath(stem + "-fifo" + loader.extension);
        unlink(fifo.c_str());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        cases.emplace_back("a FIFO", fifo);
        for (const auto& [what, path] : cases)
        {
            test::LogCapture log;
            loader.load(path);
            const std::string text = log.text();
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1)
                << loader.kind << ", " << what << ":\n"
                << text;
            EXPECT_NE(text.find(path), std::string::npos) << loader.kind << ", " << what << ":\n"
                                                          << text;
        }
        unlink(fifo.c_str());
    }
}

} // namespace
