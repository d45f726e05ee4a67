#pragma once

#include "kite/scene/filters/Filter.h"
#include "kite/scene/filters/FilterDescription.h"

#include <string>

namespace kite::extension {

// A filter a game describes in JSON: shader files found through the search paths (the engine's
// 2D vertex stage when no vertex file is named), an optional key that shares one program among
// every filter naming it, and the values of the program's uniforms.
class CustomFilter : public Filter
{
public:
    CustomFilter() = default;
    static CustomFilter* create();
    static CustomFilter* create(const std::string& description);

    // Takes a new description and makes the program, unless the text is refused: then the
    // filter stays as it was. A program made earlier stays; the uniform values change.
    void setParameter(const char* description);

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

    const FilterDescription& getDescription() const { return _description; }

private:
    FilterDescription _description;
};

} // namespace kite::extension
