#pragma once

#include "kite/scene/filters/Filter.h"

#include <limits>

namespace kite::extension {

// A filter with one number: the kinds differ in their uniform, fragment stage and the range the
// number is clamped to.
class SingleFloatParamFilter : public Filter
{
public:
    SingleFloatParamFilter() = default;

    // Stores the value as the kind takes it, then makes the program.
    virtual void setParameter(float value);
    float getParameter() const { return _param; }

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

protected:
    struct Kind
    {
        const char* shaderKey;
        const char* uniformName;
        const char* fragmentSource;
        float defaultValue;
        float minimum = -std::numeric_limits<float>::infinity();
        float maximum = std::numeric_limits<float>::infinity();
    };
    explicit SingleFloatParamFilter(const Kind& kind);

    // The value stored for a given one: clamped to the kind's range.
    virtual float toParameter(float value) const;

    float _param = 0;

private:
    const char* _uniformName = nullptr;
    const char* _fragmentSource = nullptr;
    float _minimum = -std::numeric_limits<float>::infinity();
    float _maximum = std::numeric_limits<float>::infinity();
};

} // namespace kite::extension
