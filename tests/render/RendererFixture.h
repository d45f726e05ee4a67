#pragma once

#include "kite/platform/GL.h"
#include "kite/platform/GLCallCounter.h"
#include "kite/platform/GLDispatch.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/QuadCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Rect.h"
#include "tests/support/RenderWithoutDirector.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace kite {
namespace test {

// The state cache starts out believing no attribute array is enabled; an earlier test may have left
// some enabled, pointing into buffers that are gone.
inline void disableVertexAttribArrays()
{
    if (GLDispatch::hasEntryPoint(GLFunction::BindVertexArrayOES))
        gl::BindVertexArrayOES(0);
    for (GLuint attribute = 0; attribute < GLStateCache::kMaxVertexAttribs; ++attribute)
        gl::DisableVertexAttribArray(attribute);
}

// A renderer of its own, with no Director, drawing into the shared headless framebuffer (64 x 48)
// under a pixel projection, with the projection-only textured program and white textures made with
// raw GL.
class RendererFixture : public RenderWithoutDirector
{
protected:
    // Whether the renderer may use vertex array objects; read when the GPU facts are gathered.
    virtual bool useVertexArrayObjects() const { return true; }

    void SetUp() override
    {
        Configuration::setVertexArrayObjectsDisabled(!useVertexArrayObjects());
        RenderWithoutDirector::SetUp();
        disableVertexAttribArrays();
        GLStateCache::invalidateStateCache();
        loadPixelProjection();
        programState =
            GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP");
        ASSERT_NE(programState, nullptr);

        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLCallCounter::reset();
    }

    void TearDown() override
    {
        for (GLuint texture : _textures)
            GLStateCache::deleteTexture(texture);
        commands.clear();
        groups.clear();
        RenderWithoutDirector::TearDown();
        Configuration::setVertexArrayObjectsDisabled(false);
    }

    // Invalidating the state cache also resets the renderer's matrix stacks.
    void invalidateStateCache()
    {
        GLStateCache::invalidateStateCache();
        loadPixelProjection();
    }

    // A 1 x 1 white texture; the state cache is told that GL was changed behind its back.
    GLuint makeWhiteTexture()
    {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        GLuint texture = 0;
        gl::GenTextures(1, &texture);
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        invalidateStateCache();
        _textures.push_back(texture);
        return texture;
    }

    static V3F_C4B_T2F_Quad makeQuad(const Rect& rect, const Color4B& color)
    {
        const float x0 = rect.origin.x;
        const float y0 = rect.origin.y;
        const float x1 = x0 + rect.size.width;
        const float y1 = y0 + rect.size.height;
        V3F_C4B_T2F_Quad quad;
        quad.tl = {Vec3(x0, y1, 0), color, Tex2F(0, 0)};
        quad.bl = {Vec3(x0, y0, 0), color, Tex2F(0, 1)};
        quad.tr = {Vec3(x1, y1, 0), color, Tex2F(1, 0)};
        quad.br = {Vec3(x1, y0, 0), color, Tex2F(1, 1)};
        return quad;
    }

    // Adds a quad command over `quads` (kept alive by the caller) to the renderer's current queue.
    QuadCommand* addQuads(float globalOrder, GLuint texture, V3F_C4B_T2F_Quad* quads, ssize_t count,
                          const Mat4& modelView = Mat4::IDENTITY)
    {
        commands.emplace_back();
        QuadCommand* command = &commands.back();
        command->init(globalOrder, texture, programState, BlendFunc::DISABLE, quads, count,
                      modelView);
        renderer->addCommand(command);
        return command;
    }

    // Adds a group command whose queue holds one quad command over `quad`.
    void addGroupOfOneQuad(float globalOrder, GLuint texture, V3F_C4B_T2F_Quad* quad)
    {
        GroupCommand& group = groups.emplace_back(renderer.get());
        group.init(globalOrder);
        renderer->addCommand(&group);
        renderer->pushGroup(group.getRenderQueueID());
        addQuads(0, texture, quad, 1);
        renderer->popGroup();
    }

    GLProgramState* programState = nullptr;
    // A deque, so adding commands keeps the earlier ones where the renderer points at them.
    std::deque<QuadCommand> commands;
    std::deque<GroupCommand> groups;

private:
    std::vector<GLuint> _textures;
};

} // namespace test
} // namespace kite
