#pragma once

#include <string>
#include <vector>

namespace kite::extension {

// What a custom filter's JSON text says: its shader files, the key its program is shared under,
// and its uniform values in the order the text gives them. Texts may come from scripts or
// downloaded content, so any text is taken: one that is not a JSON object, or that nests deeper
// than a description ever needs, is refused whole.
class FilterDescription
{
public:
    struct UniformSetting
    {
        std::string name;
        // One to four components: a float, or a vec2, vec3 or vec4.
        std::vector<float> components;
    };

    // Deeper nesting is refused before parsing.
    static constexpr int kMaximumDepth = 32;

    // Replaces this description with the text's when it parses to an object; otherwise logs a
    // line, answers false and leaves the description as it was.
    bool parse(const char* text);

    const std::string& getVertexFile() const { return _vertexFile; }
    const std::string& getFragmentFile() const { return _fragmentFile; }
    const std::string& getShaderName() const { return _shaderName; }
    const std::vector<UniformSetting>& getUniforms() const { return _uniforms; }

private:
    std::string _vertexFile;
    std::string _fragmentFile;
    std::string _shaderName;
    std::vector<UniformSetting> _uniforms;
};

} // namespace kite::extension
