#pragma once

#include "kite/scene/filters/Filter.h"
#include "kite/scene/filters/FilteredSpriteWithOne.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/Scene.h"
#include "tests/scene/SolidSprites.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

inline Texture2D* solidTexture(std::uint32_t rgba, int width, int height)
{
    return pixelTexture(std::vector<std::uint32_t>(size_t(width * height), rgba), width, height);
}

// A single-filter sprite of the texture, its bottom-left corner at the origin.
inline extension::FilteredSpriteWithOne* filteredSprite(Texture2D* texture)
{
    auto* sprite = extension::FilteredSpriteWithOne::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2::ZERO);
    return sprite;
}

// What a filter's program holds for a uniform once the filter's program state is applied, as
// the program drawing with it would hold it.
inline std::vector<float> appliedUniform(extension::Filter* filter, const std::string& name,
                                         int components)
{
    std::vector<float> values(16, -12345.0f);
    GLProgramState* state = filter->getGLProgramState();
    if (!state)
        return {};
    state->apply(Mat4::IDENTITY);
    const GLuint program = state->getGLProgram()->getProgram();
    const GLint location = gl::GetUniformLocation(program, name.c_str());
    if (location < 0)
        return {};
    gl::GetUniformfv(program, location, values.data());
    values.resize(size_t(components));
    return values;
}

// The red, green and blue of a 0xRRGGBBAA pixel.
inline int red(std::uint32_t pixel)
{
    return int(pixel >> 24);
}
inline int green(std::uint32_t pixel)
{
    return int((pixel >> 16) & 0xFF);
}

// Pixel frames with a stencil buffer, and a scene run frame by frame with no Director.
class FilterFixture : public StencilFrameFixture
{
protected:
    Scene* runScene()
    {
        Scene* scene = Scene::create();
        runWithScene(scene);
        return scene;
    }
};

} // namespace kite::test
