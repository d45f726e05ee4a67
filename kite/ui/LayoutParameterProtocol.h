#pragma once

namespace kite::ui {

class LayoutParameter;

// What a layout manager asks of a child it places: its current layout parameter.
class LayoutParameterProtocol
{
public:
    virtual ~LayoutParameterProtocol() = default;
    virtual LayoutParameter* getLayoutParameter() const = 0;
};

} // namespace kite::ui
