#include "kite/render/GLBufferUpload.h"

#include "kite/render/Configuration.h"

#include <cstring>

namespace kite {

void uploadDynamicArrayBuffer(GLsizeiptr storeBytes, const void* data, std::size_t dataBytes,
                              bool mayMap)
{
    if (mayMap && Configuration::getInstance()->supportsMapBuffer())
    {
        // A fresh store first, so a buffer the GPU still reads from is not waited for.
        gl::BufferData(GL_ARRAY_BUFFER, storeBytes, nullptr, GL_DYNAMIC_DRAW);
        if (void* mapped = gl::MapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES))
        {
            std::memcpy(mapped, data, dataBytes);
            // GL_FALSE means the store was lost while mapped: upload it plainly below.
            if (gl::UnmapBufferOES(GL_ARRAY_BUFFER) == GL_TRUE)
                return;
        }
    }
    gl::BufferData(GL_ARRAY_BUFFER, storeBytes, data, GL_DYNAMIC_DRAW);
}

} // namespace kite
