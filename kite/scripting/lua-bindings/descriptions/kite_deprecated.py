# The older label classes of the module "kt", kept for scripts written against them. They are
# registered by register_all_kite_deprecated with the older global names, not by the core module.
#
# Their bindings depart from the core shape: a value that does not convert ends the call with no
# results (setBlendFunc still raises, create still reports the wrong count), and an operation
# without result returns nothing instead of its object.

module(
    name="kite",
    lua_module="kt",
    register_all="register_all_kite_deprecated_labels",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_deprecated_labels.h",
        "kite/scene/Sprite.h",
    ],
    position_prefix=False,
    order="LabelBMFont LabelTTF".split(),
)

IMAGE_OFFSET = "const Vec2& imageOffset = kite::Vec2(0, 0)"

cls("LabelBMFont", "kite/text/LabelBMFont.h", base="Node", quiet_conversions=True,
    void_returns_nothing=True, methods=[
    new(),
    method("setLineBreakWithoutSpace", "void(bool breakWithoutSpace)"),
    method("getBlendFunc", "BlendFunc()"),
    method("isOpacityModifyRGB", "bool()"),
    method("getLetter", "Sprite*(int index)"),
    method("getString", "std::string()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)", raises_on_failure=True),
    method("setString", "void(const std::string& text)"),
    method("initWithString", "bool(const std::string& text, const std::string& fntFile, float width = 0, "
                             "TextHAlignment alignment = kite::TextHAlignment::LEFT, " + IMAGE_OFFSET + ")"),
    method("setOpacityModifyRGB", "void(bool modify)"),
    method("getFntFile", "std::string()"),
    method("setFntFile", "void(const std::string& fntFile, " + IMAGE_OFFSET + ")"),
    method("setAlignment", "void(TextHAlignment alignment)"),
    method("setWidth", "void(float width)"),
    static("create", [
        "LabelBMFont*()",
        "LabelBMFont*(const std::string& text, const std::string& fntFile, float width = 0, "
        "TextHAlignment alignment = kite::TextHAlignment::LEFT, " + IMAGE_OFFSET + ")",
    ], count=2),
])

cls("LabelTTF", "kite/text/LabelTTF.h", base="Node", quiet_conversions=True, void_returns_nothing=True,
    methods=[
    new(),
    method("enableShadow", "void(const Size& offset, float opacity, float blur, bool updateTexture = true)"),
    method("setDimensions", "void(const Size& dimensions)"),
    method("getFontSize", "float()"),
    method("getString", "std::string()"),
    method("setFlippedY", "void(bool flippedY)"),
    method("setFlippedX", "void(bool flippedX)"),
    method("setTextDefinition", "void(const FontDefinition& definition)"),
    method("setFontName", "void(const std::string& fontName)"),
    method("getHorizontalAlignment", "TextHAlignment()"),
    method("initWithStringAndTextDefinition",
           "bool(const std::string& text, const FontDefinition& definition)"),
    method("setString", "void(const std::string& text)"),
    method("initWithString", "bool(const std::string& text, const std::string& fontName, float fontSize, "
                             "const Size& dimensions = kite::Size(0, 0), "
                             "TextHAlignment hAlignment = kite::TextHAlignment::LEFT, "
                             "TextVAlignment vAlignment = kite::TextVAlignment::TOP)"),
    method("setFontFillColor", "void(const Color3B& tintColor, bool updateTexture = true)"),
    method("getBlendFunc", "BlendFunc()"),
    method("enableStroke", "void(const Color3B& strokeColor, float strokeSize, bool updateTexture = true)"),
    method("getDimensions", "Size()"),
    method("setVerticalAlignment", "void(TextVAlignment vAlignment)"),
    method("setFontSize", "void(float fontSize)"),
    method("getVerticalAlignment", "TextVAlignment()"),
    method("getTextDefinition", "FontDefinition()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)", raises_on_failure=True),
    method("getFontName", "std::string()"),
    method("setHorizontalAlignment", "void(TextHAlignment hAlignment)"),
    method("disableShadow", "void(bool updateTexture = true)"),
    method("disableStroke", "void(bool updateTexture = true)"),
    static("create", [
        "LabelTTF*()",
        "LabelTTF*(const std::string& text, const std::string& fontName, float fontSize, "
        "const Size& dimensions = kite::Size(0, 0), "
        "TextHAlignment hAlignment = kite::TextHAlignment::CENTER, "
        "TextVAlignment vAlignment = kite::TextVAlignment::TOP)",
    ], count=3),
    static("createWithFontDefinition",
           "LabelTTF*(const std::string& text, const FontDefinition& definition)"),
])
