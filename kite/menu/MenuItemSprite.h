#pragma once

#include "kite/menu/MenuItem.h"

namespace kite {

// An item drawn by one of three nodes: the normal image, the selected image while pressed and the
// disabled image while disabled. A missing selected or disabled image leaves the normal one shown.
class MenuItemSprite : public MenuItem
{
public:
    // Tags of the image children.
    static constexpr int kNormalImageTag = 1;
    static constexpr int kSelectedImageTag = 2;
    static constexpr int kDisabledImageTag = 3;

    static MenuItemSprite* create(Node* normalImage, Node* selectedImage,
                                  Node* disabledImage = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback);

    // Each setter keeps the item as it is for the image it holds already and refuses a node that
    // has another parent. The normal image gives the item its size (zero without one).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    virtual void updateImagesVisibility();

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                        const Callback& callback);

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;

private:
    // Puts the image in the slot as a tagged child in place of the old one; false when refused
    // or unchanged.
    bool replaceImage(Node*& slot, Node* image, int tag, const char* operation);
    // Shows the image of the state and hides the other two.
    void showOnly(Node* image);
};

} // namespace kite
