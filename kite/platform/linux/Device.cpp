#include "kite/platform/Device.h"

#include "kite/platform/linux/DeviceText.h"

namespace kite {

namespace {

// A desktop screen has no idiom to report and no backing scale to query, so it counts as a
// phone-class screen at scale 1.
const float kScreenScale = 1.0f;
const int kBaseDensity = 163;

bool s_accelerometerEnabled = false;
float s_accelerometerInterval = 0.02f;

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
    if (!DeviceText::render(text, definition, static_cast<int>(align), bitmap))
        return Data();
    width = bitmap.width;
    height = bitmap.height;
    hasPremultipliedAlpha = true;
    return std::move(bitmap.pixels);
}

void Device::setAccelerometerEnabled(bool enabled)
{
    s_accelerometerEnabled = enabled;
}

bool Device::isAccelerometerEnabled()
{
    return s_accelerometerEnabled;
}

void Device::setAccelerometerInterval(float interval)
{
    s_accelerometerInterval = interval;
}

float Device::getAccelerometerInterval()
{
    return s_accelerometerInterval;
}

} // namespace kite
