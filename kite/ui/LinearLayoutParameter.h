#pragma once

#include "kite/ui/LayoutParameter.h"

namespace kite::ui {

// Margins and the edge or centre line a child keeps in a vertical or horizontal layout.
class LinearLayoutParameter : public LayoutParameter
{
public:
    // LEFT and TOP name each layout's default edge; they and unknown values place like NONE.
    enum class Gravity
    {
        NONE = 0,
        LEFT = 1,
        TOP = 2,
        RIGHT = 3,
        BOTTOM = 4,
        CENTER_VERTICAL = 5,
        CENTER_HORIZONTAL = 6,
    };

    LinearLayoutParameter()
        : LayoutParameter(Type::LINEAR)
    {
    }
    static LinearLayoutParameter* create();

    void setGravity(Gravity gravity) { _linearGravity = gravity; }
    Gravity getGravity() const { return _linearGravity; }

    LayoutParameter* createCloneInstance() override;
    // The margin, then the gravity when the model is linear too.
    void copyProperties(LayoutParameter* model) override;

protected:
    Gravity _linearGravity = Gravity::NONE;
};

} // namespace kite::ui
