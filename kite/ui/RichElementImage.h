/*
 * Carries an image's file path beside the common tag, colour and opacity; the path is only stored
 * here, and the image is loaded when a RichText formats its elements.
 */
#pragma once

#include "kite/ui/RichElement.h"

#include <string>

namespace kite::ui {

// An image file shown at its own size.
class RichElementImage : public RichElement
{
public:
    RichElementImage()
        : RichElement(Type::IMAGE)
    {
    }
    static RichElementImage* create(int tag, const Color3B& color, std::uint8_t opacity,
                                    const std::string& filePath);
    bool init(int tag, const Color3B& color, std::uint8_t opacity, const std::string& filePath);

    const std::string& getFilePath() const { return _filePath; }

private:
    std::string _filePath;
};

} // namespace kite::ui
