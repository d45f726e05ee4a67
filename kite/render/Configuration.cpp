/*
 * Gathers GL limits and extension flags into fields and a keyed value map, and passes the texture
 * format flags on to the image decoders. getInstance() creates the shared object with build facts
 * alone; gatherGPUInfo() then needs a current GL context and fills in the rest. The overrides live
 * in statics outside the object, so they outlast it. The format flags are installed again after
 * creation, destruction, gathering and a change of the compressed-format override, which keeps the
 * decoders in step with the supports methods.
 */
#include "kite/render/Configuration.h"

#include "kite/platform/GLDispatch.h"
#include "kite/platform/Image.h"
#include "kite/platform/TextureFormatSupport.h"

#include <cstring>

namespace kite {

namespace {
Configuration* s_sharedConfiguration = nullptr;
bool s_vertexArrayObjectsDisabled = false;
std::optional<Configuration::CompressedTextureFlags> s_compressedTextureOverride;
} // namespace

const char* engineVersion()
{
    return "kite 1.0";
}

Configuration* Configuration::getInstance()
{
    if (!s_sharedConfiguration)
    {
        s_sharedConfiguration = new Configuration();
        s_sharedConfiguration->init();
        // No GL fact is known yet, so this installs false for each format that no override claims;
        // gatherGPUInfo() installs again.
        installTextureFormatSupport();
    }
    return s_sharedConfiguration;
}

void Configuration::destroyInstance()
{
    if (s_sharedConfiguration)
        s_sharedConfiguration->release();
    // Cleared before the install below, which would otherwise read the released object.
    s_sharedConfiguration = nullptr;
    installTextureFormatSupport();
}

void Configuration::setVertexArrayObjectsDisabled(bool disabled)
{
    s_vertexArrayObjectsDisabled = disabled;
}

void Configuration::overrideCompressedTextureFlags(std::optional<CompressedTextureFlags> flags)
{
    s_compressedTextureOverride = flags;
    installTextureFormatSupport();
}

bool Configuration::supportsPVRTC() const
{
    // An override replaces all three flags together: one that sets just pvrtc also turns S3TC and
    // ATITC off, even where the GPU has them. The value map keeps the gathered results.
    return s_compressedTextureOverride ? s_compressedTextureOverride->pvrtc : _supportsPVRTC;
}

bool Configuration::supportsS3TC() const
{
    return s_compressedTextureOverride ? s_compressedTextureOverride->s3tc : _supportsS3TC;
}

bool Configuration::supportsATITC() const
{
    return s_compressedTextureOverride ? s_compressedTextureOverride->atitc : _supportsATITC;
}

void Configuration::installTextureFormatSupport()
{
    // Without a configuration nothing is gathered, so only an override can claim support.
    static const Configuration* const nothingGathered = new Configuration();
    // Reads the pointer directly, since getInstance() would create a new configuration in the
    // middle of destroyInstance().
    const Configuration* configuration =
        s_sharedConfiguration ? s_sharedConfiguration : nothingGathered;
    TextureFormatSupport support;
    support.pvrtc = configuration->supportsPVRTC();
    support.s3tc = configuration->supportsS3TC();
    support.atitc = configuration->supportsATITC();
    support.bgra8888 = configuration->supportsBGRA8888();
    TextureFormatSupport::install(support);
}

bool Configuration::init()
{
    _valueDict["kite.version"] = Value(engineVersion());
    _valueDict["kite.compiled_with_profiler"] = Value(false);
    _valueDict["kite.compiled_with_gl_state_cache"] = Value(true);
    _valueDict["kite.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::gatherText(const char* key, unsigned int name)
{
    const GLubyte* text = gl::GetString(name);
    // GL returns null when the query fails; that is stored as empty text, so no null pointer
    // reaches Value.
    _valueDict[key] = Value(text ? reinterpret_cast<const char*>(text) : "");
}

int Configuration::gatherInteger(const char* key, unsigned int name)
{
    // A rejected query leaves the variable untouched, so the limit is recorded as 0, as with the
    // sample count on a plain ES 2 driver.
    GLint value = 0;
    gl::GetIntegerv(name, &value);
    _valueDict[key] = Value(static_cast<int>(value));
    return value;
}

bool Configuration::gatherExtension(const char* key, const char* searchName)
{
    const bool supported = checkForGLExtension(searchName);
    _valueDict[key] = Value(supported);
    return supported;
}

void Configuration::gatherGPUInfo()
{
    gatherText("gl.vendor", GL_VENDOR);
    gatherText("gl.renderer", GL_RENDERER);
    gatherText("gl.version", GL_VERSION);

    // Must be set before the gatherExtension() calls below, which search it through
    // checkForGLExtension().
    _glExtensions = reinterpret_cast<const char*>(gl::GetString(GL_EXTENSIONS));
    _maxTextureSize = gatherInteger("gl.max_texture_size", GL_MAX_TEXTURE_SIZE);
    Image::setMaxTextureSize(_maxTextureSize);
    _maxTextureUnits = gatherInteger("gl.max_texture_units", GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    _maxSamplesAllowed = gatherInteger("gl.max_samples_allowed", GL_MAX_SAMPLES_APPLE);
    // A plain ES 2 driver rejects the multisample query; its error must not be blamed on a later step.
    gl::GetError();

    _supportsETC1 = gatherExtension("gl.supports_ETC1", "GL_OES_compressed_ETC1_RGB8_texture");
    _supportsS3TC = gatherExtension("gl.supports_S3TC", "GL_EXT_texture_compression_s3tc");
    _supportsATITC = gatherExtension("gl.supports_ATITC", "GL_AMD_compressed_ATC_texture");
    _supportsPVRTC = gatherExtension("gl.supports_PVRTC", "GL_IMG_texture_compression_pvrtc");
    _supportsNPOT = true;
    _valueDict["gl.supports_NPOT"] = Value(true);
    _supportsBGRA8888 = gatherExtension("gl.supports_BGRA8888", "GL_IMG_texture_format_BGRA888");
    _supportsDiscardFramebuffer =
        gatherExtension("gl.supports_discard_framebuffer", "GL_EXT_discard_framebuffer");

    // The extension may be advertised while its entry point could not be loaded; without the entry
    // point the renderer must take the plain vertex-attribute path.
    _supportsShareableVAO = !s_vertexArrayObjectsDisabled
                            && checkForGLExtension("vertex_array_object")
                            && GLDispatch::hasEntryPoint(GLFunction::BindVertexArrayOES)
                            && GLDispatch::hasEntryPoint(GLFunction::GenVertexArraysOES);
    _valueDict["gl.supports_vertex_array_object"] = Value(_supportsShareableVAO);
    _supportsMapBuffer = checkForGLExtension("GL_OES_mapbuffer")
                         && GLDispatch::hasEntryPoint(GLFunction::MapBufferOES)
                         && GLDispatch::hasEntryPoint(GLFunction::UnmapBufferOES);
    installTextureFormatSupport();
}

namespace {
std::optional<std::string>& extensionsOverride()
{
    // Constructed on the first call, so it is ready whenever an override is set or read.
    static std::optional<std::string> extensions;
    return extensions;
}
} // namespace

void Configuration::overrideGLExtensions(std::optional<std::string> extensions)
{
    extensionsOverride() = std::move(extensions);
}

// An override that is set is searched alone, even before any gathering. The substring match lets
// "vertex_array_object" find GL_OES_vertex_array_object whatever the prefix, but a longer name
// containing the searched one matches too.
bool Configuration::checkForGLExtension(const std::string& searchName) const
{
    const std::optional<std::string>& forced = extensionsOverride();
    if (forced)
        return forced->find(searchName) != std::string::npos;
    return _glExtensions && std::strstr(_glExtensions, searchName.c_str()) != nullptr;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const
{
    auto it = _valueDict.find(key);
    // The result refers to the map entry or to the caller's own default, so a temporary passed as
    // the default is valid only within the calling expression.
    return it != _valueDict.end() ? it->second : defaultValue;
}

std::string Configuration::getInfo() const
{
    return Value(_valueDict).getDescription();
}

} // namespace kite
