/*
 * Fills a material from one pass block of a parsed script. The pass takes over its parent's
 * context, which leads to the material, then goes through its children in script order: properties
 * are matched by keyword and written straight into the material, and texture units go to their own
 * translator. Since the record is shared, a later pass overwrites what an earlier one set. A
 * switch, colour or blend word that can't be read leaves the earlier value standing.
 */
#include "kite/particle3d/pu/PUMaterialPassTranslator.h"

#include "kite/particle3d/pu/PUMaterial.h"
#include "kite/particle3d/pu/PUMaterialKeywords.h"
#include "kite/particle3d/pu/PUMaterialTextureUnitTranslator.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"

namespace kite {

namespace {

bool is(const std::string& text, PUMaterialKeyword keyword)
{
    return text == puMaterialKeyword(keyword);
}

// "on" or "off" as one value; false when the property holds anything else.
bool readSwitch(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, bool* result)
{
    std::string word;
    if (!PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_STRING)
        || !PUScriptTranslator::getString(property->values.front(), &word))
        return false;
    if (is(word, PUMaterialKeyword::ON))
        *result = true;
    else if (is(word, PUMaterialKeyword::OFF))
        *result = false;
    else
        return false;
    return true;
}

// Reads into a local first, so a property that fails to parse can't leave the material with a
// half-written colour.
void readColour(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Vec4* colour)
{
    Vec4 value;
    if (PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_VECTOR4)
        && PUScriptTranslator::getVector4(property->values.begin(), property->values.end(), &value))
        *colour = value;
}

// Up to five numbers r g b a shininess; a value that is not a number leaves its place 0.
void readSpecular(PUPropertyAbstractNode* property, PUMaterial* material)
{
    float numbers[5] = {};
    size_t position = 0;
    // The position bound keeps a sixth value from being written past the array. "1 1 1 1 32" gives
    // a white specular colour and shininess 32, while "1 1 1" leaves both alpha and shininess at
    // 0.
    for (auto value = property->values.begin(); value != property->values.end() && position < 5;
         ++value, ++position)
        PUScriptTranslator::getFloat(*value, &numbers[position]);
    material->specularColor = Vec4(numbers[0], numbers[1], numbers[2], numbers[3]);
    material->shininess = numbers[4];
}

// The first word either sets both factors at once or, for src_colour and dest_colour, just the
// source factor, leaving the destination as it was. With modulate the new colour is multiplied by
// the one already there: 0.5 drawn over 0.4 gives 0.2.
void readSceneBlend(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                    PUMaterial* material)
{
    std::string first;
    if (!PUScriptTranslator::validatePropertyNoValues(compiler, property)
        || !PUScriptTranslator::getString(property->values.front(), &first))
        return;
    // A reference, so the assignments below change the material directly, and a word that matches
    // no branch changes nothing.
    BlendFunc& blend = material->blendFunc;
    if (is(first, PUMaterialKeyword::ADD))
        blend = {GL_ONE, GL_ONE};
    else if (is(first, PUMaterialKeyword::ALPHA_BLEND))
        blend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    else if (is(first, PUMaterialKeyword::COLOUR_BLEND))
        blend = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};
    else if (is(first, PUMaterialKeyword::MODULATE))
        blend = {GL_DST_COLOR, GL_ZERO};
    else if (is(first, PUMaterialKeyword::REPLACE))
        blend = {GL_ONE, GL_ZERO};
    else if (is(first, PUMaterialKeyword::SRC_COLOUR))
        blend.src = GL_SRC_COLOR;
    else if (is(first, PUMaterialKeyword::DEST_COLOUR))
        blend.src = GL_DST_COLOR;

    // A second value names the destination factor; with three or more only the first counts.
    std::string second;
    // This also runs after a word that set both factors, and then replaces the destination: "add
    // zero" first gives GL_ONE, GL_ONE and ends as GL_ONE, GL_ZERO.
    if (property->values.size() != 2
        || !PUScriptTranslator::getString(property->values.back(), &second))
        return;
    if (is(second, PUMaterialKeyword::ONE))
        blend.dst = GL_ONE;
    else if (is(second, PUMaterialKeyword::ZERO))
        blend.dst = GL_ZERO;
    else if (is(second, PUMaterialKeyword::SRC_COLOUR))
        blend.dst = GL_SRC_COLOR;
    else if (is(second, PUMaterialKeyword::DEST_COLOUR))
        blend.dst = GL_DST_COLOR;
}

} // namespace

// The node must be an object node, since the cast isn't checked here; the technique translator
// tests the type before calling.
void PUMaterialPassTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    // Has to happen before the children are visited: the texture unit translator looks up the
    // material through its parent, which is this node.
    if (object->parent)
        object->context = object->parent->context;
    PUMaterial* material = contextOf<PUMaterial>(object);
    if (!material)
        return;

    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
        {
            if (is(static_cast<PUObjectAbstractNode*>(child)->cls, PUMaterialKeyword::TEXTURE_UNIT))
                PUMaterialTextureUnitTranslator().translate(compiler, child);
        }
        else if (child->type == ANT_PROPERTY)
        {
            applyProperty(compiler, static_cast<PUPropertyAbstractNode*>(child), material);
        }
    }
}

// The keywords exclude one another, so the order of the tests doesn't matter. An unknown keyword
// is passed over without a message, and the result of readSwitch is dropped because a failed read
// has already left the setting alone.
void PUMaterialPassTranslator::applyProperty(PUScriptCompiler* compiler,
                                             PUPropertyAbstractNode* property, PUMaterial* material)
{
    const std::string& keyword = property->name;
    if (is(keyword, PUMaterialKeyword::LIGHTING))
        readSwitch(compiler, property, &material->isEnabledLight);
    else if (is(keyword, PUMaterialKeyword::AMBIENT))
        readColour(compiler, property, &material->ambientColor);
    else if (is(keyword, PUMaterialKeyword::DIFFUSE))
        readColour(compiler, property, &material->diffuseColor);
    else if (is(keyword, PUMaterialKeyword::SPECULAR))
        readSpecular(property, material);
    else if (is(keyword, PUMaterialKeyword::EMISSIVE))
        readColour(compiler, property, &material->emissiveColor);
    else if (is(keyword, PUMaterialKeyword::SCENE_BLEND))
        readSceneBlend(compiler, property, material);
    else if (is(keyword, PUMaterialKeyword::DEPTH_CHECK))
        readSwitch(compiler, property, &material->depthTest);
    else if (is(keyword, PUMaterialKeyword::DEPTH_WRITE))
        readSwitch(compiler, property, &material->depthWrite);
}

} // namespace kite
