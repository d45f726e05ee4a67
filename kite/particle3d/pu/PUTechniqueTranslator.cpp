/*
 * Builds a particle system from one technique node and walks the node's children in script order.
 * Nested objects go to processNode, properties to applyProperty, and whatever fits neither is
 * reported without stopping the walk. applyProperty is one chain of keyword tests that read a
 * value of the expected kind and pass it to the system's setter.
 */
#include "kite/particle3d/pu/PUTechniqueTranslator.h"

#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/runtime/Log.h"

#include <set>

namespace kite {

void PUTechniqueTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    _system = PUParticleSystem3D::create();
    // The new system joins the enclosing one only if the parent node's context is a particle
    // system; otherwise it is still filled in but has no parent here.
    if (auto* parent = contextOf<PUParticleSystem3D>(object->parent))
        parent->addChild(_system);
    _system->setName(object->name);
    // Must be set before the children are walked, since the translators of nested objects find
    // their system through this context.
    object->context = _system;
    for (PUAbstractNode* child : object->children)
    {
        // The order of the tests matters: the cast to a property node in the last branch is valid
        // only once objects and other node types are ruled out.
        if (child->type == ANT_OBJECT)
            processNode(compiler, child);
        else if (child->type != ANT_PROPERTY)
            reportUnexpectedToken(compiler, child);
        else if (!applyProperty(compiler, static_cast<PUPropertyAbstractNode*>(child)))
            reportUnexpectedProperty(compiler, static_cast<PUPropertyAbstractNode*>(child));
    }
}

bool PUTechniqueTranslator::applyProperty(PUScriptCompiler* compiler,
                                          PUPropertyAbstractNode* property)
{
    // Keywords of other engines' scripts, accepted so that such scripts load.
    static const std::set<std::string> ignored = {"emitted_affector_quota",
                                                  "emitted_system_quota",
                                                  "lod_index",
                                                  "spatial_hashing_cell_dimension",
                                                  "spatial_hashing_cell_overlap",
                                                  "spatial_hashtable_size",
                                                  "spatial_hashing_update_interval",
                                                  "use_alias"};
    const std::string& name = property->name;
    // Scratch values for the readers; each branch uses just the one that fits its keyword.
    bool flag = false;
    float real = 0.0f;
    unsigned int count = 0;
    Vec3 vector;
    std::string word;
    if (name == "enabled")
    {
        // Here and in the branches below, a value that cannot be read leaves the system's setting
        // alone, and the keyword still counts as known, so translate reports no unexpected
        // property for it.
        if (puproperty::readBool(compiler, property, &flag))
            _system->setEnabled(flag);
    }
    else if (name == "position")
    {
        if (puproperty::readVector3(compiler, property, &vector))
            _system->setPosition3D(vector);
    }
    else if (name == "keep_local")
    {
        if (puproperty::readBool(compiler, property, &flag))
            _system->setKeepLocal(flag);
    }
    else if (name == "visual_particle_quota")
    {
        if (puproperty::readUInt(compiler, property, &count))
            _system->setParticleQuota(count);
    }
    else if (name == "emitted_emitter_quota")
    {
        if (puproperty::readUInt(compiler, property, &count))
            _system->setEmittedEmitterQuota(count);
    }
    else if (name == "emitted_technique_quota")
    {
        // The script says technique where the setter says system. The similar keyword
        // emitted_system_quota is in the ignored list and does not reach this setter.
        if (puproperty::readUInt(compiler, property, &count))
            _system->setEmittedSystemQuota(count);
    }
    else if (name == "material")
    {
        if (puproperty::readString(compiler, property, &word))
        {
            // The name is kept even when the lookup below finds nothing. The blend function
            // changes only when the material is found, so materials have to be loaded before the
            // effect's script is translated.
            _system->setMaterialName(word);
            if (PUMaterial* material = PUMaterialCache::getInstance()->getMaterial(word))
                _system->setBlendFunc(material->blendFunc);
            else
                log("Particle effect \"%s\": no material \"%s\" is loaded; it draws in plain "
                    "colours",
                    property->file.c_str(), word.c_str());
        }
    }
    else if (name == "default_particle_width")
    {
        if (puproperty::readReal(compiler, property, &real))
            _system->setDefaultWidth(real);
    }
    else if (name == "default_particle_height")
    {
        if (puproperty::readReal(compiler, property, &real))
            _system->setDefaultHeight(real);
    }
    else if (name == "default_particle_depth")
    {
        if (puproperty::readReal(compiler, property, &real))
            _system->setDefaultDepth(real);
    }
    else if (name == "max_velocity")
    {
        if (puproperty::readReal(compiler, property, &real))
            _system->setMaxVelocity(real);
    }
    else
    {
        // An ignored keyword returns true and passes silently; only a truly unknown one returns
        // false and gets reported.
        return ignored.count(name) != 0;
    }
    return true;
}

} // namespace kite
