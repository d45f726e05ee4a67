/*
 * Turns an object node into an observer and fills it from the node's statements. The manager must
 * supply both a translator and an observer for the type name; otherwise the node is left alone.
 * The new observer becomes the context of its node, which is how the type's own translator finds
 * it while the children are walked. Shared keywords go through applyCommonProperty, and the type
 * translators call back into readComparison for properties that pair a comparison word with a
 * number.
 */
#include "kite/particle3d/pu/PUObserverTranslator.h"

#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUObserverManager.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUObserverTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    // In "observer OnCount counter" the class keyword is "observer", the type is the second word,
    // "OnCount", and the observer's own name is the first of the remaining values, "counter".
    const std::string type = object->name;
    if (type.empty())
        return;
    // Looked up before anything is created, so a type without a translator leaves no
    // half-configured observer behind.
    PUScriptTranslator* typeTranslator = PUObserverManager::Instance()->getTranslator(type);
    if (!typeTranslator)
        return;
    PUObserver* observer = PUObserverManager::Instance()->createObserver(type);
    if (!observer)
        return;
    _observer = observer;
    observer->setObserverType(type);
    if (auto* system = contextOf<PUParticleSystem3D>(object->parent))
        system->addObserver(observer);
    // Stays empty when the header has no value after the type; the observer is then unnamed.
    std::string name;
    if (!object->values.empty())
        getString(object->values.front(), &name);
    observer->setName(name);
    // Must be set before the children are translated: the type translators reach their target
    // through the context of the property's parent and refuse the property without it.
    object->context = observer;
    translateChildren(compiler, object, typeTranslator,
                      [compiler, observer](PUPropertyAbstractNode* property) {
                          return applyCommonProperty(compiler, property, observer);
                      });
}

// False means only that the keyword is not a shared one. A shared keyword whose value cannot be
// read still returns true and leaves the observer's setting as it was.
bool PUObserverTranslator::applyCommonProperty(PUScriptCompiler* compiler,
                                               PUPropertyAbstractNode* property,
                                               PUObserver* observer)
{
    const std::string& name = property->name;
    bool flag = false;
    float real = 0.0f;
    std::string word;
    if (name == "enabled")
    {
        if (puproperty::readBool(compiler, property, &flag))
            observer->setEnabled(flag);
    }
    else if (name == "observe_particle_type")
    {
        static const char* const TYPE_WORDS[] = {"visual_particle", "technique_particle",
                                                 "emitter_particle", "affector_particle",
                                                 "system_particle"};
        if (!puproperty::readString(compiler, property, &word))
            return true;
        // The index of the word is the type number, from 0 for "visual_particle" to 4 for
        // "system_particle", so the order of the words must agree with the particle types in
        // PUParticle3D. An unknown word sets nothing.
        for (uint32_t type = 0; type < 5; ++type)
        {
            if (word == TYPE_WORDS[type])
                observer->setParticleTypeToObserve(type);
        }
    }
    else if (name == "observe_interval")
    {
        if (puproperty::readReal(compiler, property, &real))
            observer->setObserverInterval(real);
    }
    else if (name == "observe_until_event")
    {
        if (puproperty::readBool(compiler, property, &flag))
            observer->setObserveUntilEvent(flag);
    }
    else
    {
        return false;
    }
    return true;
}

namespace {

// The operator of a comparison word; `op` unchanged for any other word.
void readOperator(const PUAbstractNode* value, PUObserver::ComparisonOperator* op)
{
    std::string word;
    if (!PUScriptTranslator::getString(value, &word))
        return;
    if (word == "less_than")
        *op = PUObserver::CO_LESS_THAN;
    else if (word == "greater_than")
        *op = PUObserver::CO_GREATER_THAN;
    else if (word == "equals")
        *op = PUObserver::CO_EQUALS;
}

// A single value passes the range check but fails the size test, before `op` or `value` is
// touched. With "less_than 5" the operator is taken from the front value and 5 from the back one.
// The operator is written first, so it may have changed even when the number cannot be read;
// callers therefore pass local copies.
template <class Number, class Reader>
bool readComparisonWith(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                        PUObserver::ComparisonOperator* op, Number* value, Reader reader)
{
    if (!PUScriptTranslator::validatePropertyNumberOfValuesRange(compiler, property, property->name,
                                                                 1, 2)
        || property->values.size() != 2)
        return false;
    readOperator(property->values.front(), op);
    return reader(property->values.back(), value);
}

} // namespace

bool PUObserverTranslator::readComparison(PUScriptCompiler* compiler,
                                          PUPropertyAbstractNode* property,
                                          PUObserver::ComparisonOperator* op, float* value)
{
    return readComparisonWith(compiler, property, op, value, &PUScriptTranslator::getFloat);
}

// Differs from the float overload only in its reader; the type of `value` selects between them.
bool PUObserverTranslator::readComparison(PUScriptCompiler* compiler,
                                          PUPropertyAbstractNode* property,
                                          PUObserver::ComparisonOperator* op, unsigned int* value)
{
    return readComparisonWith(compiler, property, op, value, &PUScriptTranslator::getUInt);
}

} // namespace kite
