#include "kite/ui/LayoutParameter.h"
#include "kite/runtime/Log.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"

#include <new>

namespace kite::ui {

namespace {

bool alwaysReady(LayoutParameter*)
{
    return true;
}

} // namespace

LayoutParameter* LayoutParameter::create()
{
    return autoreleasedOrNull(new (std::nothrow) LayoutParameter(), alwaysReady);
}

LayoutParameter* LayoutParameter::clone()
{
    LayoutParameter* copy = createCloneInstance();
    if (copy)
        copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance()
{
    return create();
}

void LayoutParameter::copyProperties(LayoutParameter* model)
{
    if (!model)
    {
        log("LayoutParameter: copyProperties: the model is null");
        return;
    }
    _margin = model->_margin;
}

LinearLayoutParameter* LinearLayoutParameter::create()
{
    return autoreleasedOrNull(new (std::nothrow) LinearLayoutParameter(), alwaysReady);
}

LayoutParameter* LinearLayoutParameter::createCloneInstance()
{
    return create();
}

void LinearLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model))
        _linearGravity = linear->_linearGravity;
}

RelativeLayoutParameter* RelativeLayoutParameter::create()
{
    return autoreleasedOrNull(new (std::nothrow) RelativeLayoutParameter(), alwaysReady);
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance()
{
    return create();
}

void RelativeLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model))
    {
        _relativeAlign = relative->_relativeAlign;
        _relativeWidgetName = relative->_relativeWidgetName;
        _relativeLayoutName = relative->_relativeLayoutName;
    }
}

} // namespace kite::ui
