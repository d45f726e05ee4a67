#pragma once

#include "kite/render/VertexStreamAttribute.h"
#include "kite/runtime/Ref.h"

#include <map>

namespace kite {

class VertexBuffer;

// Which vertex buffer feeds each vertex attribute, and how. Holds a reference to every buffer it uses.
class VertexData : public Ref
{
public:
    static VertexData* create();
    ~VertexData() override;

    // Sets or replaces the stream of the attribute `stream._semantic`; false for a null buffer.
    bool setStream(VertexBuffer* buffer, const VertexStreamAttribute& stream);
    // Enables exactly the attribute arrays of the streams and points each at its buffer. The last
    // stream's buffer is left bound.
    void use();
    // The stream of an attribute, or null when none feeds it.
    const VertexStreamAttribute* getStreamAttribute(int semantic) const;
    VertexBuffer* getStreamBuffer(int semantic) const;

private:
    VertexData() = default;

    struct BufferAttribute
    {
        VertexBuffer* buffer;
        VertexStreamAttribute stream;
    };

    // By semantic, so streams are set up in ascending attribute order.
    std::map<int, BufferAttribute> _vertexStreams;
};

} // namespace kite
