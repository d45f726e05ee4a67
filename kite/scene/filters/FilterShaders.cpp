/*
 * Holds the GLSL text the filters compile. The compiler joins adjacent literals, so the shared
 * varyings, the macro bodies and an axis or offset expression become one string per shader. The
 * texts have static lifetime, so a filter can keep the bare pointer. The uniform names are a
 * contract with the code that uploads them, and must change on both sides together. KT_Texture0
 * and KT_PMatrix are used here without being declared, so whatever compiles these texts has to put
 * their declarations in front.
 */
#include "kite/scene/filters/FilterShaders.h"

// The varyings every filter stage reads: the 2D vertex stages of the engine hand these on.
#define FILTER_VARYINGS                                                                            \
    "varying lowp vec4 v_fragmentColor;\n"                                                         \
    "varying mediump vec2 v_texCoord;\n"

// What the sharpen filter's vertex stage hands its fragment stage besides the usual varyings.
#define SHARPEN_VARYINGS                                                                           \
    "varying mediump vec2 v_leftCoord;\n"                                                          \
    "varying mediump vec2 v_rightCoord;\n"                                                         \
    "varying mediump vec2 v_topCoord;\n"                                                           \
    "varying mediump vec2 v_bottomCoord;\n"                                                        \
    "varying mediump float v_centreMultiplier;\n"                                                  \
    "varying mediump float v_edgeMultiplier;\n"

// The fifteen taps of the straight blurs, nearest first: a normal curve of deviation 2.5 over six
// tap distances, with the outermost weight raised so that all of them sum to one.
#define STRAIGHT_BLUR(axis)                                                                        \
    FILTER_VARYINGS                                                                                \
    "uniform float u_radius;\n"                                                                    \
    "void main()\n"                                                                                \
    "{\n"                                                                                          \
    "    float weights[7];\n"                                                                      \
    "    weights[0] = 0.147308056121; weights[1] = 0.115876621105;\n"                              \
    "    weights[2] = 0.0776744219933; weights[3] = 0.0443683338718;\n"                            \
    "    weights[4] = 0.0215963866053; weights[5] = 0.00895781211794;\n"                           \
    "    weights[6] = 0.0044299121055113265;\n"                                                    \
    "    vec4 sum = texture2D(KT_Texture0, v_texCoord) * 0.159576912161;\n"                        \
    "    for (int i = 0; i < 7; ++i)\n"                                                            \
    "    {\n"                                                                                      \
    "        vec2 offset = " axis " * (u_radius / 7.0 * float(i + 1));\n"                          \
    "        sum += texture2D(KT_Texture0, v_texCoord - offset) * weights[i];\n"                   \
    "        sum += texture2D(KT_Texture0, v_texCoord + offset) * weights[i];\n"                   \
    "    }\n"                                                                                      \
    "    gl_FragColor = sum;\n"                                                                    \
    "}\n"

// Nine taps of a resolution-scaled blur, darkening a uniform picture to 98 %.
#define GAUSSIAN_BLUR(axis)                                                                        \
    FILTER_VARYINGS                                                                                \
    "uniform float u_radius;\n"                                                                    \
    "uniform float u_resolution;\n"                                                                \
    "void main()\n"                                                                                \
    "{\n"                                                                                          \
    "    float weights[5];\n"                                                                      \
    "    weights[0] = 0.16; weights[1] = 0.15; weights[2] = 0.12; weights[3] = 0.09;\n"            \
    "    weights[4] = 0.05;\n"                                                                     \
    "    vec2 step = " axis " * (u_radius / u_resolution);\n"                                      \
    "    vec4 sum = texture2D(KT_Texture0, v_texCoord) * weights[0];\n"                            \
    "    for (int k = 1; k <= 4; ++k)\n"                                                           \
    "    {\n"                                                                                      \
    "        sum += texture2D(KT_Texture0, v_texCoord - step * float(k)) * weights[k];\n"          \
    "        sum += texture2D(KT_Texture0, v_texCoord + step * float(k)) * weights[k];\n"          \
    "    }\n"                                                                                      \
    "    gl_FragColor = v_fragmentColor * sum;\n"                                                  \
    "}\n"

// Eight taps either side of the centre along an offset, shared by the zoom and motion blurs.
#define SYMMETRIC_BLUR(offsetExpression, uniforms)                                                 \
    FILTER_VARYINGS uniforms "void main()\n"                                                       \
                             "{\n"                                                                 \
                             "    float weights[5];\n"                                             \
                             "    weights[1] = 0.15; weights[2] = 0.12; weights[3] = 0.09;\n"      \
                             "    weights[4] = 0.05;\n"                                            \
                             "    vec2 offset = " offsetExpression ";\n"                           \
                             "    vec4 sum = texture2D(KT_Texture0, v_texCoord) * 0.18;\n"         \
                             "    for (int k = 1; k <= 4; ++k)\n"                                  \
                             "    {\n"                                                             \
                             "        sum += texture2D(KT_Texture0, v_texCoord + offset * "        \
                             "float(k)) * weights[k];\n"                                           \
                             "        sum += texture2D(KT_Texture0, v_texCoord - offset * "        \
                             "float(k)) * weights[k];\n"                                           \
                             "    }\n"                                                             \
                             "    gl_FragColor = sum;\n"                                           \
                             "}\n"

namespace kite::extension::filtershaders {

// A quarter of the texel's colour is mixed with three quarters of its grey, tinted by raising red
// and lowering blue. Under a white vertex colour, pure red has a grey of 0.299, so its red comes
// out as 0.25 + 0.75 * 0.299 * 1.2, about 0.52.
const char* const sepiaFrag = FILTER_VARYINGS R"(
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    float gray = dot(c.rgb, vec3(0.299, 0.587, 0.144));
    gl_FragColor = vec4(mix(c.rgb, gray * vec3(1.2, 1.0, 0.8), 0.75), 1.0) * v_fragmentColor;
}
)";

// The fourth weight applies to alpha, so it is 0 when only colour should count. With weights (0.3,
// 0.6, 0.1, 0), the colour (1, 0.5, 0) gives a grey of 0.6. Weights that sum to one over the
// colours keep white white.
const char* const grayFrag = FILTER_VARYINGS R"(
uniform vec4 u_grayParam;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    float g = dot(c, u_grayParam);
    gl_FragColor = vec4(g, g, g, c.a) * v_fragmentColor;
}
)";

// Mid grey is the fixed point: at a contrast of 2, 0.6 becomes 0.7 and 0.4 becomes 0.3. Results
// can leave 0 to 1, as 0.8 does by reaching 1.1, and a normalised colour buffer clamps them.
const char* const contrastFrag = FILTER_VARYINGS R"(
uniform float u_contrast;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    gl_FragColor = vec4((c.rgb - vec3(0.5)) * u_contrast + vec3(0.5), c.a);
}
)";

// Each whole step doubles or halves the colour: 0.3 becomes 0.6 at 1 and 0.15 at -1. Black stays
// black at any exposure, because the change is a factor and not a sum.
const char* const exposureFrag = FILTER_VARYINGS R"(
uniform float u_exposure;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    gl_FragColor = vec4(c.rgb * pow(2.0, u_exposure), c.a);
}
)";

// Exponents above 1 darken the middle tones and those below 1 lighten them: 0.25 becomes 0.0625 at
// 2 and 0.5 at 0.5. The exponent has to be above 0, since GLSL leaves pow undefined for a base of
// 0 otherwise.
const char* const gammaFrag = FILTER_VARYINGS R"(
uniform float u_gamma;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    gl_FragColor = vec4(pow(c.rgb, vec3(u_gamma)), c.a);
}
)";

// The value moves each colour along the line from its own luminance: 0 gives grey, 1 the texel
// itself, and more than 1 goes past it. Pure red has a luminance of 0.2125, so at 0.5 it becomes
// about (0.61, 0.11, 0.11). The weights sum to one, so greys do not change.
const char* const saturationFrag = FILTER_VARYINGS R"(
uniform float u_saturation;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    float l = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    gl_FragColor = vec4(mix(vec3(l), c.rgb, u_saturation), c.a);
}
)";

// The same amount goes to red, green and blue, while alpha is kept. At 0.3, 0.2 becomes 0.5, but
// 0.8 and 0.9 both pass 1 and look alike once the colour buffer clamps them.
const char* const brightnessFrag = FILTER_VARYINGS R"(
uniform float u_brightness;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    gl_FragColor = vec4(c.rgb + vec3(u_brightness), c.a);
}
)";

// The hue turns in YIQ space: the chroma plane is rotated by the adjustment, in the negative sense.
const char* const hueFrag = FILTER_VARYINGS R"(
uniform float u_hueAdjust;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    float y = dot(c, vec4(0.299, 0.587, 0.114, 0.0));
    float i = dot(c, vec4(0.595716, -0.274453, -0.321263, 0.0));
    float q = dot(c, vec4(0.211456, -0.522591, 0.31135, 0.0));
    float hue = atan(q, i) - u_hueAdjust;
    float chroma = sqrt(i * i + q * q);
    vec4 k = vec4(y, chroma * cos(hue), chroma * sin(hue), 0.0);
    gl_FragColor = vec4(dot(k, vec4(1.0, 0.9563, 0.6210, 0.0)),
                        dot(k, vec4(1.0, -0.2721, -0.6474, 0.0)),
                        dot(k, vec4(1.0, -1.1070, 1.7046, 0.0)), c.a);
}
)";

// Each channel has its own factor, and 1 for all three changes nothing: factors (1, 0.5, 0) turn
// (0.8, 0.6, 0.4) into (0.8, 0.3, 0). GL starts uniforms at 0, so a factor that is not uploaded
// blanks its channel.
const char* const rgbFrag = FILTER_VARYINGS R"(
uniform float u_redAdj;
uniform float u_greenAdj;
uniform float u_blueAdj;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    gl_FragColor = vec4(c.r * u_redAdj, c.g * u_greenAdj, c.b * u_blueAdj, c.a);
}
)";

// Takes away a white veil of strength d, which changes along the texture's vertical coordinate by
// the slope. At d = 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1, so opaque texels stay
// opaque. The distance and slope must keep d below 1, where the divisor reaches 0.
const char* const hazeFrag = FILTER_VARYINGS R"(
uniform float u_hazeDistance;
uniform float u_slope;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    float d = v_texCoord.y * u_slope + u_hazeDistance;
    gl_FragColor = (c - d * vec4(1.0)) / (1.0 - d);
}
)";

// The neighbours' coordinates are worked out per vertex and interpolated, so the fragment stage
// only samples. The two factors are distances in texture coordinates: 1/200 = 0.005 reaches the
// next texel across a texture 200 wide. The centre weight 1 + 4s less four edge weights of s is
// one, so flat areas keep their colour. Positions go through the projection alone, so they must
// already be in world space.
const char* const sharpenVert = FILTER_VARYINGS SHARPEN_VARYINGS R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform float u_sharpness;
uniform float u_widthFactor;
uniform float u_heightFactor;
void main()
{
    gl_Position = KT_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_leftCoord = a_texCoord - vec2(u_widthFactor, 0.0);
    v_rightCoord = a_texCoord + vec2(u_widthFactor, 0.0);
    v_topCoord = a_texCoord + vec2(0.0, u_heightFactor);
    v_bottomCoord = a_texCoord - vec2(0.0, u_heightFactor);
    v_centreMultiplier = 1.0 + 4.0 * u_sharpness;
    v_edgeMultiplier = u_sharpness;
}
)";

// Must be linked with sharpenVert, which writes the extra varyings; the shared macro keeps both
// declarations alike. At a sharpness of 1 the multipliers are 5 and 1: a texel of 0.6 among four
// of 0.5 becomes 3.0 - 2.0 = 1.0, while one of 0.5 among its equals stays 0.5.
const char* const sharpenFrag = FILTER_VARYINGS SHARPEN_VARYINGS R"(
void main()
{
    vec3 c = texture2D(KT_Texture0, v_texCoord).rgb;
    vec3 left = texture2D(KT_Texture0, v_leftCoord).rgb;
    vec3 right = texture2D(KT_Texture0, v_rightCoord).rgb;
    vec3 top = texture2D(KT_Texture0, v_topCoord).rgb;
    vec4 bottom = texture2D(KT_Texture0, v_bottomCoord);
    gl_FragColor = vec4(c * v_centreMultiplier
                            - (left + right + top + bottom.rgb) * v_edgeMultiplier,
                        bottom.a);
}
)";

// A vignette over a sepia tone, centred on the window.
const char* const dropShadowFrag = FILTER_VARYINGS R"(
uniform vec2 u_resolution;
void main()
{
    vec4 c = texture2D(KT_Texture0, v_texCoord);
    vec2 pos = gl_FragCoord.xy / u_resolution - vec2(0.5);
    pos.x *= u_resolution.x / u_resolution.y;
    float vignette = smoothstep(0.75, 0.30, length(pos));
    vec3 rgb = mix(c.rgb, c.rgb * vignette, 0.5);
    float gray = dot(rgb, vec3(0.299, 0.587, 0.144));
    gl_FragColor = vec4(mix(rgb, gray * vec3(1.2, 1.0, 0.8), 0.75), 1.0);
}
)";

// The seventh tap on each side lies exactly u_radius away, so a radius of 0.07 spaces the taps
// 0.01 apart. The quotes keep the axis, comma included, as one macro argument that joins the
// literals around it.
const char* const hBlurFrag = STRAIGHT_BLUR("vec2(1.0, 0.0)");
// Here the radius is a share of the texture's height: 0.1 reaches 51.2 texels up and down in a
// texture 512 high. Each of the two sources blurs along one axis only, so a blur both ways takes
// two passes.
const char* const vBlurFrag = STRAIGHT_BLUR("vec2(0.0, 1.0)");
// The radius counts texels per tap when u_resolution is the texture's width: 2 over 400 is a step
// of 0.005, and the fourth tap lies 8 texels out. The resolution must not be 0, as it is the
// divisor. Unlike the straight blurs, this one multiplies by the vertex colour.
const char* const gaussianHBlurFrag = GAUSSIAN_BLUR("vec2(1.0, 0.0)");
// The single u_resolution has to be the height here for the radius to count texels: 3 over 600
// moves each tap by 0.005, which is 3 texels.
const char* const gaussianVBlurFrag = GAUSSIAN_BLUR("vec2(0.0, 1.0)");

// The offset points at the blur centre and grows with the distance from it, so the centre itself
// stays sharp. At a size of 5, a texel 0.4 away samples in steps of 0.02, out to 0.08 on both
// sides. The weights, 0.18 + 2 * 0.41, sum to one, so brightness holds. The macro never sets
// weights[0], so its loop has to start at 1.
const char* const zoomBlurFrag = SYMMETRIC_BLUR("(u_blurCenter - v_texCoord) * u_blurSize / 100.0",
                                                "uniform vec2 u_blurCenter;\n"
                                                "uniform float u_blurSize;\n");
// One step serves the whole sprite, so the streak has the same direction and length everywhere. A
// step of (0.01, 0) reaches 0.04 to each side; its negative gives the same picture, because the
// taps are symmetric.
const char* const motionBlurFrag =
    SYMMETRIC_BLUR("u_directionalTexelStep", "uniform vec2 u_directionalTexelStep;\n");

// The sprite's texel mixed with a second texture's by a third texture's alpha.
const char* const testFrag = FILTER_VARYINGS R"(
uniform sampler2D u_texture1;
uniform sampler2D u_mask;
void main()
{
    vec4 t0 = texture2D(KT_Texture0, v_texCoord);
    vec4 t1 = texture2D(u_texture1, v_texCoord);
    float m = texture2D(u_mask, v_texCoord).a;
    gl_FragColor = mix(t0, t1, m);
}
)";

} // namespace kite::extension::filtershaders
