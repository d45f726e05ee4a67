# Script classes of the image filters and the sprites that draw through them, in the module "kt".
#
# The module raises no errors: a call that fits no form, whose arguments do not convert, or that
# is made on something other than a live object of the class returns no results, and so does
# every method without a result. Types are written as the engine declares them, without "kite::".

module(
    name="kite_extension_filter",
    lua_module="kt",
    register_all="register_all_kite_extension_filter",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_extension_filter.h"],
    raises_errors=False,
    void_returns_nothing=True,
    order="""
    FilteredSprite Filter RGBFilter TestFilter ZoomBlurFilter MotionBlurFilter
    FilteredSpriteWithMulti MaskFilter DropShadowFilter SingleFloatParamFilter BlurBaseFilter
    GaussianHBlurFilter ExposureFilter SharpenFilter HBlurFilter BrightnessFilter SaturationFilter
    HueFilter ContrastFilter HazeFilter FilteredSpriteWithOne GrayFilter GaussianVBlurFilter
    CustomFilter SepiaFilter VBlurFilter GammaFilter
    """.split(),
)

FILTERS = "kite/scene/filters/"


def filter_class(name, methods, base="Filter"):
    cls(name, FILTERS + name + ".h", base=base, cpp="extension::" + name, methods=[new()] + methods)


def creates(name, *signatures, units=None):
    """The creator of a filter kind: with no values, then each form that takes them."""
    return static("create", ["extension::%s*(%s)" % (name, s) for s in ("",) + signatures], count=0,
                  units=units)


def single_value_filter(name):
    """A kind of one number: clamped or converted as the kind takes it."""
    filter_class(name, [method("setParameter", "void(float value)"), creates(name, "float value")],
                 base="SingleFloatParamFilter")


def sprite_creators(name):
    """The creators both filtered sprites share; the file-and-rectangle form is tried first."""
    return [
        static("create", [
            "extension::%s*()" % name,
            "extension::%s*(const std::string& fileName, const Rect& rect)" % name,
            "extension::%s*(const std::string& fileName)" % name,
        ], count=0),
        static("createWithTexture", [
            "extension::%s*(nonnull Texture2D* texture)" % name,
            "extension::%s*(nonnull Texture2D* texture, const Rect& rect)" % name,
        ], count=1),
        static("createWithSpriteFrameName", "extension::%s*(const std::string& frameName)" % name),
        static("createWithSpriteFrame", "extension::%s*(SpriteFrame* frame)" % name),
    ]


cls("FilteredSprite", FILTERS + "FilteredSprite.h", base="kt.Sprite", cpp="extension::FilteredSprite",
    methods=[
        method("getFilters", "const Vector<extension::Filter*>&()"),
        method("setFilters", "void(const Vector<extension::Filter*>& filters)"),
        method("getFilter", "extension::Filter*(unsigned int index = 0)"),
        method("clearFilter", "void()"),
        method("setFilter", "void(nonnull extension::Filter* filter)"),
    ])

cls("Filter", FILTERS + "Filter.h", base="kt.Ref", cpp="extension::Filter",
    includes=["kite/scene/filters/FilteredSprite.h", "kite/render/GLProgram.h",
              "kite/render/GLProgramState.h"],
    methods=[
        new(),
        method("getGLProgramState", "GLProgramState*()"),
        method("draw", "void()"),
        method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
        method("getProgram", "GLProgram*()"),
    ])

filter_class("RGBFilter", [
    method("setParameter", "void(float red, float green, float blue)"),
    creates("RGBFilter", "float red, float green, float blue"),
])
filter_class("TestFilter", [
    method("setParameter", "void(float value)"),
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    creates("TestFilter", "float value"),
])
filter_class("ZoomBlurFilter", [
    method("setParameter", "void(float blurSize, float centerX, float centerY)"),
    creates("ZoomBlurFilter", "float blurSize, float centerX, float centerY"),
])
# The blur's direction on the picture: its y runs down, so the angle turns clockwise on the screen.
BLUR_ANGLE = "clockwise degrees from the x axis"
filter_class("MotionBlurFilter", [
    method("setParameter", "void(float blurSize, float angle)", units={"angle": BLUR_ANGLE}),
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    creates("MotionBlurFilter", "float blurSize, float angle", units={"angle": BLUR_ANGLE}),
])

cls("FilteredSpriteWithMulti", FILTERS + "FilteredSpriteWithMulti.h", base="FilteredSprite",
    cpp="extension::FilteredSpriteWithMulti",
    includes=["kite/render/Texture2D.h", "kite/scene/SpriteFrame.h"],
    methods=[
        new(),
        method("setTSFrame", "void(SpriteFrame* frame)"),
        method("setTSTexture", "void(Texture2D* texture)"),
        method("setTSRect", "void(const Rect& rect)"),
        method("getTSFrame", "SpriteFrame*()"),
        method("clearFilter", "void()"),
        method("getTSRect", "Rect()"),
        method("getTSTexture", "Texture2D*()"),
        method("setFilter", "void(nonnull extension::Filter* filter)"),
    ] + sprite_creators("FilteredSpriteWithMulti"))

filter_class("MaskFilter", [
    method("setParameter", "void(const std::string& maskName)"),
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    method("setIsSpriteFrame", "void(bool isSpriteFrame)"),
    creates("MaskFilter", "const std::string& maskImageFile"),
    static("createWithSpriteFrameName", "extension::MaskFilter*(const std::string& maskFrameName)"),
])
filter_class("DropShadowFilter", [
    method("setParameter", "void(float value)"),
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    creates("DropShadowFilter", "float value"),
])
filter_class("SingleFloatParamFilter", [method("setParameter", "void(float value)")])
filter_class("BlurBaseFilter", [method("setParameter", "void(float radius)")],
             base="SingleFloatParamFilter")
filter_class("GaussianHBlurFilter", [
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    creates("GaussianHBlurFilter", "float radius"),
], base="BlurBaseFilter")
single_value_filter("ExposureFilter")
filter_class("SharpenFilter", [
    method("setParameter", [
        "void(float sharpness, float widthFactor, float heightFactor)",
        "void(float sharpness, int amount)",
    ], count=3),
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    creates("SharpenFilter", "float sharpness, int amount",
            "float sharpness, float widthFactor, float heightFactor"),
])
filter_class("HBlurFilter", [creates("HBlurFilter", "float radius")], base="BlurBaseFilter")
for name in ["BrightnessFilter", "SaturationFilter", "HueFilter", "ContrastFilter"]:
    single_value_filter(name)
filter_class("HazeFilter", [
    method("setParameter", "void(float hazeDistance, float slope)"),
    creates("HazeFilter", "float hazeDistance, float slope"),
])

cls("FilteredSpriteWithOne", FILTERS + "FilteredSpriteWithOne.h", base="FilteredSprite",
    cpp="extension::FilteredSpriteWithOne",
    includes=["kite/render/Texture2D.h", "kite/scene/SpriteFrame.h"],
    methods=[
        method("setFilters", "void(const Vector<extension::Filter*>& filters)"),
        method("getFilter", "extension::Filter*(unsigned int index = 0)"),
        method("clearFilter", "void()"),
        method("setFilter", "void(nonnull extension::Filter* filter)"),
    ] + sprite_creators("FilteredSpriteWithOne"))

filter_class("GrayFilter", [
    method("setParameter", [
        "void(const Color4F& weights)",
        "void(float r, float g, float b, float a = 0)",
    ], count=1),
    creates("GrayFilter", "const Color4F& weights", "float r, float g, float b, float a = 0"),
])
filter_class("GaussianVBlurFilter", [
    method("initSprite", "void(nonnull extension::FilteredSprite* sprite)"),
    creates("GaussianVBlurFilter", "float radius"),
], base="BlurBaseFilter")
filter_class("CustomFilter", [
    method("setParameter", "void(const char* description)"),
    creates("CustomFilter", "const std::string& description"),
])
filter_class("SepiaFilter", [
    method("setParameter", "void()"),
    creates("SepiaFilter", "float value"),
])
filter_class("VBlurFilter", [creates("VBlurFilter", "float radius")], base="BlurBaseFilter")
single_value_filter("GammaFilter")
