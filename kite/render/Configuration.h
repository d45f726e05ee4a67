#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"

#include <optional>
#include <string>

namespace kite {

// The engine's version text, "kite 1.0".
const char* engineVersion();

// Facts about the engine build and the GL capabilities of the device. Build facts are present from
// the start; GL facts only once a GL view has been attached (gatherGPUInfo). Every fact is also in
// the value map under a dotted key, which getInfo prints. Main thread only.
class Configuration : public Ref
{
public:
    static Configuration* getInstance();
    static void destroyInstance();

    // For tests of the renderer's plain vertex-attribute path on drivers that do offer vertex array
    // objects: while set, the next gatherGPUInfo reports no VAO support. Survives destroyInstance.
    static void setVertexArrayObjectsDisabled(bool disabled);

    struct CompressedTextureFlags
    {
        bool pvrtc = false;
        bool s3tc = false;
        bool atitc = false;
    };
    // For tests of the texture decoders' two paths: while set, these flags replace the gathered
    // PVRTC, S3TC and ATITC support at once and at every later gather, to force the software path
    // where the GPU has a kind or to pretend one it lacks. Survives destroyInstance; nullopt ends it.
    static void overrideCompressedTextureFlags(std::optional<CompressedTextureFlags> flags);

    // For tests of code paths taken only on GPUs with a given extension: while set, this text
    // replaces the driver's extension string in checkForGLExtension. Survives destroyInstance;
    // nullopt ends it.
    static void overrideGLExtensions(std::optional<std::string> extensions);

    bool init();
    // Reads the GL facts of the current context.
    void gatherGPUInfo();

    // Plain substring search in the GL extension string; false before gatherGPUInfo.
    bool checkForGLExtension(const std::string& searchName) const;

    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    std::string getInfo() const;

    int getMaxTextureSize() const { return _maxTextureSize; }
    int getMaxTextureUnits() const { return _maxTextureUnits; }
    int getMaxSamplesAllowed() const { return _maxSamplesAllowed; }
    bool supportsNPOT() const { return _supportsNPOT; }
    bool supportsPVRTC() const;
    // ETC1 is gathered into the map but not offered to the decoders.
    bool supportsETC() const { return false; }
    bool supportsS3TC() const;
    bool supportsATITC() const;
    bool supportsBGRA8888() const { return _supportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return _supportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return _supportsShareableVAO; }
    // Buffer mapping: the extension is announced and both entry points loaded.
    bool supportsMapBuffer() const { return _supportsMapBuffer; }
    int getMaxDirLightsInShader() const { return _maxDirLightInShader; }
    int getMaxPointLightsInShader() const { return _maxPointLightInShader; }
    int getMaxSpotLightsInShader() const { return _maxSpotLightInShader; }

private:
    Configuration() = default;

    // Tells the image decoders which texture formats the GPU takes as they are.
    static void installTextureFormatSupport();

    bool gatherExtension(const char* key, const char* searchName);
    int gatherInteger(const char* key, unsigned int name);
    void gatherText(const char* key, unsigned int name);

    int _maxTextureSize = 0;
    bool _supportsPVRTC = false;
    bool _supportsETC1 = false;
    bool _supportsS3TC = false;
    bool _supportsATITC = false;
    bool _supportsNPOT = false;
    bool _supportsBGRA8888 = false;
    bool _supportsDiscardFramebuffer = false;
    bool _supportsShareableVAO = false;
    bool _supportsMapBuffer = false;
    int _maxSamplesAllowed = 0;
    int _maxTextureUnits = 0;
    // Owned by the GL driver; valid while the context lives.
    const char* _glExtensions = nullptr;
    int _maxDirLightInShader = 1;
    int _maxPointLightInShader = 1;
    int _maxSpotLightInShader = 1;
    ValueMap _valueDict;
};

} // namespace kite
