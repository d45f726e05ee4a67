#pragma once

// What both skeleton fuzz programs do with what they load: pose it, compute every attachment's
// world vertices and draw it once, all GL calls going nowhere; then play every animation on two
// tracks, mixed, for a few steps.
#include "fuzz/FuzzNoopEngine.h"
#include "kite/editor-support/spine/SkeletonAnimation.h"
#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/SpineFixtureWriter.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kite::fuzz {

// A folder of this process holding the writer's figure (its skeleton, atlas and page images),
// removed when the program ends.
class SpineFigureFolder
{
public:
    SpineFigureFolder()
    {
        const char* directory = std::getenv("TMPDIR");
        _path = std::string(directory && *directory ? directory : "/tmp") + "/kite-fuzz-spine-"
                + std::to_string(getpid()) + "/";
        mkdir(_path.c_str(), 0755);
        kite::test::SpineFixtureWriter::write(_path, "figure",
                                              kite::test::SpineFixtureWriter::figure(),
                                              kite::test::SpineFixtureWriter::figurePages());
    }
    ~SpineFigureFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::string& path() const { return _path; }

private:
    std::string _path;
};

inline const std::string& spineFigureFolder()
{
    static const SpineFigureFolder folder;
    return folder.path();
}

inline void drawSkeletonOnce(const std::string& skeletonFile, const std::string& atlasFile)
{
    startNoopEngine();
    static Renderer renderer;
    if (spine::SkeletonAnimation* skeleton =
            spine::SkeletonAnimation::createWithFile(skeletonFile, atlasFile))
    {
        skeleton->setToSetupPose();
        skeleton->getSkeleton()->updateWorldTransform();
        skeleton->getBoundingBox();
        skeleton->drawSkeleton(&renderer, Mat4::IDENTITY, 0);
        const auto& animations = skeleton->getSkeleton()->data->animations;
        for (std::size_t i = 0; i < animations.size() && i < 8; ++i)
        {
            const std::string& name = animations[i]->getName();
            const std::string& other = animations[(i + 1) % animations.size()]->getName();
            skeleton->setMix(name, other, 0.1f);
            skeleton->setAnimation(0, name, true);
            skeleton->addAnimation(0, other, false, 0);
            skeleton->setAnimation(1, other, false);
            for (int step = 0; step < 4; ++step)
                skeleton->update(0.07f);
            skeleton->setAnimation(0, other, false);
            skeleton->update(0.07f);
            skeleton->drawSkeleton(&renderer, Mat4::IDENTITY, 0);
        }
        skeleton->clearTracks();
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace kite::fuzz
