/*
 * Sets up a particle system, from a bare count or from a plist, and keeps its slots, texture,
 * blending and batch node consistent. A plist is read into a dictionary, its count allocates the
 * slots through initWithTotalParticles, the remaining keys overwrite the defaults, and the texture
 * comes last, from a file or from an image embedded in the plist. The texture and the blend
 * function affect each other, so setTexture and setBlendFunc both finish in updateBlendFunc. In a
 * batch node the system's total is frozen, because other systems' regions in the shared atlas are
 * placed by it.
 */
#include "kite/particles/ParticleSystem.h"

#include "kite/particles/EmbeddedParticleImage.h"
#include "kite/particles/ParticleCreation.h"
#include "kite/particles/ParticleBatchNode.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/FileReader.h"
#include "kite/scene/NodeServices.h"
#include "kite/runtime/Log.h"

#include <new>

namespace kite {

namespace {

// Absent keys read as 0, empty text or false.
const Value& valueAt(const ValueMap& dictionary, const char* key)
{
    // The result refers either to the dictionary's own entry or to the shared null value, so it
    // must not outlive the dictionary.
    auto found = dictionary.find(key);
    return found == dictionary.end() ? Value::Null : found->second;
}

float floatAt(const ValueMap& dictionary, const char* key)
{
    return valueAt(dictionary, key).asFloat();
}

int intAt(const ValueMap& dictionary, const char* key)
{
    return valueAt(dictionary, key).asInt();
}

// Joins the prefix to four suffixes: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F colorAt(const ValueMap& dictionary, const std::string& prefix)
{
    return Color4F(floatAt(dictionary, (prefix + "Red").c_str()),
                   floatAt(dictionary, (prefix + "Green").c_str()),
                   floatAt(dictionary, (prefix + "Blue").c_str()),
                   floatAt(dictionary, (prefix + "Alpha").c_str()));
}

// The texture file name seen from the folder of the plist that names it: a name with a folder of
// its own is looked for in the plist's folder instead, and a bare name is looked for there too.
std::string resolveTextureName(std::string name, const std::string& dirname)
{
    // A dirname is expected to end in a slash. With "effects/", both "img/fire.png" and "fire.png"
    // become "effects/fire.png". With an empty dirname the name stays as written, and an empty
    // name stays empty, which sends the loader to the embedded image.
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
    {
        if (!dirname.empty() && dirname != name.substr(0, slash + 1))
            name = dirname + name.substr(slash + 1);
    }
    else if (!dirname.empty() && !name.empty())
    {
        name = dirname + name;
    }
    return name;
}

} // namespace

// ---- creation --------------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return autoreleasedIfInitialised(new ParticleSystem(),
                                     [&](ParticleSystem* s) { return s->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles)
{
    return autoreleasedIfInitialised(new ParticleSystem(), [&](ParticleSystem* s) {
        return s->initWithTotalParticles(numberOfParticles);
    });
}

ParticleSystem::~ParticleSystem()
{
    // Balances the reference taken in setTexture. The batch node is not released, since the system
    // holds only a plain pointer to it.
    if (_texture)
        _texture->release();
}

bool ParticleSystem::init()
{
    return initWithTotalParticles(150);
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    // Checked before the cast to size_t below, which would turn a negative count into an enormous
    // one. Zero is allowed here, though a plist must ask for at least one.
    if (numberOfParticles < 0 || numberOfParticles > MAX_PARTICLES)
    {
        log("ParticleSystem: a count of %d particles is refused (0 to %d)", numberOfParticles,
            MAX_PARTICLES);
        return false;
    }
    _totalParticles = numberOfParticles;
    try
    {
        // The new slots are built aside and swapped in, so a failed allocation leaves the old
        // vector whole; the exception becomes a false return.
        std::vector<ParticleRecord> slots(static_cast<size_t>(numberOfParticles), ParticleRecord{});
        _particles.swap(slots);
    }
    catch (const std::bad_alloc&)
    {
        log("ParticleSystem: no memory for %d particles", numberOfParticles);
        return false;
    }
    // Stays as the ceiling for setTotalParticles, which can lower the total and raise it again but
    // never allocates.
    _allocatedCount = numberOfParticles;
    // The fresh records all carry atlas index 0, so a batched system has to number them again.
    if (_batchNode)
        numberAtlasSlots();

    // These defaults are written on every init, so callers apply their own settings afterwards, as
    // initWithDictionary does.
    _isActive = true;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _positionType = PositionType::FREE;
    _emitterMode = EmitterMode::GRAVITY;
    _isAutoRemoveOnFinish = false;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    _plistFile = files->fullPathForFilename(plistFile);
    if (_plistFile.empty() || !files->isFileExist(_plistFile))
    {
        log("ParticleSystem: cannot read the particle plist '%s': no such file", plistFile.c_str());
        return false;
    }
    FileReader::Kind kind = FileReader::Kind::Missing;
    const ValueMap dictionary = files->readValueMapFromFile(_plistFile, &kind);
    // Also catches a file that produced no entries at all, before the count is read as 0.
    if (dictionary.find("maxParticles") == dictionary.end())
    {
        // A refused or broken plist has its line already.
        if (kind != FileReader::Kind::Refused)
            log("ParticleSystem: '%s' is not a particle plist: it has no \"maxParticles\"",
                plistFile.c_str());
        return false;
    }
    // Taken from the name as the caller gave it, not from the resolved path: "effects/fire.plist"
    // gives "effects/" and a bare "fire.plist" gives an empty folder, so texture names remain
    // relative to the same root as the plist's.
    std::string dirname;
    const size_t slash = plistFile.rfind('/');
    if (slash != std::string::npos)
        dirname = plistFile.substr(0, slash + 1);
    return initWithDictionary(dictionary, dirname);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary)
{
    return initWithDictionary(dictionary, "");
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& dirname)
{
    const int maxParticles = intAt(dictionary, "maxParticles");
    // A plist effect always has particles; the count also sizes every array and GPU buffer.
    if (maxParticles < 1 || maxParticles > MAX_PARTICLES)
    {
        log("ParticleSystem: \"maxParticles\" %d is refused (1 to %d)", maxParticles,
            MAX_PARTICLES);
        return false;
    }
    // Has to precede the reads below, as it resets the blend function and the emitter mode they
    // fill in.
    if (!initWithTotalParticles(maxParticles))
        return false;

    // Read before the rest because whether it is empty decides how the source blend factor and
    // three of the radius values are converted.
    _configName = valueAt(dictionary, "configName").asString();
    _angle = floatAt(dictionary, "angle");
    _angleVar = floatAt(dictionary, "angleVariance");
    _duration = floatAt(dictionary, "duration");
    // Named configurations write the source factor as a float; read either way, a number no
    // factor can be saturates as a whole number does instead of overflowing the cast.
    const Value& sourceFactor = valueAt(dictionary, "blendFuncSource");
    _blendFunc.src = static_cast<uint32_t>(
        _configName.empty() ? sourceFactor.asInt() : Value(sourceFactor.asFloat()).asInt());
    _blendFunc.dst = static_cast<uint32_t>(intAt(dictionary, "blendFuncDestination"));

    _startColor = colorAt(dictionary, "startColor");
    _startColorVar = colorAt(dictionary, "startColorVariance");
    // The plist says "finish" where the fields say "end".
    _endColor = colorAt(dictionary, "finishColor");
    _endColorVar = colorAt(dictionary, "finishColorVariance");

    _startSize = floatAt(dictionary, "startParticleSize");
    _startSizeVar = floatAt(dictionary, "startParticleSizeVariance");
    _endSize = floatAt(dictionary, "finishParticleSize");
    _endSizeVar = floatAt(dictionary, "finishParticleSizeVariance");

    setPosition(floatAt(dictionary, "sourcePositionx"), floatAt(dictionary, "sourcePositiony"));
    _posVar.x = floatAt(dictionary, "sourcePositionVariancex");
    _posVar.y = floatAt(dictionary, "sourcePositionVariancey");

    _startSpin = floatAt(dictionary, "rotationStart");
    _startSpinVar = floatAt(dictionary, "rotationStartVariance");
    _endSpin = floatAt(dictionary, "rotationEnd");
    _endSpinVar = floatAt(dictionary, "rotationEndVariance");

    // A missing key reads as 0 and so selects gravity. Only the chosen mode's fields are read; the
    // other group keeps the values it had.
    const int emitterType = intAt(dictionary, "emitterType");
    if (emitterType == static_cast<int>(EmitterMode::GRAVITY))
    {
        _emitterMode = EmitterMode::GRAVITY;
        _gravity.x = floatAt(dictionary, "gravityx");
        _gravity.y = floatAt(dictionary, "gravityy");
        _speed = floatAt(dictionary, "speed");
        _speedVar = floatAt(dictionary, "speedVariance");
        _radialAccel = floatAt(dictionary, "radialAcceleration");
        _radialAccelVar = floatAt(dictionary, "radialAccelVariance");
        _tangentialAccel = floatAt(dictionary, "tangentialAcceleration");
        _tangentialAccelVar = floatAt(dictionary, "tangentialAccelVariance");
        _rotationIsDir = valueAt(dictionary, "rotationIsDir").asBool();
    }
    else if (emitterType == static_cast<int>(EmitterMode::RADIUS))
    {
        _emitterMode = EmitterMode::RADIUS;
        // Named configurations store these three as whole numbers.
        const bool named = !_configName.empty();
        auto radiusValue = [&](const char* key) {
            // For a named configuration the value passes through an int, so a stored 90.5 cannot
            // keep its half.
            return named ? static_cast<float>(intAt(dictionary, key)) : floatAt(dictionary, key);
        };
        // Particles start at maxRadius and end at minRadius. Nothing compares the two, so the
        // plist may also make them move outwards.
        _startRadius = radiusValue("maxRadius");
        _startRadiusVar = floatAt(dictionary, "maxRadiusVariance");
        _endRadius = radiusValue("minRadius");
        _endRadiusVar =
            dictionary.count("minRadiusVariance") ? floatAt(dictionary, "minRadiusVariance") : 0.0f;
        _rotatePerSecond = radiusValue("rotatePerSecond");
        _rotatePerSecondVar = floatAt(dictionary, "rotatePerSecondVariance");
    }
    else
    {
        log("ParticleSystem: \"emitterType\" %d is neither gravity (0) nor radius (1)",
            emitterType);
        // By now many fields have been overwritten; create() deletes such an object, and a caller
        // running the init itself should not use it.
        return false;
    }

    _life = floatAt(dictionary, "particleLifespan");
    _lifeVar = floatAt(dictionary, "particleLifespanVariance");
    // Derived rather than read from the plist: 100 particles with a life of 2 seconds are emitted
    // at 50 a second, which keeps about 100 alive.
    _emissionRate = static_cast<float>(_totalParticles) / _life;

    // A batched system draws with its batch node's texture.
    if (_batchNode)
        return true;

    // Cleared before the texture is loaded, because setTexture may set it again through
    // updateBlendFunc.
    _opacityModifyRGB = false;
    if (!loadTextureFromDictionary(dictionary, dirname))
        return false;

    auto flipped = dictionary.find("yCoordFlipped");
    _yCoordFlipped = flipped == dictionary.end() ? 1 : flipped->second.asInt();
    return true;
}

bool ParticleSystem::loadTextureFromDictionary(const ValueMap& dictionary,
                                               const std::string& dirname)
{
    // Tries the named file, then the cache, then the embedded data. Having no picture at all still
    // counts as success and leaves the texture as it was; false means that embedded data was
    // present but could not be decoded or made into a texture.
    const std::string name =
        resolveTextureName(valueAt(dictionary, "textureFileName").asString(), dirname);
    TextureCache* cache = NodeServices::get().textureCache;
    FileUtils* files = FileUtils::getInstance();
    // A texture file that is not there is no fault: the embedded image stands in for it.
    if (!name.empty() && files->isFileExist(name))
    {
        Texture2D* texture = cache->addImage(name);
        // A file that exists but yields no texture falls through to the embedded image.
        if (texture)
        {
            setTexture(texture);
            return true;
        }
    }

    auto embedded = dictionary.find("textureImageData");
    if (embedded == dictionary.end())
        return true;
    const std::string text = embedded->second.asString();
    if (text.empty())
        return true;
    // The resolved file name serves as the key when there is one, so a later system with the same
    // name finds this texture; otherwise the key is derived from the embedded text.
    const std::string key = name.empty() ? EmbeddedParticleImage::cacheKeyFor(text) : name;
    // A texture cached under the key already is the picture: nothing needs decoding.
    if (Texture2D* cached = cache->getTextureForKey(key))
    {
        setTexture(cached);
        return true;
    }
    Image* image = EmbeddedParticleImage::decode(text);
    if (!image)
        return false;
    Texture2D* texture = cache->addImage(image, key);
    // The decoded image is this function's to release, on success and on failure alike.
    image->release();
    if (!texture)
    {
        log("ParticleSystem: no texture could be made of the embedded image");
        return false;
    }
    setTexture(texture);
    return true;
}

// ---- capacity --------------------------------------------------------------------------------

bool ParticleSystem::acceptsTotalParticles(int count) const
{
    if (count < 0 || count > MAX_PARTICLES)
    {
        log("ParticleSystem: setTotalParticles: %d is refused (0 to %d)", count, MAX_PARTICLES);
        return false;
    }
    // Asking for the current count passes. Any other would move the regions behind this one:
    // totals of 100, 50 and 30 start at 0, 100 and 150, and those starts are sums of the totals
    // before them.
    if (_batchNode && count != _totalParticles)
    {
        log("ParticleSystem: setTotalParticles: a batched system keeps its %d particles",
            _totalParticles);
        return false;
    }
    return true;
}

void ParticleSystem::setTotalParticles(int totalParticles)
{
    if (!acceptsTotalParticles(totalParticles))
        return;
    // With 200 slots allocated, going down to 50 and back to 200 works, while 201 is refused and
    // the total stays unchanged.
    if (totalParticles > _allocatedCount)
    {
        log("ParticleSystem: setTotalParticles: %d is more than the %d slots allocated",
            totalParticles, _allocatedCount);
        return;
    }
    _totalParticles = totalParticles;
}

void ParticleSystem::numberAtlasSlots()
{
    // The numbers are relative to the start of the system's region, so they remain valid when the
    // region moves within the atlas. Both bounds matter, as the total may be below the allocated
    // count.
    for (int i = 0; i < _totalParticles && i < _allocatedCount; ++i)
        _particles[static_cast<size_t>(i)].atlasIndex = i;
}

// ---- batch node ------------------------------------------------------------------------------

void ParticleSystem::setBatchNode(ParticleBatchNode* batchNode)
{
    if (batchNode == _batchNode)
        return;
    if (batchNode)
    {
        // Joining happens through the batch node's addChild; being its child already is the
        // precondition here.
        if (getParent() != batchNode)
        {
            log("ParticleSystem: setBatchNode: only a batch node holding the system as a child may "
                "take it");
            return;
        }
        // A child of that batch node that is drawn elsewhere cannot exist: the batch node made
        // every child its own when it adopted it.
        switchBatchNode(batchNode);
        return;
    }
    // Here batchNode is null and _batchNode is not, since equal pointers returned above. Leaving
    // goes through the parent, so that the region is taken out of the atlas too. The removal may
    // drop the last reference to this system, so nothing after it touches a member.
    if (getParent() == _batchNode)
    {
        _batchNode->removeChild(this, true);
        return;
    }
    switchBatchNode(nullptr);
}

void ParticleSystem::switchBatchNode(ParticleBatchNode* batchNode)
{
    if (batchNode == _batchNode)
        return;
    _batchNode = batchNode;
    // Forgets the last refusal, so a bad index under the new node is logged even if it equals the
    // old one.
    _refusedAtlasIndex = -1;
    if (batchNode)
        numberAtlasSlots();
}

bool ParticleSystem::checkBatchRegion()
{
    // True means quads may be written; a system without a batch node always passes.
    if (!_batchNode || _batchNode->holdsRegionOf(this))
        return true;
    // One line per distinct index: a wrong index of 40 is logged once however often this is
    // called, and again only if another index is refused in between or the batch node changes.
    if (_refusedAtlasIndex != _atlasIndex)
    {
        log("ParticleSystem: atlas index %d is not this system's region of its batch node: no "
            "quads are written",
            _atlasIndex);
        _refusedAtlasIndex = _atlasIndex;
    }
    return false;
}

// ---- texture and blending --------------------------------------------------------------------

void ParticleSystem::setTexture(Texture2D* texture)
{
    // Setting the same texture again leaves the blend function alone, including one chosen after
    // the texture was set.
    if (texture == _texture)
        return;
    assignRetained(_texture, texture);
    updateBlendFunc();
}

void ParticleSystem::updateBlendFunc()
{
    // Without a texture the alpha format is unknown, so the decision waits for setTexture.
    if (!_texture)
        return;
    _opacityModifyRGB = false;
    // Only premultiplied alpha is matched to the texture; any other blend function is kept as
    // chosen, with the flag off. For a texture without premultiplied alpha the blend itself is
    // replaced, so the getter can return something other than what was set.
    if (_blendFunc == BlendFunc::ALPHA_PREMULTIPLIED)
    {
        if (_texture->hasPremultipliedAlpha())
            _opacityModifyRGB = true;
        else
            _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

void ParticleSystem::setBlendFunc(const BlendFunc& blendFunc)
{
    if (blendFunc == _blendFunc)
        return;
    _blendFunc = blendFunc;
    updateBlendFunc();
}

bool ParticleSystem::isBlendAdditive() const
{
    return _blendFunc == BlendFunc::ADDITIVE;
}

void ParticleSystem::setBlendAdditive(bool additive)
{
    // Writes the blend function without going through updateBlendFunc, so _opacityModifyRGB keeps
    // its value. That is why calling this before or after setTexture can give different results.
    // With no texture, the non-additive case assumes premultiplied alpha.
    if (additive)
        _blendFunc = BlendFunc::ADDITIVE;
    else
        _blendFunc = BlendFunc::alphaBlend(!_texture || _texture->hasPremultipliedAlpha());
}

} // namespace kite
