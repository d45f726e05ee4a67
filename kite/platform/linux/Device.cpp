/*
 * Implements the Device queries for a Linux desktop. Text goes to DeviceText and accelerometer
 * calls go to the shared AccelerometerDispatcher, while the screen saver is switched through SDL
 * with the last request kept in a flag.
 */
#include "kite/platform/Device.h"

#include "kite/platform/linux/AccelerometerDispatcher.h"
#include "kite/platform/linux/DeviceText.h"

#include <SDL.h>

namespace kite {

namespace {

// A desktop screen has no idiom to report and no backing scale to query, so it counts as a
// phone-class screen at scale 1.
const float kScreenScale = 1.0f;
const int kBaseDensity = 163;

bool s_keepScreenOn = false;

} // namespace

int Device::getDPI()
{
    static const int dpi = static_cast<int>(kScreenScale * kBaseDensity);
    return dpi;
}

Data Device::getTextureDataForText(const char* text, const FontDefinition& definition,
                                   TextAlign align, int& width, int& height,
                                   bool& hasPremultipliedAlpha)
{
    if (!text)
        return Data();
    DeviceText::Bitmap bitmap;
    // On failure the caller gets empty Data, and width, height and the premultiplied flag keep
    // their old values.
    if (!DeviceText::render(text, definition, static_cast<int>(align), bitmap))
        return Data();
    width = bitmap.width;
    height = bitmap.height;
    hasPremultipliedAlpha = true;
    // The pixels are a member of a local, which a plain return would copy, so the move is spelled
    // out.
    return std::move(bitmap.pixels);
}

void Device::setAccelerometerSource(AccelerometerSource source)
{
    AccelerometerDispatcher::shared().setSource(std::move(source));
}

void Device::setAccelerometerEnabled(bool enabled)
{
    AccelerometerDispatcher::shared().setEnabled(enabled);
}

bool Device::isAccelerometerEnabled()
{
    return AccelerometerDispatcher::shared().isEnabled();
}

void Device::setAccelerometerInterval(float interval)
{
    AccelerometerDispatcher::shared().setInterval(interval);
}

float Device::getAccelerometerInterval()
{
    return AccelerometerDispatcher::shared().getInterval();
}

void Device::setInterfaceOrientation(InterfaceOrientation orientation)
{
    AccelerometerDispatcher::shared().setOrientation(orientation);
}

void Device::setKeepScreenOn(bool keepScreenOn)
{
    // The request is stored before the video check, so isKeepScreenOn() reports it even when SDL's
    // video is not running and the screen saver was left alone.
    s_keepScreenOn = keepScreenOn;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (keepScreenOn)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Device::isKeepScreenOn()
{
    return s_keepScreenOn;
}

} // namespace kite
