#include "kite/ui/GrayscaleProgram.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/shaders/BuiltinShaders.h"

namespace kite::ui {

namespace {

// Kept in the program cache, which the Director empties with its GL context, so a new context never
// sees a program of an old one.
const char* const kProgramName = "ShaderUIGrayScale";

// Rec. 709 luminance; the vertex colour is not applied.
const char* const kGrayscaleFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    float grey = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

} // namespace

GLProgramState* GrayscaleProgram::getProgramState()
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache->getGLProgram(kProgramName);
    if (!program)
    {
        program = GLProgram::createWithByteArrays(shaders::positionTextureColorNoMVPVert.c_str(),
                                                  kGrayscaleFrag);
        if (!program)
            return nullptr;
        cache->addGLProgram(program, kProgramName);
    }
    return GLProgramState::getOrCreateWithGLProgram(program);
}

} // namespace kite::ui
