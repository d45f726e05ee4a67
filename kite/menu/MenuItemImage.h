#pragma once

#include "kite/menu/MenuItemSprite.h"

#include <string>

namespace kite {

class SpriteFrame;

// A sprite item whose images are sprites loaded from files. An empty file name, or a file that
// cannot be loaded, leaves that image out.
class MenuItemImage : public MenuItemSprite
{
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback);

    bool init() override;

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const Callback& callback);
};

} // namespace kite
