#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace kite {
class GLProgram;
class GLProgramState;
} // namespace kite

namespace kite::extension {

class FilteredSprite;

// A colour effect a sprite draws through: a GL program (shared by every filter of one kind through
// the program cache) and the values its uniforms take. Each filter keeps a program state of its own
// on that program, so two filters of one kind with different values draw differently in one frame.
class Filter : public Ref
{
public:
    ~Filter() override;

    // Prepares the filter for the sprite it is applied to; by default, uploads its values.
    virtual void initSprite(FilteredSprite* sprite);
    virtual void draw() {}
    // The filter's program, or null; called once, by ensureProgram.
    virtual GLProgram* createProgram() { return nullptr; }
    virtual void bindAttributes(GLProgram*) {}
    // Writes the filter's values into its program state; nothing before the program exists. The
    // argument is not used.
    virtual void uploadUniforms(GLProgram*) {}

    // Null until the program exists.
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    GLProgram* getProgram() const;

    // Makes the program on first use: from the program cache under the shader key when it is
    // there, otherwise from createProgram, caching it under the key. A program that cannot be
    // built leaves the filter without one.
    void ensureProgram();

    // The cache key of the program; empty for a program that is not cached.
    const std::string& getShaderKey() const { return _shaderKey; }

    Filter() = default;

protected:
    explicit Filter(std::string shaderKey)
        : _shaderKey(std::move(shaderKey))
    {
    }

    // Linked programs of a filter fragment stage behind one of the engine's 2D vertex stages:
    // projection only (the renderer hands quads over in world space) or the full MVP matrix.
    static GLProgram* programWithProjectionVertex(const char* fragmentSource);
    static GLProgram* programWithMVPVertex(const char* fragmentSource);

    std::string _shaderKey;

private:
    GLProgramState* _glProgramState = nullptr;
};

} // namespace kite::extension
