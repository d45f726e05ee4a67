#pragma once

// Fragment and vertex stages of the built-in image filters. Each fragment stage reads the sprite's
// texel from KT_Texture0 at v_texCoord, with the sprite's vertex colour in v_fragmentColor; the
// uniform names are the ones scripts and custom filters address, so they must not change.
namespace kite::extension::filtershaders {

extern const char* const sepiaFrag;
extern const char* const grayFrag;
extern const char* const contrastFrag;
extern const char* const exposureFrag;
extern const char* const gammaFrag;
extern const char* const saturationFrag;
extern const char* const brightnessFrag;
extern const char* const hueFrag;
extern const char* const rgbFrag;
extern const char* const hazeFrag;
extern const char* const sharpenVert;
extern const char* const sharpenFrag;
extern const char* const dropShadowFrag;
extern const char* const hBlurFrag;
extern const char* const vBlurFrag;
extern const char* const gaussianHBlurFrag;
extern const char* const gaussianVBlurFrag;
extern const char* const zoomBlurFrag;
extern const char* const motionBlurFrag;
extern const char* const testFrag;

} // namespace kite::extension::filtershaders
