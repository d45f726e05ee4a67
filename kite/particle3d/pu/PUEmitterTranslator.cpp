/*
 * Builds an emitter from a parsed script block and fills it with the settings of the block's
 * children. The type name picks both the translator and the new emitter, and the emitter joins the
 * particle system found in the parent's context. Each property or nested block is first tried
 * against the keywords handled here, then offered to the type's own translator, and only then
 * falls back to general processing or an error report. The emitter being built is kept in a member
 * that the two apply methods write to, so they may run only after translate has set it.
 */
#include "kite/particle3d/pu/PUEmitterTranslator.h"

#include "kite/particle3d/pu/PUDynamicAttribute.h"
#include "kite/particle3d/pu/PUDynamicAttributeTranslator.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUEmitterManager.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

#include <map>

namespace kite {

namespace {

using AttributeSetter = void (PUEmitter::*)(PUDynamicAttribute*);

// The shared settings that take a number or a dynamic-attribute block.
const std::map<std::string, AttributeSetter>& attributeSetters()
{
    // One table serves both script forms: a plain number arrives through applyProperty, a nested
    // block through applyAttributeObject. A row added here therefore makes its keyword work in
    // both.
    static const std::map<std::string, AttributeSetter> setters = {
        {"emission_rate", &PUEmitter::setDynEmissionRate},
        {"time_to_live", &PUEmitter::setDynTotalTimeToLive},
        {"mass", &PUEmitter::setDynParticleMass},
        {"velocity", &PUEmitter::setDynVelocity},
        {"duration", &PUEmitter::setDynDuration},
        {"repeat_delay", &PUEmitter::setDynRepeatDelay},
        {"angle", &PUEmitter::setDynAngle},
        {"all_particle_dimensions", &PUEmitter::setDynParticleAllDimensions},
        {"particle_width", &PUEmitter::setDynParticleWidth},
        {"particle_height", &PUEmitter::setDynParticleHeight},
        {"particle_depth", &PUEmitter::setDynParticleDepth},
    };
    return setters;
}

const std::map<std::string, int>& emitsKinds()
{
    static const std::map<std::string, int> kinds = {
        {"visual_particle", PUParticle3D::PT_VISUAL},
        {"technique_particle", PUParticle3D::PT_TECHNIQUE},
        {"emitter_particle", PUParticle3D::PT_EMITTER},
        {"affector_particle", PUParticle3D::PT_AFFECTOR},
        {"system_particle", PUParticle3D::PT_SYSTEM},
    };
    return kinds;
}

} // namespace

// Leaves the node without an emitter when it is null, not an object, or of an unknown type; in
// those cases the children are not visited either.
void PUEmitterTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string& type = object->name;
    PUScriptTranslator* typeTranslator = PUEmitterManager::Instance()->getTranslator(type);
    if (!typeTranslator)
        return;
    _emitter = PUEmitterManager::Instance()->createEmitter(type);
    if (!_emitter)
        return;
    _emitter->setEmitterType(type);
    // When the parent's context is not a particle system, the emitter is still configured below
    // but no system receives it, and being autoreleased it is not kept by this code.
    if (auto* system = contextOf<PUParticleSystem3D>(object->parent))
        system->addEmitter(_emitter);
    std::string name;
    // The name is optional: only the first value is looked at, and setName is skipped if it does
    // not read as a string.
    if (!object->values.empty() && getString(object->values.front(), &name))
        _emitter->setName(name);
    // Must come before the loop: translators of nested nodes find the object they configure
    // through their parent's context.
    object->context = _emitter;
    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
        {
            auto* childObject = static_cast<PUObjectAbstractNode*>(child);
            // A camera_dependency block is passed over whole, so neither the type translator nor
            // processNode gets to see it.
            if (applyAttributeObject(compiler, childObject)
                || childObject->cls == "camera_dependency")
                continue;
            if (!typeTranslator->translateChildObject(compiler, child))
                processNode(compiler, child);
        }
        else if (child->type == ANT_PROPERTY)
        {
            auto* property = static_cast<PUPropertyAbstractNode*>(child);
            // The order gives shared keywords precedence over a keyword of the same name in the
            // type translator. The report is made only when both have declined.
            if (!applyProperty(compiler, property)
                && !typeTranslator->translateChildProperty(compiler, child))
                reportUnexpectedProperty(compiler, property);
        }
        else
        {
            reportUnexpectedToken(compiler, child);
        }
    }
}

bool PUEmitterTranslator::applyAttributeObject(PUScriptCompiler* compiler,
                                               PUObjectAbstractNode* object)
{
    auto setter = attributeSetters().find(object->cls);
    if (setter == attributeSetters().end())
        return false;
    // A fresh translator for each block, so an attribute built for one keyword cannot be handed to
    // the next.
    PUDynamicAttributeTranslator attributeTranslator;
    attributeTranslator.translate(compiler, object);
    if (PUDynamicAttribute* attribute = attributeTranslator.getDynamicAttribute())
    {
        (_emitter->*setter->second)(attribute);
        // The emitter has been given the attribute, so the node stops pointing at it.
        object->context = nullptr;
    }
    // True even when no attribute was built: the keyword was recognised, the emitter keeps its
    // former value, and the block is not offered to anyone else.
    return true;
}

bool PUEmitterTranslator::applyProperty(PUScriptCompiler* compiler,
                                        PUPropertyAbstractNode* property)
{
    const std::string& name = property->name;
    auto setter = attributeSetters().find(name);
    if (setter != attributeSetters().end())
    {
        if (PUDynamicAttribute* attribute = puproperty::readFixedAttribute(compiler, property))
            (_emitter->*setter->second)(attribute);
        // As with the blocks, a value that does not read still counts as handled, which keeps the
        // type translator from being asked about a shared keyword.
        return true;
    }
    // Scratch values for the branches below. Each branch calls its setter only after a successful
    // read, so a bad value leaves the emitter's setting unchanged.
    bool flag = false;
    unsigned int count = 0;
    Vec3 vector;
    Vec4 colour;
    Quaternion orientation;
    if (name == "enabled")
    {
        if (puproperty::readBool(compiler, property, &flag))
            _emitter->setEnabled(flag);
    }
    else if (name == "position")
    {
        if (puproperty::readVector3(compiler, property, &vector))
            _emitter->setLocalPosition(vector);
    }
    else if (name == "direction")
    {
        if (puproperty::readVector3(compiler, property, &vector))
            _emitter->setParticleDirection(vector);
    }
    else if (name == "orientation")
    {
        if (puproperty::readQuaternion(compiler, property, &orientation))
            _emitter->setParticleOrientation(orientation);
    }
    else if (name == "start_orientation_range" || name == "range_start_orientation")
    {
        // Both spellings set the same thing; if a script has both, the later one wins because
        // children are applied in order.
        if (puproperty::readQuaternion(compiler, property, &orientation))
            _emitter->setParticleOrientationRangeStart(orientation);
    }
    else if (name == "end_orientation_range" || name == "range_end_orientation")
    {
        if (puproperty::readQuaternion(compiler, property, &orientation))
            _emitter->setParticleOrientationRangeEnd(orientation);
    }
    else if (name == "start_texture_coords_range" || name == "start_texture_coords")
    {
        if (puproperty::readUInt(compiler, property, &count))
            _emitter->setParticleTextureCoordsRangeStart(static_cast<unsigned short>(count));
    }
    else if (name == "end_texture_coords_range" || name == "end_texture_coords")
    {
        if (puproperty::readUInt(compiler, property, &count))
            _emitter->setParticleTextureCoordsRangeEnd(static_cast<unsigned short>(count));
    }
    else if (name == "texture_coords")
    {
        if (puproperty::readUInt(compiler, property, &count))
            _emitter->setParticleTextureCoords(static_cast<unsigned short>(count));
    }
    else if (name == "start_colour_range")
    {
        if (puproperty::readColour(compiler, property, &colour))
            _emitter->setParticleColorRangeStart(colour);
    }
    else if (name == "end_colour_range")
    {
        if (puproperty::readColour(compiler, property, &colour))
            _emitter->setParticleColorRangeEnd(colour);
    }
    else if (name == "colour")
    {
        if (puproperty::readColour(compiler, property, &colour))
            _emitter->setParticleColor(colour);
    }
    else if (name == "emits")
    {
        // Takes a kind and an optional name. For "emits emitter_particle sparks", index ends at 2,
        // the type becomes PT_EMITTER and the name "sparks".
        std::string words[2];
        size_t index = 0;
        for (PUAbstractNode* value : property->values)
        {
            if (index < 2)
                getString(value, &words[index]);
            // Counts values beyond the second as well, without storing them, so that a list that
            // is too long can be told from a valid one.
            ++index;
        }
        if (index == 0 || index > 2)
            return true;
        auto kind = emitsKinds().find(words[0]);
        // An unknown kind leaves the emitted type as it was, yet a second word is still taken as
        // the name.
        if (kind != emitsKinds().end())
            _emitter->setEmitsType(kind->second);
        if (index == 2)
            _emitter->setEmitsName(words[1]);
    }
    else if (name == "auto_direction")
    {
        if (puproperty::readBool(compiler, property, &flag))
            _emitter->setAutoDirection(flag);
    }
    else if (name == "keep_local")
    {
        if (puproperty::readBool(compiler, property, &flag))
            _emitter->setKeepLocal(flag);
    }
    else if (name == "force_emission")
    {
        if (puproperty::readBool(compiler, property, &flag))
            _emitter->setForceEmission(flag);
    }
    else
    {
        // Tells translate to offer the property to the type's own translator.
        return false;
    }
    return true;
}

} // namespace kite
