#pragma once

#include "kite/editor-support/spine/SkeletonRenderer.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/SpineFixtureWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spine::test {

using kite::test::SpineAttachment;
using kite::test::SpineBone;
using kite::test::SpineFigure;
using kite::test::SpineFixtureWriter;
using kite::test::SpinePage;
using kite::test::SpineRegion;
using kite::test::SpineSkin;
using kite::test::SpineSlot;

// One page of solid regions: red, green, white and a red one for mesh tests.
inline SpinePage solidPage(const std::string& image)
{
    SpinePage page{image, 32, 16, {}};
    page.regions = {{"red", 0, 0, 8, 8, 0xFF0000FFu},
                    {"green", 8, 0, 8, 8, 0x00FF00FFu},
                    {"white", 16, 0, 8, 8, 0xFFFFFFFFu}};
    return page;
}

// A region attachment in the default skin, named after its slot.
inline SpineAttachment region(const std::string& slot, const std::string& path, float x, float y,
                              float width = 8, float height = 8)
{
    return {slot, slot, "region", path, x, y, 0, width, height};
}

// A square mesh of side 8 centred at (x, y) in its bone's space.
inline SpineAttachment squareMesh(const std::string& slot, const std::string& path, float x,
                                  float y)
{
    SpineAttachment mesh{slot, slot, "mesh", path};
    mesh.vertices = {x - 4, y - 4, x + 4, y - 4, x + 4, y + 4, x - 4, y + 4};
    mesh.uvs = {0, 1, 1, 1, 1, 0, 0, 0};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

// A Director drawing into the 64 x 48 headless view, a running scene, and a folder that skeleton
// files are written to and resolved in.
class SpineFixture : public kite::test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        kite::test::attachHeadlessView(director);
        scene = kite::Scene::create();
        director->runWithScene(scene);
    }

    // Writes the figure as name.json and name.atlas over the pages, and loads it.
    SkeletonRenderer* load(const std::string& name, const SpineFigure& figure,
                           const std::vector<SpinePage>& pages)
    {
        writeFiles(name, figure, pages);
        return SkeletonRenderer::createWithFile(name + ".json", name + ".atlas");
    }

    void writeFiles(const std::string& name, const SpineFigure& figure,
                    const std::vector<SpinePage>& pages)
    {
        SpineFixtureWriter::write(folderPath(), name, figure, pages);
    }

    std::string folderPath() const
    {
        return static_cast<kite::FileUtilsLinux*>(kite::FileUtils::getInstance())
            ->getResourceRootPath();
    }

    // A skeleton of one root bone whose slots each show one attachment, in order.
    static SpineFigure rootFigure(const std::vector<SpineAttachment>& attachments,
                                  const std::vector<bool>& additive = {})
    {
        SpineFigure figure;
        figure.bones = {{"root"}};
        SpineSkin skin{"default", attachments};
        for (std::size_t i = 0; i < attachments.size(); ++i)
        {
            SpineSlot slot{attachments[i].slot, "root", attachments[i].name};
            slot.additive = i < additive.size() && additive[i];
            figure.slots.push_back(slot);
        }
        figure.skins = {skin};
        return figure;
    }

    // Draws one frame of the scene holding only the skeleton: the renderer's draw calls and
    // vertices (its statistics count one frame).
    std::pair<long, long> drawCounts(SkeletonRenderer* skeleton)
    {
        // Kept across the removal: it may be in the scene already.
        skeleton->retain();
        scene->removeAllChildren();
        scene->addChild(skeleton);
        skeleton->release();
        stepFrames(1, 0);
        return {static_cast<long>(director->getRenderer()->getDrawnBatches()),
                static_cast<long>(director->getRenderer()->getDrawnVertices())};
    }

    kite::test::PictureFolder pictures;
    kite::Scene* scene = nullptr;
};

} // namespace spine::test
