/*
 * Builds the render a script's renderer block describes and hands it to the particle system that
 * owns the block. `translate` finds the system and its material, works out the texture path, and
 * picks a builder by the block's type. Builders with settings create the render and then give
 * `applyProperties` a table of rules, one per keyword, whose actions call the render's setters.
 * The small factories such as `setReal` and `setWord` make those actions, so reading a value and
 * applying it stay in one place. A type that matches nothing, or a builder that yields null,
 * leaves the system's render as it was.
 */
#include "kite/particle3d/pu/PURendererTranslator.h"

#include "kite/particle3d/pu/PUBeamRender.h"
#include "kite/particle3d/pu/PUMaterial.h"
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticle3DBoxRender.h"
#include "kite/particle3d/pu/PUParticle3DModelRender.h"
#include "kite/particle3d/pu/PUParticle3DQuadRender.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PURibbonTrailRender.h"
#include "kite/particle3d/pu/PUSphereRender.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <functional>
#include <utility>
#include <vector>

namespace kite {

namespace {

// A word of a script and the enum value it names.
template <class Enum>
using WordTable = std::initializer_list<std::pair<const char*, Enum>>;

// The match is exact, case included. On a miss `value` is not written, so a caller may use it only
// after a true result.
template <class Enum>
bool lookUpWord(const std::string& word, WordTable<Enum> table, Enum* value)
{
    for (const auto& row : table)
    {
        if (word == row.first)
        {
            *value = row.second;
            return true;
        }
    }
    return false;
}

// At namespace scope the array behind an `initializer_list` lives as long as the list itself, so
// the actions made by `setWord` can copy the table cheaply and still read its rows later. A table
// made as a local or a temporary would leave them with a dangling pointer.
const WordTable<PUParticle3DQuadRender::BillboardType> BILLBOARD_TYPES = {
    {"point", PUParticle3DQuadRender::POINT},
    {"oriented_common", PUParticle3DQuadRender::ORIENTED_COMMON},
    {"oriented_self", PUParticle3DQuadRender::ORIENTED_SELF},
    {"oriented_shape", PUParticle3DQuadRender::ORIENTED_SHAPE},
    {"perpendicular_common", PUParticle3DQuadRender::PERPENDICULAR_COMMON},
    {"perpendicular_self", PUParticle3DQuadRender::PERPENDICULAR_SELF},
};

const WordTable<PUParticle3DQuadRender::Origin> BILLBOARD_ORIGINS = {
    {"top_left", PUParticle3DQuadRender::TOP_LEFT},
    {"top_center", PUParticle3DQuadRender::TOP_CENTER},
    {"top_right", PUParticle3DQuadRender::TOP_RIGHT},
    {"center_left", PUParticle3DQuadRender::CENTER_LEFT},
    {"center", PUParticle3DQuadRender::CENTER},
    {"center_right", PUParticle3DQuadRender::CENTER_RIGHT},
    {"bottom_left", PUParticle3DQuadRender::BOTTOM_LEFT},
    {"bottom_center", PUParticle3DQuadRender::BOTTOM_CENTER},
    {"bottom_right", PUParticle3DQuadRender::BOTTOM_RIGHT},
};

const WordTable<PUBillboardChain::TexCoordDirection> BEAM_TEXCOORD_DIRECTIONS = {
    {"tcd_u", PUBillboardChain::TCD_U},
    {"tcd_v", PUBillboardChain::TCD_V},
};

const WordTable<PUParticle3DQuadRender::RotateType> BILLBOARD_ROTATIONS = {
    {"vertex", PUParticle3DQuadRender::VERTEX},
    {"texcoord", PUParticle3DQuadRender::TEXTURE_COORDS},
};

// One keyword of a render type: the value kind it must validate as, and what it does with the
// property once validated. The action reads the value itself and sets nothing when it does not read.
struct PropertyRule
{
    // Compared in full with the property's name. An alternative spelling needs a rule of its own,
    // which may share the same action.
    const char* keyword;
    // One of the `VAL_` kinds, checked by `applyProperties` before `apply` runs.
    int validation;
    // The builders' actions hold a plain pointer or reference to the render being built, so a rule
    // must not outlive its builder's call.
    std::function<void(PUPropertyAbstractNode*)> apply;
};

// Runs every property child of `object` through the first rule of its keyword.
void applyProperties(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                     const std::vector<PropertyRule>& rules)
{
    // Children are taken in script order, not in rule order, so when a setting is given twice the
    // later line has the last word. With "max_elements" 10 followed by "beam_max_elements" 20, a
    // beam ends up with 20.
    for (PUAbstractNode* child : object->children)
    {
        // Nested blocks carry no values of the property kind, and the cast below is valid for
        // property nodes alone.
        if (child->type != ANT_PROPERTY)
            continue;
        auto* property = static_cast<PUPropertyAbstractNode*>(child);
        for (const PropertyRule& rule : rules)
        {
            if (property->name != rule.keyword)
                continue;
            if (PUScriptTranslator::validateProperty(compiler, property, property->name,
                                                     rule.validation))
                rule.apply(property);
            // The keyword is settled even when validation fails, so a second rule with the same
            // keyword would not be reached. A property that matches no rule is passed over.
            break;
        }
    }
}

// The first value of a validated property as a word; false when it does not read as one.
bool firstWord(PUPropertyAbstractNode* property, std::string* word)
{
    // The empty test has to come first, as `front()` on an empty list is undefined.
    return !property->values.empty()
           && PUScriptTranslator::getString(property->values.front(), word);
}

// Makes an action that turns a word into an enum value through `table` and passes it to `set`. A
// word that validates as a string but is not in the table calls nothing, so the render keeps the
// value it had.
template <class Enum>
std::function<void(PUPropertyAbstractNode*)> setWord(WordTable<Enum> table,
                                                     std::function<void(Enum)> set)
{
    return [table, set](PUPropertyAbstractNode* property) {
        std::string word;
        // Left without a value on purpose of the chain below: `set` sees it only after
        // `lookUpWord` has filled it.
        Enum value;
        if (firstWord(property, &word) && lookUpWord(word, table, &value))
            set(value);
    };
}

// Takes the whole value list rather than the first value, since a vector's numbers are separate
// values of the property.
std::function<void(PUPropertyAbstractNode*)> setVector3(std::function<void(const Vec3&)> set)
{
    return [set](PUPropertyAbstractNode* property) {
        Vec3 value;
        if (PUScriptTranslator::getVector3(property->values.begin(), property->values.end(),
                                           &value))
            set(value);
    };
}

// Grid sizes are 16-bit in the render: larger numbers wrap, and the setter refuses the zero that
// 65536 wraps to.
std::function<void(PUPropertyAbstractNode*)> setGridSize(std::function<void(unsigned short)> set)
{
    return [set](PUPropertyAbstractNode* property) {
        unsigned int value = 0;
        // 65537 is passed on as 1 and 70000 as 4464; a value that does not read leaves the grid
        // size alone.
        if (!property->values.empty()
            && PUScriptTranslator::getUInt(property->values.front(), &value))
            set(static_cast<unsigned short>(value % 65536u));
    };
}

// Like the other single-value actions, this reads the first value alone and repeats the empty
// test, so it does not lean on validation to make `front()` valid.
std::function<void(PUPropertyAbstractNode*)> setReal(std::function<void(float)> set)
{
    return [set](PUPropertyAbstractNode* property) {
        float value = 0.0f;
        if (!property->values.empty()
            && PUScriptTranslator::getFloat(property->values.front(), &value))
            set(value);
    };
}

std::function<void(PUPropertyAbstractNode*)> setUInt(std::function<void(unsigned int)> set)
{
    return [set](PUPropertyAbstractNode* property) {
        unsigned int value = 0;
        if (!property->values.empty()
            && PUScriptTranslator::getUInt(property->values.front(), &value))
            set(value);
    };
}

std::function<void(PUPropertyAbstractNode*)> setBool(std::function<void(bool)> set)
{
    return [set](PUPropertyAbstractNode* property) {
        bool value = false;
        if (!property->values.empty()
            && PUScriptTranslator::getBoolean(property->values.front(), &value))
            set(value);
    };
}

// A colour validates with three values, but only four numbers set it.
std::function<void(PUPropertyAbstractNode*)> setColour(std::function<void(const Vec4&)> set)
{
    // The numbers are read into a local, so a failed read cannot pass on a half-filled colour.
    return [set](PUPropertyAbstractNode* property) {
        Vec4 value;
        if (PUScriptTranslator::getVector4(property->values.begin(), property->values.end(),
                                           &value))
            set(value);
    };
}

} // namespace

// Swaps the extension for the model format's, cutting at the last dot: "rocks.v2.mesh" becomes
// "rocks.v2.k3b". The cut keeps the dot, which is why the added extension has none.
std::string PURendererTranslator::modelPath(const std::string& meshName)
{
    const size_t dot = meshName.rfind('.');
    return (dot == std::string::npos ? std::string() : meshName.substr(0, dot + 1)) + "k3b";
}

// Looks for textures in a folder beside the script's own folder. "fx/scripts/fire.pu" with "a.png"
// gives "fx/textures/a.png": the first cut leaves "fx/scripts", the second "fx/". With fewer than
// two slashes to cut at, as in "scripts/fire.pu" or plain "fire.pu", the result is
// "textures/a.png". Only forward slashes count as separators.
std::string PURendererTranslator::texturePath(const std::string& scriptPath,
                                              const std::string& textureFile)
{
    std::string folder = "textures/";
    const size_t fileStart = scriptPath.rfind('/');
    if (fileStart != std::string::npos)
    {
        const std::string scriptFolder = scriptPath.substr(0, fileStart);
        const size_t parentEnd = scriptFolder.rfind('/');
        if (parentEnd != std::string::npos)
            folder = scriptFolder.substr(0, parentEnd + 1) + "textures/";
    }
    return folder + textureFile;
}

// Creates the quad render first and then lets the properties change it, so settings the script
// leaves out keep the render's defaults. When creation fails the properties are not looked at,
// since the actions would call setters on a null pointer.
PURender* PURendererTranslator::buildBillboard(PUScriptCompiler* compiler,
                                               PUObjectAbstractNode* object,
                                               const std::string& texFile)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create(texFile);
    if (!render)
        return nullptr;
    using Quad = PUParticle3DQuadRender;
    applyProperties(
        compiler, object,
        {
            {"billboard_type", VAL_STRING,
             setWord<Quad::BillboardType>(
                 BILLBOARD_TYPES, [render](Quad::BillboardType type) { render->setType(type); })},
            {"billboard_origin", VAL_STRING,
             setWord<Quad::Origin>(BILLBOARD_ORIGINS,
                                   [render](Quad::Origin origin) { render->setOrigin(origin); })},
            {"billboard_rotation_type", VAL_STRING,
             setWord<Quad::RotateType>(
                 BILLBOARD_ROTATIONS,
                 [render](Quad::RotateType type) { render->setRotateType(type); })},
            {"common_direction", VAL_VECTOR3,
             setVector3([render](const Vec3& v) { render->setCommonDirection(v); })},
            {"common_up_vector", VAL_VECTOR3,
             setVector3([render](const Vec3& v) { render->setCommonUp(v); })},
            {"texture_coords_rows", VAL_UINT,
             setGridSize([render](unsigned short rows) { render->setTextureCoordsRows(rows); })},
            {"texture_coords_columns", VAL_UINT, setGridSize([render](unsigned short columns) {
                 render->setTextureCoordsColumns(columns);
             })},
        });
    return render;
}

// Several settings can be written with a short keyword or one prefixed "ribbontrail_". Both
// spellings share one action, built once above the table, so they cannot drift apart; length and
// width have the prefixed form alone.
PURender* PURendererTranslator::buildRibbonTrail(PUScriptCompiler* compiler,
                                                 PUObjectAbstractNode* object,
                                                 const std::string& texFile)
{
    PURibbonTrailRender* render = PURibbonTrailRender::create(texFile);
    const auto useVertexColours = setBool([render](bool use) { render->setUseVertexColours(use); });
    const auto maxElements =
        setUInt([render](unsigned int count) { render->setMaxChainElements(count); });
    const auto randomColour =
        setBool([render](bool random) { render->setRandomInitialColour(random); });
    const auto initialColour =
        setColour([render](const Vec4& colour) { render->setInitialColour(colour); });
    const auto colourChange =
        setColour([render](const Vec4& change) { render->setColourChange(change); });
    // The table copies the named actions, and the copies hold the same render pointer, so
    // whichever spelling is used reaches the same render.
    applyProperties(compiler, object,
                    {
                        {"use_vertex_colours", VAL_BOOL, useVertexColours},
                        {"ribbontrail_vertex_colours", VAL_BOOL, useVertexColours},
                        {"max_elements", VAL_UINT, maxElements},
                        {"ribbontrail_max_elements", VAL_UINT, maxElements},
                        {"ribbontrail_length", VAL_REAL,
                         setReal([render](float length) { render->setTrailLength(length); })},
                        {"ribbontrail_width", VAL_REAL,
                         setReal([render](float width) { render->setTrailWidth(width); })},
                        {"random_initial_colour", VAL_BOOL, randomColour},
                        {"ribbontrail_random_initial_colour", VAL_BOOL, randomColour},
                        {"initial_colour", VAL_COLOUR, initialColour},
                        {"ribbontrail_initial_colour", VAL_COLOUR, initialColour},
                        {"colour_change", VAL_COLOUR, colourChange},
                        {"ribbontrail_colour_change", VAL_COLOUR, colourChange},
                    });
    return render;
}

// Unlike the other builders, this one has no render until a mesh is named: a block without a
// readable "mesh_name" returns null, and `translate` then gives the system nothing.
PURender* PURendererTranslator::buildModel(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                                           const std::string& texFile)
{
    // Every "mesh_name" builds a render; the last one is the one the system gets.
    PURender* render = nullptr;
    applyProperties(compiler, object,
                    {
                        {"mesh_name", VAL_STRING,
                         [&render, &texFile](PUPropertyAbstractNode* property) {
                             // The action writes to `render` by reference, which works because
                             // `applyProperties` runs it before this function returns. An
                             // unreadable name keeps the render made by an earlier line.
                             std::string meshName;
                             if (firstWord(property, &meshName))
                                 render =
                                     PUParticle3DModelRender::create(modelPath(meshName), texFile);
                         }},
                    });
    return render;
}

// Follows the ribbon trail's pattern of shared actions for paired keywords. The alternatives are
// not all a plain prefix: "number_of_segments" pairs with "beam_number_segments", so both
// spellings have to be listed in full.
PURender* PURendererTranslator::buildBeam(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                                          const std::string& texFile)
{
    PUBeamRender* render = PUBeamRender::create(texFile);
    const auto updateInterval =
        setReal([render](float interval) { render->setUpdateInterval(interval); });
    const auto segments =
        setUInt([render](unsigned int count) { render->setNumberOfSegments(count); });
    const auto useVertexColours = setBool([render](bool use) { render->setUseVertexColours(use); });
    const auto maxElements =
        setUInt([render](unsigned int count) { render->setMaxChainElements(count); });
    applyProperties(compiler, object,
                    {
                        {"update_interval", VAL_REAL, updateInterval},
                        {"beam_update_interval", VAL_REAL, updateInterval},
                        {"beam_deviation", VAL_REAL,
                         setReal([render](float deviation) { render->setDeviation(deviation); })},
                        {"number_of_segments", VAL_UINT, segments},
                        {"beam_number_segments", VAL_UINT, segments},
                        {"beam_jump_segments", VAL_BOOL,
                         setBool([render](bool jump) { render->setJump(jump); })},
                        {"beam_texcoord_direction", VAL_STRING,
                         setWord<PUBillboardChain::TexCoordDirection>(
                             BEAM_TEXCOORD_DIRECTIONS,
                             [render](PUBillboardChain::TexCoordDirection direction) {
                                 render->setTexCoordDirection(direction);
                             })},
                        {"use_vertex_colours", VAL_BOOL, useVertexColours},
                        {"beam_vertex_colours", VAL_BOOL, useVertexColours},
                        {"max_elements", VAL_UINT, maxElements},
                        {"beam_max_elements", VAL_UINT, maxElements},
                    });
    return render;
}

// The steps depend on their order: the system has to be known before its material can be looked
// up, the texture path has to be ready before a render is created with it, and the depth states
// are set before the system receives the render.
void PURendererTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    // Reset first, so that a node rejected below does not leave the render of an earlier call
    // behind.
    _render = nullptr;
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    auto* system = contextOf<PUParticleSystem3D>(object->parent);
    if (!system)
    {
        // With no system to take a render, nothing is built, and the null context marks the block
        // as having produced none.
        object->context = nullptr;
        return;
    }

    // The material name is read at this moment, so the system must already have its material when
    // its renderer block is translated.
    PUMaterial* material = PUMaterialCache::getInstance()->getMaterial(system->getMaterialName());
    // A material without a texture draws untextured, as no material does.
    const std::string texFile = material && !material->textureFile.empty()
                                    ? texturePath(object->file, material->textureFile)
                                    : std::string();

    // Types are matched exactly: a script's "billboard" is not a billboard.
    const std::string& type = object->name;
    // Box and sphere renders take just the texture, so properties in their blocks are not read
    // here. An unknown type falls through the chain with `_render` still null.
    if (type == "Billboard")
        _render = buildBillboard(compiler, object, texFile);
    else if (type == "Entity")
        _render = buildModel(compiler, object, texFile);
    else if (type == "Box")
        _render = PUParticle3DBoxRender::create(texFile);
    else if (type == "Sphere")
        _render = PUSphereRender::create(texFile);
    else if (type == "RibbonTrail")
        _render = buildRibbonTrail(compiler, object, texFile);
    else if (type == "Beam")
        _render = buildBeam(compiler, object, texFile);

    // Null here means an unknown type, a failed creation or an entity without a mesh; the system
    // then keeps whatever render it had.
    if (_render)
    {
        // Depth states come from the material alone; without one the render keeps its defaults.
        if (material)
        {
            _render->setDepthTest(material->depthTest);
            _render->setDepthWrite(material->depthWrite);
            _render->setRenderType(type);
        }
        system->setRender(_render);
    }
    // Set in both outcomes: the context is the new render, or null when none was built, so nothing
    // from before stays attached to the block.
    object->context = _render;
}

} // namespace kite
