/*
 * Builds the GLSL text of the engine's 2D, label, 3D and particle programs. Vertex stages hand
 * values to fragment stages through varyings, so two sources fit together only when each varying
 * the fragment stage reads is written by the vertex stage under the same name and type. The shared
 * strings must stay above the sources that append them, because objects in one source file are
 * constructed from top to bottom and a later string would still be unconstructed when joined. For
 * the same reason, start-up code in other source files cannot count on these strings being ready.
 * The KT_ matrices and KT_Texture0 are used but not declared in the sources.
 */
#include "kite/render/shaders/BuiltinShaders.h"

#include <string>

// Short shared pieces are macros joined to the literals at compile time; longer shared pieces are
// strings joined once at start-up.

// Fragment stages of the 2D programs draw at low precision.
#define KT_LOWP_FLOAT "\n#ifdef GL_ES\n precision lowp float; \n#endif\n"

// Colour and texture coordinate handed from the 2D vertex stages to the fragment stages that tint a
// texture; one declaration keeps both sides of the interface alike.
#define KT_COLOR_TEXCOORD_VARYINGS                                                                 \
    "\nvarying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\n"

// Three palette rows per joint; joint k counts only when every joint before it did and its weight is
// above zero. Defines the rows of the blended skinning matrix.
const std::string kSkinning = std::string(R"(
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;

const int SKINNING_JOINT_COUNT = 60;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];

void addJoint(float weight, float jointIndex, inout vec4 row1, inout vec4 row2, inout vec4 row3)
{
    int first = int(jointIndex) * 3;
    row1 += u_matrixPalette[first] * weight;
    row2 += u_matrixPalette[first + 1] * weight;
    row3 += u_matrixPalette[first + 2] * weight;
}

void skinningRows(out vec4 row1, out vec4 row2, out vec4 row3)
{
    row1 = vec4(0.0);
    row2 = vec4(0.0);
    row3 = vec4(0.0);
    addJoint(a_blendWeight[0], a_blendIndex[0], row1, row2, row3);
    if (a_blendWeight[1] > 0.0)
    {
        addJoint(a_blendWeight[1], a_blendIndex[1], row1, row2, row3);
        if (a_blendWeight[2] > 0.0)
        {
            addJoint(a_blendWeight[2], a_blendIndex[2], row1, row2, row3);
            if (a_blendWeight[3] > 0.0)
                addJoint(a_blendWeight[3], a_blendIndex[3], row1, row2, row3);
        }
    }
}

vec4 skinned(vec4 v, vec4 row1, vec4 row2, vec4 row3)
{
    return vec4(dot(v, row1), dot(v, row2), dot(v, row3), v.w);
}
)");

// True when at least one light count is above zero. It guards the declaration, the writing and the
// reading of v_normal, so both lit stages agree on whether that varying exists: counts of 0, 1 and
// 0 keep it, three zeros remove it from both. It has to stay a string literal, since it is pasted
// between neighbouring literals inside #if lines.
#define KT_ANY_LIGHT                                                                               \
    "((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))"

// Varyings from the lit vertex stage to the lit fragment stage.
const std::string kLightVaryings = std::string(R"(
varying mediump vec2 TextureCoordOut;
#if (MAX_POINT_LIGHT_NUM > 0)
varying mediump vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
varying mediump vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#if )" KT_ANY_LIGHT R"(
varying mediump vec3 v_normal;
#endif
)");

// Light positions and the eye-space vectors the lit vertex stages hand on.
const std::string kLightVertex = std::string(R"(
attribute vec2 a_texCoord;
attribute vec3 a_normal;
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourcePosition[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourcePosition[MAX_SPOT_LIGHT_NUM];
#endif
)") + kLightVaryings + R"(
void passLighting(vec4 ePosition, vec3 normal)
{
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i)
        v_vertexToPointLightDirection[i] = u_PointLightSourcePosition[i] - ePosition.xyz;
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i)
        v_vertexToSpotLightDirection[i] = u_SpotLightSourcePosition[i] - ePosition.xyz;
#endif
#if )" KT_ANY_LIGHT R"(
    v_normal = KT_NormalMatrix * normal;
#endif
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

// The light colours and shapes, and the combined light of one fragment (rgb summed, alpha 1).
const std::string kLightFragment = std::string(R"(
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
uniform vec3 u_DirLightSourceColor[MAX_DIRECTIONAL_LIGHT_NUM];
uniform vec3 u_DirLightSourceDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourceColor[MAX_POINT_LIGHT_NUM];
uniform float u_PointLightSourceRangeInverse[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourceColor[MAX_SPOT_LIGHT_NUM];
uniform vec3 u_SpotLightSourceDirection[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceInnerAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceOuterAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceRangeInverse[MAX_SPOT_LIGHT_NUM];
#endif
uniform vec3 u_AmbientLightSourceColor;
uniform vec4 u_color;
)") + kLightVaryings + R"(
vec3 lightContribution(vec3 normal, vec3 lightDirection, vec3 lightColor, float attenuation)
{
    return lightColor * max(dot(normal, lightDirection), 0.0) * attenuation;
}

// A light slot the draw leaves empty is all zeros, and a fragment may sit exactly on a light:
// normalising a zero vector is undefined in GLSL ES, so such a direction stays zero and adds nothing.
// The vector is brought to its largest component before its length is taken: at medium precision a
// half float squares only lengths below 256, and a light farther off would give no direction.
vec3 directionOf(vec3 v)
{
    float largest = max(max(abs(v.x), abs(v.y)), abs(v.z));
    if (largest <= 0.0)
        return vec3(0.0);
    vec3 scaled = v / largest;
    return scaled / length(scaled);
}

vec4 combinedLight()
{
    vec4 combined = vec4(u_AmbientLightSourceColor, 1.0);
#if )" KT_ANY_LIGHT R"(
    vec3 normal = normalize(v_normal);
#endif
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_DIRECTIONAL_LIGHT_NUM; ++i)
    {
        vec3 direction = directionOf(u_DirLightSourceDirection[i] * 2.0);
        combined.rgb += lightContribution(normal, -direction, u_DirLightSourceColor[i], 1.0);
    }
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i)
    {
        vec3 ldir = v_vertexToPointLightDirection[i] * u_PointLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(ldir, ldir), 0.0, 1.0);
        combined.rgb += lightContribution(normal, directionOf(v_vertexToPointLightDirection[i]),
                                          u_PointLightSourceColor[i], attenuation);
    }
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i)
    {
        vec3 ldir = v_vertexToSpotLightDirection[i] * u_SpotLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(ldir, ldir), 0.0, 1.0);
        vec3 toLight = directionOf(v_vertexToSpotLightDirection[i]);
        vec3 spotDirection = directionOf(u_SpotLightSourceDirection[i] * 2.0);
        float cone = smoothstep(u_SpotLightSourceOuterAngleCos[i], u_SpotLightSourceInnerAngleCos[i],
                                dot(spotDirection, -toLight));
        attenuation = clamp(attenuation * cone, 0.0, 1.0);
        combined.rgb += lightContribution(normal, toLight, u_SpotLightSourceColor[i], attenuation);
    }
#endif
    return combined;
}
)";

namespace {

// The 2D vertex stage that passes colour and texture coordinate on; `matrix` takes the position to
// clip space.
std::string positionTextureColorVertex(const char* matrix)
{
    // The matrix name is pasted in as plain text, so it must name a mat4 that the finished shader
    // can see: "KT_PMatrix" yields "gl_Position = KT_PMatrix * a_position;". The explicit
    // std::string starts the run-time joining, as two character pointers cannot be added.
    return std::string(R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
)" KT_COLOR_TEXCOORD_VARYINGS R"(
void main()
{
    gl_Position = )")
           + matrix + R"( * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
}

} // namespace

namespace kite {
namespace shaders {

// ---- vertex stages -------------------------------------------------------------------------------

const std::string positionTextureColorVert = positionTextureColorVertex("KT_MVPMatrix");
// No model-view matrix is applied, so the vertex positions must already be in eye space when they
// reach the buffer. Feeding it model-space positions would ignore the node's own transform.
const std::string positionTextureColorNoMVPVert = positionTextureColorVertex("KT_PMatrix");

// Declares v_fragmentColor by itself instead of through the shared macro, because there is no
// texture coordinate to pass. The name and type have to stay those that positionColorFrag reads.
const std::string positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// The x of the texture coordinate is the point's size in pixels, which lets points in one draw
// differ in size; y is ignored. GL uses gl_PointSize only when it draws points, so for lines and
// triangles the attribute has no effect.
const std::string positionColorTexAsPointsizeVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    gl_PointSize = a_texCoord.x;
    v_fragmentColor = a_color;
}
)";

// Writes no colour varying, so it suits only fragment stages that read v_texCoord alone, such as
// positionTextureFrag and positionTextureUColorFrag. Paired with a stage that reads
// v_fragmentColor, the program would fail to link.
const std::string positionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

varying mediump vec2 v_texCoord;

void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// One colour and one point size hold for the whole draw. The uniform colour still travels through
// v_fragmentColor, so positionColorFrag serves this stage and the one with colours per vertex
// alike.
const std::string positionUColorVert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Premultiplies the colour; the texture coordinate measures the distance from the shape's centre.
const std::string positionLengthTextureColorVert = R"(
attribute mediump vec4 a_position;
attribute mediump vec2 a_texCoord;
attribute mediump vec4 a_color;

varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texCoord;
    gl_Position = KT_MVPMatrix * a_position;
}
)";

// Turns the texture coordinate upside down: a v of 0.25 in the mesh samples at 0.75. The fragment
// stages that read TextureCoordOut take it as it comes, so the flip must happen here and only
// once.
const std::string position3DVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

varying mediump vec2 TextureCoordOut;

void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

// The position gets a w of 1 so that the fourth component of each palette row, the translation,
// takes effect. Weights 0.75, 0.25, 0, 0 blend two joints and stop there; joint 2 reads palette
// entries 6, 7 and 8, and 59 is the highest usable index. The weights are not normalised and w
// passes through unchanged, so weights that sum to 0.5 would pull the vertex halfway to the
// origin. Weights must also be packed from the front, as one behind a zero is never reached.
const std::string skinPosition3DVert = std::string(R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
)") + kSkinning + R"(
varying mediump vec2 TextureCoordOut;

void main()
{
    vec4 row1, row2, row3;
    skinningRows(row1, row2, row3);
    gl_Position = KT_MVPMatrix * skinned(vec4(a_position, 1.0), row1, row2, row3);
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

// Positions are taken as eye-space ones, since only the projection is applied. The coordinate is
// flipped as in the mesh stages, and ColorOut carries the particle's own colour, separate from the
// u_color that the fragment stages multiply in for the whole draw.
const std::string particle3DVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

varying mediump vec2 TextureCoordOut;
varying mediump vec4 ColorOut;

void main()
{
    ColorOut = a_color;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = KT_PMatrix * a_position;
}
)";

// The transform is split in two because passLighting needs the eye-space position in between. It
// subtracts that position from the light positions, so those uniforms must be in eye space too;
// world-space lights would appear to move with the camera. The normal goes on without being
// normalised, since interpolation would change its length anyway and combinedLight normalises it
// for each fragment.
const std::string positionNormal3DVert = std::string(R"(
attribute vec4 a_position;
)") + kLightVertex + R"(
void main()
{
    vec4 ePosition = KT_MVMatrix * a_position;
    passLighting(ePosition, a_normal);
    gl_Position = KT_PMatrix * ePosition;
}
)";

// Position and normal share one set of blended rows, but the normal gets a w of 0, so the
// translation in the fourth component drops out and only the rotation and scale of the joints turn
// it. Without lights the normal stays zero, which passLighting then does not read. Both shared
// pieces come before main because GLSL needs functions declared before they are called.
const std::string skinPositionNormal3DVert = std::string(R"(
attribute vec3 a_position;
)") + kSkinning + kLightVertex + R"(
void main()
{
    vec4 row1, row2, row3;
    skinningRows(row1, row2, row3);
    vec4 ePosition = KT_MVMatrix * skinned(vec4(a_position, 1.0), row1, row2, row3);
    vec3 normal = vec3(0.0);
#if )" KT_ANY_LIGHT R"(
    normal = skinned(vec4(a_normal, 0.0), row1, row2, row3).xyz;
#endif
    passLighting(ePosition, normal);
    gl_Position = KT_PMatrix * ePosition;
}
)";

// ---- fragment stages -----------------------------------------------------------------------------

const std::string positionColorFrag = KT_LOWP_FLOAT R"(
varying lowp vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// The product runs over all four channels, so white vertices with alpha 1 show the texture
// unchanged, and a vertex alpha of 0.5 over a texel alpha of 0.5 gives 0.25.
const std::string positionTextureColorFrag = KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(KT_Texture0, v_texCoord);
}
)";

// The test looks at the texture's alpha before tinting, so fading the vertex colour does not alter
// the shape that is cut out. A texel exactly at the threshold is dropped: a threshold of 0 removes
// the fully transparent texels and nothing else. Discarded fragments write neither depth nor
// stencil, which plain blending with alpha 0 would still do.
const std::string positionTextureColorAlphaTestFrag =
    KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(uniform float KT_alpha_value;

void main()
{
    vec4 texColor = texture2D(KT_Texture0, v_texCoord);
    if ( texColor.a <= KT_alpha_value ) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Reads no colour at all, so a draw that has to fade or tint needs one of the stages with a colour
// factor.
const std::string positionTextureFrag = KT_LOWP_FLOAT R"(
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(KT_Texture0, v_texCoord);
}
)";

// The tint is the same for the whole draw, which spares the vertices a colour attribute; changing
// it means setting the uniform between draws.
const std::string positionTextureUColorFrag = KT_LOWP_FLOAT R"(
uniform vec4 u_color;
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(KT_Texture0, v_texCoord) * u_color;
}
)";

// Tints an alpha-only texture with the vertex colour.
const std::string positionTextureA8ColorFrag = KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(
void main()
{
    gl_FragColor = vec4( v_fragmentColor.rgb, v_fragmentColor.a * texture2D(KT_Texture0, v_texCoord).a );
}
)";

// The colour inside the unit circle of the texture coordinate, transparent outside.
const std::string positionLengthTextureColorFrag = R"(
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    gl_FragColor = v_color*step(0.0, 1.0 - length(v_texcoord));
}
)";

// The texture's alpha is a distance value with the glyph's edge at 0.5, not coverage. The
// smoothstep turns it into a soft edge from 0.46 to 0.54: 0.46 gives 0, 0.48 about 0.16, 0.5 gives
// 0.5 and 0.54 gives 1. The width is fixed in distance units, so the edge grows softer on screen
// as the text is enlarged.
const std::string labelDistanceFieldNormalFrag =
    KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(uniform vec4 u_textColor;

void main()
{
    float dist = texture2D(KT_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5-width, 0.5+width, dist) * u_textColor.a;
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb,alpha);
}
)";

// Here alpha picks the colour, from the effect colour outside the edge to the text colour inside,
// while mu gives the strength of the halo. The square root makes the halo start at a distance
// value of 0.25, well outside the edge: at 0.36 the root is 0.6, so mu is about 0.1 while alpha is
// still 0, leaving a faint effect colour. Taking the larger of the two keeps the glyph solid where
// the halo alone would be weaker.
const std::string labelDistanceFieldGlowFrag =
    KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(uniform vec4 u_effectColor;
uniform vec4 u_textColor;

void main()
{
    float dist = texture2D(KT_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5-width, 0.5+width, dist);
    float mu = smoothstep(0.5, 1.0, sqrt(dist));
    vec4 color = u_effectColor*(1.0-alpha) + u_textColor*alpha;
    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(alpha,mu)*color.a);
}
)";

// Takes the alpha as plain coverage, unlike the distance field stages, so a distance field texture
// drawn with it would look blurred. The rgb is not multiplied by the coverage.
const std::string labelNormalFrag =
    KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(uniform vec4 u_textColor;

void main()
{
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, u_textColor.a * texture2D(KT_Texture0, v_texCoord).a );
}
)";

// The glyph texture keeps the glyph in alpha and the outline in red.
const std::string labelOutlineFrag =
    KT_LOWP_FLOAT KT_COLOR_TEXCOORD_VARYINGS R"(uniform vec4 u_effectColor;
uniform vec4 u_textColor;

void main()
{
    vec4 texel = texture2D(KT_Texture0, v_texCoord);
    float fontAlpha = texel.a;
    float outlineAlpha = texel.r;
    if (outlineAlpha > 0.0)
    {
        vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);
        gl_FragColor = v_fragmentColor * vec4( color.rgb,max(fontAlpha,outlineAlpha)*color.a);
    }
    else
    {
        discard;
    }
}
)";

// Declares no varying, so it links with a mesh vertex stage that writes TextureCoordOut; GLSL ES
// allows a vertex stage to write a varying that goes unread.
const std::string colorFrag3D = R"(
uniform vec4 u_color;

void main(void)
{
    gl_FragColor = u_color;
}
)";

// The texture coordinate arrives already flipped by the vertex stage. Lighting plays no part here,
// so the source needs no light-count macros.
const std::string colorTextureFrag3D = R"(
varying mediump vec2 TextureCoordOut;
uniform vec4 u_color;

void main(void)
{
    gl_FragColor = texture2D(KT_Texture0, TextureCoordOut) * u_color;
}
)";

// Compiled for the lights a draw takes: with none but ambient light, that alone tints the colour.
const std::string colorNormalFrag3D = kLightFragment + R"(
void main(void)
{
    gl_FragColor = u_color * combinedLight();
}
)";

// The combined light has alpha 1, so lights change the brightness but not the opacity. Its rgb is
// not clamped: ambient 0.5 plus a light adding 0.7 makes 1.2 and lifts a texel of 0.5 to 0.6.
// Point and spot lights fade with the square of distance over range: with an inverse range of 0.1,
// a light 5 units away keeps 0.75 of its strength and one 10 units away adds nothing.
// TextureCoordOut is declared by the shared light varyings, so declaring it here again would be an
// error.
const std::string colorNormalTextureFrag3D = kLightFragment + R"(
void main(void)
{
    gl_FragColor = texture2D(KT_Texture0, TextureCoordOut) * u_color * combinedLight();
}
)";

// Multiplies the texel by the particle's colour and by the draw's colour, so either one can fade
// the particle: alphas of 1, 0.5 and 0.5 leave 0.25.
const std::string particleTextureFrag3D = R"(
varying mediump vec2 TextureCoordOut;
varying mediump vec4 ColorOut;
uniform vec4 u_color;

void main(void)
{
    gl_FragColor = texture2D(KT_Texture0, TextureCoordOut) * ColorOut * u_color;
}
)";

// The untextured partner of particleTextureFrag3D; the TextureCoordOut that particle3DVert writes
// simply goes unread.
const std::string particleColorFrag3D = R"(
varying mediump vec4 ColorOut;
uniform vec4 u_color;

void main(void)
{
    gl_FragColor = ColorOut * u_color;
}
)";

} // namespace shaders
} // namespace kite
