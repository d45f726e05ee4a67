#pragma once

#include "kite/runtime/Ref.h"
#include "kite/ui/Margin.h"

namespace kite::ui {

// Tells a layout how to place one child widget. A widget keeps one parameter per type and uses the
// one whose type it set last. Setters only store: a change takes effect at the next layout pass.
class LayoutParameter : public Ref
{
public:
    enum class Type
    {
        NONE = 0,
        LINEAR = 1,
        RELATIVE = 2,
    };

    explicit LayoutParameter(Type type = Type::NONE)
        : _layoutParameterType(type)
    {
    }
    static LayoutParameter* create();

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }
    Type getLayoutType() const { return _layoutParameterType; }

    // A new parameter of the same class with this one's properties, autoreleased.
    LayoutParameter* clone();
    virtual LayoutParameter* createCloneInstance();
    // Copies what the model shares with this class; the base copies the margin.
    virtual void copyProperties(LayoutParameter* model);

protected:
    Margin _margin;
    Type _layoutParameterType;
};

using LayoutParameterType = LayoutParameter::Type;

} // namespace kite::ui
