#pragma once

#include "kite/particle3d/pu/PUObserver.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// Turns an "observer" block into an observer of the type named after the keyword, added to the
// technique it stands in; applies the keywords every observer shares and hands the rest, and the
// nested "handler" blocks, on.
class PUObserverTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

    // Reads a property of a comparison word and a number; true when the number was read. A property
    // without both values changes nothing. A word other than the three comparison words keeps `op`
    // as it was but still gives the number.
    static bool readComparison(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                               PUObserver::ComparisonOperator* op, float* value);
    static bool readComparison(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                               PUObserver::ComparisonOperator* op, unsigned int* value);

    // Applies `keyword`, a comparison property, to the operator and threshold of `target`; false
    // for another keyword or when the number is not read.
    template <class Observer, class Number>
    static bool applyComparison(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                                const char* keyword, Observer* target)
    {
        if (property->name != keyword)
            return false;
        PUObserver::ComparisonOperator op = target->getCompare();
        Number threshold{};
        if (!readComparison(compiler, property, &op, &threshold))
            return false;
        target->setCompare(op);
        target->setThreshold(threshold);
        return true;
    }

private:
    static bool applyCommonProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                                    PUObserver* observer);

    PUObserver* _observer = nullptr;
};

} // namespace kite
