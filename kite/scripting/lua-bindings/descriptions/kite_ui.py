# Script classes of the module "ktui": the UI widgets, their layout parameters, the nine-slice
# sprite, the layout component and the widget helpers.
#
# Rows follow the conventions of kite_core.py. Engine types are written without "kite::"; the UI
# classes live in "ui::". Their Lua bases and the objects they take or return from the core
# module ("kt") are named with their full Lua types.

module(
    name="kite_ui",
    lua_module="ktui",
    register_all="register_all_kite_ui",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_ui.h"],
    # Errors carry the calling script line's position, and a bad self is reported alone.
    position_prefix=True,
    invalid_self=True,
    # Widgets made by `new` have no renderers: every operation must still be safe on them.
    call_every_form=True,
    lua_types={
        "Ref": "kt.Ref",
        "Node": "kt.Node",
        "Sprite": "kt.Sprite",
        "SpriteFrame": "kt.SpriteFrame",
        "Label": "kt.Label",
    },
    # Every class of the module in its registration order; a class is registered once it is
    # described below.
    order="""
    Widget Layout RelativeBox CheckBox TextAtlas TextBMFont LoadingBar TextField Scale9Sprite VBox
    RichElement RichElementCustomNode Slider ScrollView ListView LayoutComponent Button
    LayoutParameter LinearLayoutParameter ImageView HBox RichElementText PageView Helper EditBox
    Text RichText RichElementImage RelativeLayoutParameter
    """.split(),
)

# A widget's image comes from a file unless a script asks for a sprite frame.
FILE = "kite::ui::Widget::TextureSource::FILE"
SOURCE = "ui::Widget::TextureSource source = %s" % FILE
ATLAS_PROPERTIES = ("const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight, "
                    "const std::string& startCharMap")

# Layout parameters ------------------------------------------------------------------------------

cls("LayoutParameter", "kite/ui/LayoutParameter.h", cpp="ui::LayoutParameter", base="kt.Ref", methods=[
    new(),
    method("clone", "ui::LayoutParameter*()"),
    method("getLayoutType", "ui::LayoutParameter::Type()"),
    method("createCloneInstance", "ui::LayoutParameter*()"),
    method("copyProperties", "void(ui::LayoutParameter* model)"),
    static("create", "ui::LayoutParameter*()"),
])

cls("LinearLayoutParameter", "kite/ui/LinearLayoutParameter.h", cpp="ui::LinearLayoutParameter",
    base="LayoutParameter", methods=[
        new(),
        method("setGravity", "void(ui::LinearLayoutParameter::Gravity gravity)"),
        method("getGravity", "ui::LinearLayoutParameter::Gravity()"),
        static("create", "ui::LinearLayoutParameter*()"),
    ])

cls("RelativeLayoutParameter", "kite/ui/RelativeLayoutParameter.h", cpp="ui::RelativeLayoutParameter",
    base="LayoutParameter", methods=[
        new(),
        method("setAlign", "void(ui::RelativeLayoutParameter::Align align)"),
        method("setRelativeToWidgetName", "void(const std::string& name)"),
        method("getRelativeName", "std::string()"),
        method("getRelativeToWidgetName", "std::string()"),
        method("setRelativeName", "void(const std::string& name)"),
        method("getAlign", "ui::RelativeLayoutParameter::Align()"),
        static("create", "ui::RelativeLayoutParameter*()"),
    ])

# The widget base --------------------------------------------------------------------------------

cls("Widget", "kite/ui/Widget.h", cpp="ui::Widget", base="kt.ProtectedNode", methods=[
    new(),
    method("setLayoutComponentEnabled", "void(bool enabled)"),
    method("setSizePercent", "void(const Vec2& percent)"),
    method("getCustomSize", "Size()"),
    method("getLeftBoundary", "float()"),
    method("setFlippedX", "void(bool flippedX)"),
    method("setCallbackName", "void(const std::string& name)"),
    method("getVirtualRenderer", "Node*()"),
    method("setPropagateTouchEvents", "void(bool propagate)"),
    method("isUnifySizeEnabled", "bool()"),
    method("getSizePercent", "Vec2()"),
    method("setPositionPercent", "void(const Vec2& percent)"),
    method("setSwallowTouches", "void(bool swallow)"),
    method("getLayoutSize", "Size()"),
    method("setHighlighted", "void(bool highlighted)"),
    method("setPositionType", "void(ui::Widget::PositionType type)"),
    method("isIgnoreContentAdaptWithSize", "bool()"),
    method("getVirtualRendererSize", "Size()"),
    method("isHighlighted", "bool()"),
    method("getLayoutParameter", "ui::LayoutParameter*()"),
    method("getPositionType", "ui::Widget::PositionType()"),
    method("getTopBoundary", "float()"),
    method("ignoreContentAdaptWithSize", "void(bool ignore)"),
    method("findNextFocusedWidget",
           "ui::Widget*(ui::Widget::FocusDirection direction, ui::Widget* current)"),
    method("isEnabled", "bool()"),
    method("isFocused", "bool()"),
    method("getTouchBeganPosition", "Vec2()"),
    method("isTouchEnabled", "bool()"),
    method("getCallbackName", "std::string()"),
    method("getActionTag", "int()"),
    method("getWorldPosition", "Vec2()"),
    method("isFocusEnabled", "bool()"),
    method("setFocused", "void(bool focused)"),
    method("setActionTag", "void(int tag)"),
    method("setTouchEnabled", "void(bool enabled)"),
    method("setFlippedY", "void(bool flippedY)"),
    method("setEnabled", "void(bool enabled)"),
    method("getRightBoundary", "float()"),
    method("setBrightStyle", "void(ui::Widget::BrightStyle style)"),
    method("setLayoutParameter", "void(ui::LayoutParameter* parameter)"),
    method("clone", "ui::Widget*()"),
    method("setFocusEnabled", "void(bool enabled)"),
    method("getBottomBoundary", "float()"),
    method("isBright", "bool()"),
    method("setUnifySizeEnabled", "void(bool enabled)"),
    method("isPropagateTouchEvents", "bool()"),
    # The engine's current focused widget; the object is only checked.
    method("getCurrentFocusedWidget", "ui::Widget*()", call="{cls}::getCurrentFocusedWidget()"),
    method("hitTest", "bool(const Vec2& worldPoint)"),
    method("isLayoutComponentEnabled", "bool()"),
    method("requestFocus", "void()"),
    method("updateSizeAndPosition", ["void()", "void(const Size& parentSize)"], count=0),
    method("getTouchMovePosition", "Vec2()"),
    method("getSizeType", "ui::Widget::SizeType()"),
    method("getCallbackType", "std::string()"),
    method("getTouchEndPosition", "Vec2()"),
    method("getPositionPercent", "Vec2()"),
    method("isFlippedX", "bool()"),
    method("isFlippedY", "bool()"),
    method("isClippingParentContainsPoint", "bool(const Vec2& worldPoint)"),
    method("setSizeType", "void(ui::Widget::SizeType type)"),
    method("setBright", "void(bool bright)"),
    method("setCallbackType", "void(const std::string& type)"),
    method("isSwallowTouches", "bool()"),
    static("enableDpadNavigation", "void(bool enabled)"),
    static("create", "ui::Widget*()"),
])

# Containers ---------------------------------------------------------------------------------------

cls("Layout", "kite/ui/Layout.h", cpp="ui::Layout", base="Widget", methods=[
    new(),
    method("setBackGroundColorVector", "void(const Vec2& vector)"),
    method("setClippingType", "void(ui::Layout::ClippingType type)"),
    method("setBackGroundColorType", "void(ui::Layout::BackGroundColorType type)"),
    method("setLoopFocus", "void(bool loop)"),
    method("setBackGroundImageColor", "void(const Color3B& color)"),
    method("getBackGroundColorVector", "Vec2()"),
    method("getClippingType", "ui::Layout::ClippingType()"),
    method("isLoopFocus", "bool()"),
    method("removeBackGroundImage", "void()"),
    method("getBackGroundColorOpacity", "uint8_t()"),
    method("isClippingEnabled", "bool()"),
    method("setBackGroundImageOpacity", "void(uint8_t opacity)"),
    method("setBackGroundImage", "void(const std::string& name, %s)" % SOURCE),
    method("setBackGroundColor",
           ["void(const Color3B& color)", "void(const Color3B& startColor, const Color3B& endColor)"],
           count=1),
    method("requestDoLayout", "void()"),
    method("getBackGroundImageCapInsets", "Rect()"),
    method("getBackGroundColor", "Color3B()"),
    method("setClippingEnabled", "void(bool enabled)"),
    method("getBackGroundImageColor", "Color3B()"),
    method("isBackGroundImageScale9Enabled", "bool()"),
    method("getBackGroundColorType", "ui::Layout::BackGroundColorType()"),
    method("getBackGroundEndColor", "Color3B()"),
    method("setBackGroundColorOpacity", "void(uint8_t opacity)"),
    method("getBackGroundImageOpacity", "uint8_t()"),
    method("isPassFocusToChild", "bool()"),
    method("setBackGroundImageCapInsets", "void(const Rect& capInsets)"),
    method("getBackGroundImageTextureSize", "Size()"),
    method("forceDoLayout", "void()"),
    method("getLayoutType", "ui::Layout::LayoutType()"),
    method("setPassFocusToChild", "void(bool pass)"),
    method("getBackGroundStartColor", "Color3B()"),
    method("setBackGroundImageScale9Enabled", "void(bool enabled)"),
    method("setLayoutType", "void(ui::Layout::LayoutType type)"),
    static("create", "ui::Layout*()"),
    static("createInstance", "Ref*()"),
])

# Layouts preset to one layout type: two names each.
for box in ("HBox", "VBox", "RelativeBox"):
    cls(box, "kite/ui/%s.h" % box, cpp="ui::%s" % box, base="Layout", methods=[
        new(),
        static("create", ["ui::%s*()" % box, "ui::%s*(const Size& size)" % box], count=0),
    ])

# The layout that scrolls an inner container. The scroll-to forms need both their time and their
# attenuation; the percent forms take the percentage first.
SCROLL_TO = "void(float time, bool attenuated)"
PERCENT_SCROLL_TO = "void(float percent, float time, bool attenuated)"

cls("ScrollView", "kite/ui/ScrollView.h", cpp="ui::ScrollView", base="Layout", methods=[
    new(),
    method("scrollToTop", SCROLL_TO),
    method("scrollToPercentHorizontal", PERCENT_SCROLL_TO),
    method("isInertiaScrollEnabled", "bool()"),
    method("scrollToPercentBothDirection", "void(const Vec2& percent, float time, bool attenuated)"),
    method("getDirection", "int()"),
    method("scrollToBottomLeft", SCROLL_TO),
    method("getInnerContainer", "ui::Layout*()"),
    method("jumpToBottom", "void()"),
    method("setDirection", "void(int direction)"),
    method("scrollToTopLeft", SCROLL_TO),
    method("jumpToTopRight", "void()"),
    method("jumpToBottomLeft", "void()"),
    method("setInnerContainerSize", "void(const Size& size)"),
    method("getInnerContainerSize", "Size()"),
    method("isBounceEnabled", "bool()"),
    method("jumpToPercentVertical", "void(float percent)"),
    # Scripts reach the hand-written listener, registered over this one.
    method("addEventListener", "void(const std::function<void(Ref*, ui::ScrollView::EventType)>& callback)"),
    method("setInertiaScrollEnabled", "void(bool enabled)"),
    method("jumpToTopLeft", "void()"),
    method("jumpToPercentHorizontal", "void(float percent)"),
    method("jumpToBottomRight", "void()"),
    method("setBounceEnabled", "void(bool enabled)"),
    method("jumpToTop", "void()"),
    method("scrollToLeft", SCROLL_TO),
    method("jumpToPercentBothDirection", "void(const Vec2& percent)"),
    method("scrollToPercentVertical", PERCENT_SCROLL_TO),
    method("scrollToBottom", SCROLL_TO),
    method("scrollToBottomRight", SCROLL_TO),
    method("jumpToLeft", "void()"),
    method("scrollToRight", SCROLL_TO),
    method("jumpToRight", "void()"),
    method("scrollToTopRight", SCROLL_TO),
    static("create", "ui::ScrollView*()"),
    static("createInstance", "Ref*()"),
])

# The item list and the page view. Their lists of widgets reach scripts as arrays without holes.
cls("ListView", "kite/ui/ListView.h", cpp="ui::ListView", base="ScrollView", methods=[
    new(),
    method("getIndex", "ssize_t(ui::Widget* item)"),
    method("removeAllItems", "void()"),
    method("setGravity", "void(int gravity)"),
    method("pushBackCustomItem", "void(ui::Widget* item)"),
    method("getItems", "Vector<ui::Widget*>()"),
    method("removeItem", "void(ssize_t index)"),
    method("getCurSelectedIndex", "ssize_t()"),
    method("insertDefaultItem", "void(ssize_t index)"),
    method("requestRefreshView", "void()"),
    method("setItemsMargin", "void(float margin)"),
    method("refreshView", "void()"),
    method("removeLastItem", "void()"),
    method("getItemsMargin", "float()"),
    # Scripts reach the hand-written listener, registered over this one.
    method("addEventListener", "void(const std::function<void(Ref*, ui::ListView::EventType)>& callback)"),
    method("getItem", "ui::Widget*(ssize_t index)"),
    method("setItemModel", "void(ui::Widget* model)"),
    method("doLayout", "void()"),
    method("pushBackDefaultItem", "void()"),
    method("insertCustomItem", "void(ui::Widget* item, ssize_t index)"),
    static("create", "ui::ListView*()"),
    static("createInstance", "Ref*()"),
])

cls("PageView", "kite/ui/PageView.h", cpp="ui::PageView", base="Layout", methods=[
    new(),
    method("getCustomScrollThreshold", "float()"),
    method("getCurPageIndex", "ssize_t()"),
    method("addWidgetToPage", "void(ui::Widget* widget, ssize_t index, bool forceCreate)"),
    method("isUsingCustomScrollThreshold", "bool()"),
    method("getPage", "ui::Layout*(ssize_t index)"),
    method("removePage", "void(ui::Layout* page)"),
    # Scripts reach the hand-written listener, registered over this one.
    method("addEventListener", "void(const std::function<void(Ref*, ui::PageView::EventType)>& callback)"),
    method("setUsingCustomScrollThreshold", "void(bool flag)"),
    method("setCustomScrollThreshold", "void(float threshold)"),
    method("insertPage", "void(ui::Layout* page, int index)"),
    method("scrollToPage", "void(ssize_t index)"),
    method("removePageAtIndex", "void(ssize_t index)"),
    method("getPages", "Vector<ui::Layout*>()"),
    method("removeAllPages", "void()"),
    method("addPage", "void(ui::Layout* page)"),
    static("create", "ui::PageView*()"),
    static("createInstance", "Ref*()"),
])

# Image widgets ------------------------------------------------------------------------------------

cls("Button", "kite/ui/Button.h", cpp="ui::Button", base="Widget", includes=["kite/text/Label.h"], methods=[
    new(),
    method("getTitleText", "std::string()"),
    method("setTitleFontSize", "void(float size)"),
    method("setScale9Enabled", "void(bool enabled)"),
    method("getTitleRenderer", "Label*()"),
    method("getZoomScale", "float()"),
    method("getCapInsetsDisabledRenderer", "Rect()"),
    method("setTitleColor", "void(const Color3B& color)"),
    method("setCapInsetsDisabledRenderer", "void(const Rect& capInsets)"),
    method("setCapInsets", "void(const Rect& capInsets)"),
    method("loadTextureDisabled", "void(const std::string& name, %s)" % SOURCE),
    method("setTitleText", "void(const std::string& text)"),
    method("setCapInsetsNormalRenderer", "void(const Rect& capInsets)"),
    method("loadTexturePressed", "void(const std::string& name, %s)" % SOURCE),
    method("setTitleFontName", "void(const std::string& name)"),
    method("getCapInsetsNormalRenderer", "Rect()"),
    method("getCapInsetsPressedRenderer", "Rect()"),
    method("loadTextures", "void(const std::string& normal, const std::string& selected, "
                           "const std::string& disabled = \"\", %s)" % SOURCE),
    method("isScale9Enabled", "bool()"),
    method("loadTextureNormal", "void(const std::string& name, %s)" % SOURCE),
    method("setCapInsetsPressedRenderer", "void(const Rect& capInsets)"),
    method("getTitleFontSize", "float()"),
    method("getTitleFontName", "std::string()"),
    method("getTitleColor", "Color3B()"),
    method("setPressedActionEnabled", "void(bool enabled)"),
    method("setZoomScale", "void(float scale)"),
    static("create", [
        "ui::Button*()",
        "ui::Button*(const std::string& normalImage, const std::string& selectedImage = \"\", "
        "const std::string& disableImage = \"\", %s)" % SOURCE,
    ], count=0),
    static("createInstance", "Ref*()"),
])

cls("ImageView", "kite/ui/ImageView.h", cpp="ui::ImageView", base="Widget", methods=[
    new(),
    method("loadTexture", "void(const std::string& fileName, %s)" % SOURCE),
    method("setScale9Enabled", "void(bool enabled)"),
    method("setTextureRect", "void(const Rect& rect)"),
    method("setCapInsets", "void(const Rect& capInsets)"),
    method("getCapInsets", "Rect()"),
    method("isScale9Enabled", "bool()"),
    static("create", ["ui::ImageView*()", "ui::ImageView*(const std::string& imageFileName, %s)" % SOURCE],
           count=0),
    static("createInstance", "Ref*()"),
])

BACKGROUND_AND_CROSS = "const std::string& backGround, const std::string& cross"
FIVE_IMAGES = ("const std::string& backGround, const std::string& backGroundSelected, const std::string& cross, "
               "const std::string& backGroundDisabled, const std::string& frontCrossDisabled")

cls("CheckBox", "kite/ui/CheckBox.h", cpp="ui::CheckBox", base="Widget", methods=[
    new(),
    method("loadTextureBackGroundSelected", "void(const std::string& name, %s)" % SOURCE),
    method("loadTextureBackGroundDisabled", "void(const std::string& name, %s)" % SOURCE),
    method("setSelected", "void(bool selected)"),
    # Scripts reach the hand-written listener, registered over this one.
    method("addEventListener", "void(const std::function<void(Ref*, ui::CheckBox::EventType)>& callback)"),
    method("loadTextureFrontCross", "void(const std::string& name, %s)" % SOURCE),
    method("isSelected", "bool()"),
    method("loadTextures", "void(%s, %s)" % (FIVE_IMAGES, SOURCE)),
    method("getZoomScale", "float()"),
    method("loadTextureBackGround", "void(const std::string& name, %s)" % SOURCE),
    method("setZoomScale", "void(float scale)"),
    method("loadTextureFrontCrossDisabled", "void(const std::string& name, %s)" % SOURCE),
    static("create", [
        "ui::CheckBox*()",
        "ui::CheckBox*(%s, %s)" % (FIVE_IMAGES, SOURCE),
        "ui::CheckBox*(%s, %s)" % (BACKGROUND_AND_CROSS, SOURCE),
    ], count=2),
    static("createInstance", "Ref*()"),
])

# Value widgets --------------------------------------------------------------------------------------

cls("LoadingBar", "kite/ui/LoadingBar.h", cpp="ui::LoadingBar", base="Widget", methods=[
    new(),
    method("setPercent", "void(float percent)"),
    method("loadTexture", "void(const std::string& name, %s)" % SOURCE),
    method("setDirection", "void(ui::LoadingBar::Direction direction)"),
    method("setScale9Enabled", "void(bool enabled)"),
    method("setCapInsets", "void(const Rect& capInsets)"),
    method("getDirection", "ui::LoadingBar::Direction()"),
    method("getCapInsets", "Rect()"),
    method("isScale9Enabled", "bool()"),
    method("getPercent", "float()"),
    # A number after the name is always the percentage; the source needs the three-argument form.
    static("create", [
        "ui::LoadingBar*()",
        "ui::LoadingBar*(const std::string& textureName, float percentage = 0)",
        "ui::LoadingBar*(const std::string& textureName, ui::Widget::TextureSource source, "
        "float percentage = 0)",
    ], count=2),
    static("createInstance", "Ref*()"),
])

cls("Slider", "kite/ui/Slider.h", cpp="ui::Slider", base="Widget", methods=[
    new(),
    method("setPercent", "void(int percent)"),
    method("loadSlidBallTextureDisabled", "void(const std::string& name, %s)" % SOURCE),
    method("loadSlidBallTextureNormal", "void(const std::string& name, %s)" % SOURCE),
    method("loadBarTexture", "void(const std::string& name, %s)" % SOURCE),
    method("loadProgressBarTexture", "void(const std::string& name, %s)" % SOURCE),
    method("loadSlidBallTextures", "void(const std::string& normal, const std::string& pressed = \"\", "
                                   "const std::string& disabled = \"\", %s)" % SOURCE),
    method("setCapInsetProgressBarRebderer", "void(const Rect& capInsets)"),
    method("setCapInsetsBarRenderer", "void(const Rect& capInsets)"),
    method("getCapInsetsProgressBarRebderer", "Rect()"),
    method("setScale9Enabled", "void(bool enabled)"),
    method("setZoomScale", "void(float scale)"),
    method("setCapInsets", "void(const Rect& capInsets)"),
    method("getZoomScale", "float()"),
    # Scripts reach the hand-written listener, registered over this one.
    method("addEventListener", "void(const std::function<void(Ref*, ui::Slider::EventType)>& callback)"),
    method("loadSlidBallTexturePressed", "void(const std::string& name, %s)" % SOURCE),
    method("isScale9Enabled", "bool()"),
    method("getCapInsetsBarRenderer", "Rect()"),
    method("getPercent", "int()"),
    static("create", [
        "ui::Slider*()",
        "ui::Slider*(const std::string& barTexture, const std::string& normalBallTexture, %s)" % SOURCE,
    ], count=0),
    static("createInstance", "Ref*()"),
])

# Text -----------------------------------------------------------------------------------------------

cls("Text", "kite/ui/Text.h", cpp="ui::Text", base="Widget", methods=[
    new(),
    method("enableShadow", "void(const Color4B& color = kite::Color4B(0, 0, 0, 255), "
                           "const Size& offset = kite::Size(2, -2), int blurRadius = 0)"),
    method("getFontSize", "int()"),
    method("getString", "std::string()"),
    method("disableEffect", "void()"),
    method("getTextColor", "Color4B()"),
    method("setTextVerticalAlignment", "void(TextVAlignment alignment)"),
    method("setFontName", "void(const std::string& name)"),
    method("setTouchScaleChangeEnabled", "void(bool enabled)"),
    method("setString", "void(const std::string& text)"),
    method("isTouchScaleChangeEnabled", "bool()"),
    method("getFontName", "std::string()"),
    method("setTextAreaSize", "void(const Size& size)"),
    method("getStringLength", "int()"),
    method("getAutoRenderSize", "Size()"),
    method("enableOutline", "void(const Color4B& color, int size = 1)"),
    method("getType", "int()"),
    method("getTextHorizontalAlignment", "TextHAlignment()"),
    method("setFontSize", "void(int size)"),
    method("setTextColor", "void(const Color4B& color)"),
    method("enableGlow", "void(const Color4B& color)"),
    method("getTextVerticalAlignment", "TextVAlignment()"),
    method("getTextAreaSize", "Size()"),
    method("setTextHorizontalAlignment", "void(TextHAlignment alignment)"),
    static("create", [
        "ui::Text*()",
        "ui::Text*(const std::string& text, const std::string& fontName, int fontSize)",
    ], count=0),
    static("createInstance", "Ref*()"),
])

cls("TextAtlas", "kite/ui/TextAtlas.h", cpp="ui::TextAtlas", base="Widget", methods=[
    new(),
    method("getStringLength", "int()"),
    method("getString", "std::string()"),
    method("setString", "void(const std::string& text)"),
    method("setProperty", "void(%s)" % ATLAS_PROPERTIES),
    method("adaptRenderers", "void()"),
    static("create", ["ui::TextAtlas*()", "ui::TextAtlas*(%s)" % ATLAS_PROPERTIES], count=0),
    static("createInstance", "Ref*()"),
])

cls("TextBMFont", "kite/ui/TextBMFont.h", cpp="ui::TextBMFont", base="Widget", methods=[
    new(),
    method("setFntFile", "void(const std::string& fileName)"),
    method("getStringLength", "int()"),
    method("setString", "void(const std::string& text)"),
    method("getString", "std::string()"),
    static("create", ["ui::TextBMFont*()", "ui::TextBMFont*(const std::string& text, const std::string& fontFile)"],
           count=0),
    static("createInstance", "Ref*()"),
])

cls("TextField", "kite/ui/TextField.h", cpp="ui::TextField", base="Widget", methods=[
    new(),
    method("setAttachWithIME", "void(bool attach)"),
    method("getFontSize", "int()"),
    method("getString", "std::string()"),
    method("setPasswordStyleText", "void(const char* styleText)"),
    method("getDeleteBackward", "bool()"),
    method("getPlaceHolder", "std::string()"),
    method("getAttachWithIME", "bool()"),
    method("setFontName", "void(const std::string& name)"),
    method("getInsertText", "bool()"),
    method("setInsertText", "void(bool insert)"),
    method("setString", "void(const std::string& text)"),
    method("getDetachWithIME", "bool()"),
    method("setTextVerticalAlignment", "void(TextVAlignment alignment)"),
    # Scripts reach the hand-written listener, registered over this one.
    method("addEventListener", "void(const std::function<void(Ref*, ui::TextField::EventType)>& callback)"),
    method("didNotSelectSelf", "void()"),
    method("getFontName", "std::string()"),
    method("setTextAreaSize", "void(const Size& size)"),
    method("attachWithIME", "void()"),
    method("getStringLength", "int()"),
    method("getAutoRenderSize", "Size()"),
    method("setPasswordEnabled", "void(bool enabled)"),
    method("getPlaceHolderColor", "Color4B()"),
    method("getPasswordStyleText", "std::string()"),
    method("setMaxLengthEnabled", "void(bool enabled)"),
    method("isPasswordEnabled", "bool()"),
    method("setDeleteBackward", "void(bool deleteBackward)"),
    method("setFontSize", "void(int size)"),
    method("setPlaceHolder", "void(const std::string& text)"),
    # Every table reads as a four-component colour, a missing component as 0.
    method("setPlaceHolderColor", ["void(const Color4B& color)", "void(const Color3B& color)"], count=1),
    method("setTextHorizontalAlignment", "void(TextHAlignment alignment)"),
    method("setTextColor", "void(const Color4B& color)"),
    method("getMaxLength", "int()"),
    method("isMaxLengthEnabled", "bool()"),
    method("setDetachWithIME", "void(bool detach)"),
    method("setTouchAreaEnabled", "void(bool enabled)"),
    method("setMaxLength", "void(int length)"),
    method("setTouchSize", "void(const Size& size)"),
    method("getTouchSize", "Size()"),
    static("create", ["ui::TextField*()",
                      "ui::TextField*(const std::string& placeholder, const std::string& fontName, int fontSize)"],
           count=0),
    static("createInstance", "Ref*()"),
])

# Helpers --------------------------------------------------------------------------------------------

cls("Helper", "kite/ui/Helper.h", cpp="ui::Helper", base="", includes=["kite/ui/Widget.h"], methods=[
    static("getSubStringOfUTF8String",
           "std::string(const std::string& text, unsigned long start, unsigned long length)"),
    static("changeLayoutSystemActiveState", "void(bool active)"),
    static("seekActionWidgetByActionTag", "ui::Widget*(ui::Widget* root, int tag)"),
    static("seekWidgetByName", "ui::Widget*(ui::Widget* root, const std::string& name)"),
    static("seekWidgetByTag", "ui::Widget*(ui::Widget* root, int tag)"),
    static("restrictCapInsetRect", "Rect(const Rect& capInsets, const Size& textureSize)"),
    static("doLayout", "void(Node* root)"),
])

# Rich text ------------------------------------------------------------------------------------------

# An element's common part: tag, colour and opacity (a 16-bit number of which the low byte counts).
ELEMENT = "int tag, const Color3B& color, GLubyte opacity"

cls("RichElement", "kite/ui/RichElement.h", cpp="ui::RichElement", base="kt.Ref", methods=[
    new(),
    method("init", "bool(%s)" % ELEMENT),
])

cls("RichElementText", "kite/ui/RichElementText.h", cpp="ui::RichElementText", base="RichElement", methods=[
    new(),
    method("init", "bool(%s, const std::string& text, const std::string& fontName, float fontSize)" % ELEMENT),
    static("create", "ui::RichElementText*(%s, const std::string& text, const std::string& fontName, "
                     "float fontSize)" % ELEMENT),
])

cls("RichElementImage", "kite/ui/RichElementImage.h", cpp="ui::RichElementImage", base="RichElement", methods=[
    new(),
    method("init", "bool(%s, const std::string& filePath)" % ELEMENT),
    static("create", "ui::RichElementImage*(%s, const std::string& filePath)" % ELEMENT),
])

cls("RichElementCustomNode", "kite/ui/RichElementCustomNode.h", cpp="ui::RichElementCustomNode",
    base="RichElement", includes=["kite/scene/Node.h"], methods=[
        new(),
        method("init", "bool(%s, Node* customNode)" % ELEMENT),
        static("create", "ui::RichElementCustomNode*(%s, Node* customNode)" % ELEMENT),
    ])

cls("RichText", "kite/ui/RichText.h", cpp="ui::RichText", base="Widget", methods=[
    new(),
    method("insertElement", "void(ui::RichElement* element, int index)"),
    method("pushBackElement", "void(ui::RichElement* element)"),
    method("setVerticalSpace", "void(float space)"),
    method("formatText", "void()"),
    # The element form first: nil reaches it as no element.
    method("removeElement", ["void(ui::RichElement* element)", "void(int index)"], count=1),
    static("create", "ui::RichText*()"),
])

# The nine-slice sprite ------------------------------------------------------------------------------

# The forms that take a sprite, in the order `init` and `updateWithSprite` try them.
WITH_OFFSET = "Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize, " \
              "const Rect& capInsets"
ROTATED = "Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets"

cls("Scale9Sprite", "kite/ui/Scale9Sprite.h", cpp="ui::Scale9Sprite", base="kt.Node",
    includes=["kite/scene/Sprite.h", "kite/scene/SpriteFrame.h"], methods=[
        new(),
        method("disableCascadeColor", "void()"),
        method("updateWithSprite", ["bool(%s)" % WITH_OFFSET, "bool(%s)" % ROTATED], count=4),
        method("isFlippedX", "bool()"),
        method("setScale9Enabled", "void(bool enabled)"),
        method("setFlippedY", "void(bool flippedY)"),
        method("setFlippedX", "void(bool flippedX)"),
        method("resizableSpriteWithCapInsets", "ui::Scale9Sprite*(const Rect& capInsets)"),
        method("disableCascadeOpacity", "void()"),
        method("setState", "void(ui::Scale9Sprite::State state)"),
        method("setInsetBottom", "void(float inset)"),
        method("initWithSpriteFrameName",
               ["bool(const std::string& name)", "bool(const std::string& name, const Rect& capInsets)"], count=2),
        method("getSprite", "Sprite*()"),
        method("setInsetTop", "void(float inset)"),
        method("init", [
            "bool()",
            "bool(%s)" % ROTATED,
            "bool(Sprite* sprite, const Rect& rect, const Rect& capInsets)",
            "bool(%s)" % WITH_OFFSET,
        ], count=6),
        method("setPreferredSize", "void(const Size& size)"),
        method("setSpriteFrame", "void(SpriteFrame* spriteFrame, const Rect& capInsets = kite::Rect::ZERO)"),
        method("getBlendFunc", "BlendFunc()"),
        method("getInsetBottom", "float()"),
        method("getCapInsets", "Rect()"),
        method("isScale9Enabled", "bool()"),
        method("getInsetRight", "float()"),
        method("getOriginalSize", "Size()"),
        method("initWithFile", [
            "bool(const std::string& file, const Rect& rect)",
            "bool(const std::string& file, const Rect& rect, const Rect& capInsets)",
            "bool(const Rect& capInsets, const std::string& file)",
            "bool(const std::string& file)",
        ], count=1),
        method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
        method("getInsetTop", "float()"),
        method("setInsetLeft", "void(float inset)"),
        method("initWithSpriteFrame",
               ["bool(SpriteFrame* spriteFrame)", "bool(SpriteFrame* spriteFrame, const Rect& capInsets)"], count=2),
        method("getPreferredSize", "Size()"),
        method("setCapInsets", "void(const Rect& capInsets)"),
        method("isFlippedY", "bool()"),
        method("getInsetLeft", "float()"),
        method("setInsetRight", "void(float inset)"),
        static("create", [
            "ui::Scale9Sprite*()",
            "ui::Scale9Sprite*(const Rect& capInsets, const std::string& file)",
            "ui::Scale9Sprite*(const std::string& file, const Rect& rect, const Rect& capInsets)",
            "ui::Scale9Sprite*(const std::string& file, const Rect& rect)",
            "ui::Scale9Sprite*(const std::string& file)",
        ], count=1),
        static("createWithSpriteFrameName", [
            "ui::Scale9Sprite*(const std::string& name, const Rect& capInsets)",
            "ui::Scale9Sprite*(const std::string& name)",
        ], count=1),
        static("createWithSpriteFrame", [
            "ui::Scale9Sprite*(SpriteFrame* spriteFrame, const Rect& capInsets)",
            "ui::Scale9Sprite*(SpriteFrame* spriteFrame)",
        ], count=1),
    ])

# The edit box ---------------------------------------------------------------------------------------

# A keyboard notification has no script form: these entries can only fail.
KEYBOARD_NOTIFICATION = "void(unconvertible info)"
# Every table reads as a four-component colour, a missing component as 0.
EDIT_BOX_COLOUR = ["void(const Color4B& color)", "void(const Color3B& color)"]

cls("EditBox", "kite/ui/EditBox.h", cpp="ui::EditBox", base="Widget", includes=["kite/ui/Scale9Sprite.h"],
    methods=[
        new(),
        method("keyboardDidShow", KEYBOARD_NOTIFICATION),
        method("getScriptEditBoxHandler", "int()"),
        method("getText", "const char*()"),
        method("keyboardDidHide", KEYBOARD_NOTIFICATION),
        method("setPlaceholderFontName", "void(const char* fontName)"),
        method("getPlaceHolder", "const char*()"),
        method("setFontName", "void(const char* fontName)"),
        # Scripts reach the hand-written handler registration, set over this one.
        method("registerScriptEditBoxHandler", "void(int handler)"),
        method("setPlaceholderFontSize", "void(int fontSize)"),
        method("setInputMode", "void(ui::EditBox::InputMode mode)"),
        method("unregisterScriptEditBoxHandler", "void()"),
        method("keyboardWillShow", KEYBOARD_NOTIFICATION),
        method("setPlaceholderFontColor", EDIT_BOX_COLOUR, count=1),
        method("setFontColor", EDIT_BOX_COLOUR, count=1),
        method("keyboardWillHide", KEYBOARD_NOTIFICATION),
        method("touchDownAction", "void(Ref* sender, ui::Widget::TouchEventType type)"),
        method("setPlaceholderFont", "void(const char* fontName, int fontSize)"),
        method("setFontSize", "void(int fontSize)"),
        method("initWithSizeAndBackgroundSprite", [
            "bool(const Size& size, ui::Scale9Sprite* normalBackground)",
            "bool(const Size& size, const std::string& backgroundName, %s)" % SOURCE,
        ], count=2),
        method("setPlaceHolder", "void(const char* text)"),
        method("setReturnType", "void(ui::EditBox::KeyboardReturnType type)"),
        method("setInputFlag", "void(ui::EditBox::InputFlag flag)"),
        method("getMaxLength", "int()"),
        method("setText", "void(const char* text)"),
        method("setMaxLength", "void(int maxLength)"),
        method("setFont", "void(const char* fontName, int fontSize)"),
        static("create", [
            "ui::EditBox*(const Size& size, const std::string& backgroundName, %s)" % SOURCE,
            "ui::EditBox*(const Size& size, ui::Scale9Sprite* normalBackground, "
            "ui::Scale9Sprite* pressedBackground = nullptr, ui::Scale9Sprite* disabledBackground = nullptr)",
        ], count=2),
    ])

# The layout component -------------------------------------------------------------------------------

cls("LayoutComponent", "kite/ui/LayoutComponent.h", cpp="ui::LayoutComponent", base="kt.Component",
    includes=["kite/scene/Node.h"], methods=[
        new(),
        method("setStretchWidthEnabled", "void(bool enabled)"),
        method("setPercentWidth", "void(float percent)"),
        method("getAnchorPosition", "Vec2()"),
        method("setPositionPercentXEnabled", "void(bool enabled)"),
        method("setStretchHeightEnabled", "void(bool enabled)"),
        method("setActiveEnabled", "void(bool enabled)"),
        method("getRightMargin", "float()"),
        method("getSize", "Size()"),
        method("setAnchorPosition", "void(const Vec2& anchor)"),
        method("refreshLayout", "void()"),
        method("isPercentWidthEnabled", "bool()"),
        method("setVerticalEdge", "void(ui::LayoutComponent::VerticalEdge edge)"),
        method("getTopMargin", "float()"),
        method("setSizeWidth", "void(float width)"),
        method("getPercentContentSize", "Vec2()"),
        method("getVerticalEdge", "ui::LayoutComponent::VerticalEdge()"),
        method("setPercentWidthEnabled", "void(bool enabled)"),
        method("isStretchWidthEnabled", "bool()"),
        method("setLeftMargin", "void(float margin)"),
        method("getSizeWidth", "float()"),
        method("setPositionPercentYEnabled", "void(bool enabled)"),
        method("getSizeHeight", "float()"),
        method("getPositionPercentY", "float()"),
        method("getPositionPercentX", "float()"),
        method("setTopMargin", "void(float margin)"),
        method("getPercentHeight", "float()"),
        method("getUsingPercentContentSize", "bool()"),
        method("setPositionPercentY", "void(float percent)"),
        method("setPositionPercentX", "void(float percent)"),
        method("setRightMargin", "void(float margin)"),
        method("isPositionPercentYEnabled", "bool()"),
        method("setPercentHeight", "void(float percent)"),
        method("setPercentOnlyEnabled", "void(bool enabled)"),
        method("setHorizontalEdge", "void(ui::LayoutComponent::HorizontalEdge edge)"),
        method("setPosition", "void(const Vec2& position)"),
        method("setUsingPercentContentSize", "void(bool enabled)"),
        method("getLeftMargin", "float()"),
        method("getPosition", "Vec2()"),
        method("setSizeHeight", "void(float height)"),
        method("isPositionPercentXEnabled", "bool()"),
        method("getBottomMargin", "float()"),
        method("setPercentHeightEnabled", "void(bool enabled)"),
        method("setPercentContentSize", "void(const Vec2& percent)"),
        method("isPercentHeightEnabled", "bool()"),
        method("getPercentWidth", "float()"),
        method("getHorizontalEdge", "ui::LayoutComponent::HorizontalEdge()"),
        method("isStretchHeightEnabled", "bool()"),
        method("setBottomMargin", "void(float margin)"),
        method("setSize", "void(const Size& size)"),
        static("create", "ui::LayoutComponent*()"),
        static("bindLayoutComponent", "ui::LayoutComponent*(Node* node)"),
    ])
