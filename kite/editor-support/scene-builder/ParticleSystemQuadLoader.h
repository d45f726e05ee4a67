#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTParticleSystemQuad" records: emitter settings, colours, blending and texture.
class ParticleSystemQuadLoader : public NodeLoader
{
public:
    static ParticleSystemQuadLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applyChoiceProperty(kite::Node* node, kite::Node* parent, const char* name, int value,
                             SBReader* reader) override;
    void applyPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Vec2& point, SBReader* reader) override;
    void applyFloatProperty(kite::Node* node, kite::Node* parent, const char* name, float value,
                            SBReader* reader) override;
    void applyIntegerProperty(kite::Node* node, kite::Node* parent, const char* name, int value,
                              SBReader* reader) override;
    void applyFloatVarianceProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    const kite::Vec2& valueAndVariance, SBReader* reader) override;
    void applyColorVarianceProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    const kite::Color4F& color, const kite::Color4F& variance,
                                    SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
    void applyTextureProperty(kite::Node* node, kite::Node* parent, const char* name,
                              kite::Texture2D* texture, SBReader* reader) override;
};

} // namespace scenebuilder
