/*
 * Builds the widget tree of a UI file written by the early editor. Each node's class name picks a
 * table row holding a factory and a setter; the setter fills the new widget from the node's
 * options, and the children are then read the same way and attached. Every class setter first
 * casts to its own class and returns if that fails, then applies the common options, its own
 * options and finally the color options. Image names go through one helper that decides between a
 * sheet frame and a file in the UI file's folder. The depth limit and the refusal flags come from
 * the base class.
 */
#include "kite/editor-support/studio/WidgetPropertiesReader0250.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/TextAtlasReader.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/Slider.h"
#include "kite/ui/Text.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextBMFont.h"
#include "kite/ui/TextField.h"

#include <cstring>

namespace studio {

namespace {

using kite::ui::Widget;
using Setter = void (WidgetPropertiesReader0250::*)(Widget*, const rapidjson::Value&);

// One row of the class table: the name as the file spells it, the factory, and the setter that
// understands this class's options. The setter is a pointer to a member function, so it has to be
// called on a reader object.
struct LegacyClass
{
    const char* name;
    Widget* (*create)();
    Setter setter;
};

// Gives every factory the same type, Widget* (*)(), which the table needs because each class's own
// create() may return a pointer to that class.
template <class WidgetClass>
Widget* make()
{
    return WidgetClass::create();
}

// The classes the early editor wrote, in the order they are matched.
const LegacyClass kLegacyClasses[] = {
    {"Button", &make<kite::ui::Button>, &WidgetPropertiesReader0250::setButtonJsonProps},
    {"CheckBox", &make<kite::ui::CheckBox>, &WidgetPropertiesReader0250::setCheckBoxJsonProps},
    {"Label", &make<kite::ui::Text>, &WidgetPropertiesReader0250::setLabelJsonProps},
    {"LabelAtlas", &make<kite::ui::TextAtlas>, &WidgetPropertiesReader0250::setLabelAtlasJsonProps},
    {"LoadingBar", &make<kite::ui::LoadingBar>,
     &WidgetPropertiesReader0250::setLoadingBarJsonProps},
    {"ScrollView", &make<kite::ui::ScrollView>,
     &WidgetPropertiesReader0250::setScrollViewJsonProps},
    {"TextArea", &make<kite::ui::Text>, &WidgetPropertiesReader0250::setLabelJsonProps},
    {"TextButton", &make<kite::ui::Button>, &WidgetPropertiesReader0250::setButtonJsonProps},
    {"TextField", &make<kite::ui::TextField>, &WidgetPropertiesReader0250::setTextFieldJsonProps},
    {"ImageView", &make<kite::ui::ImageView>, &WidgetPropertiesReader0250::setImageViewJsonProps},
    {"Panel", &make<kite::ui::Layout>, &WidgetPropertiesReader0250::setPanelJsonProps},
    {"Slider", &make<kite::ui::Slider>, &WidgetPropertiesReader0250::setSliderJsonProps},
    {"LabelBMFont", &make<kite::ui::TextBMFont>,
     &WidgetPropertiesReader0250::setLabelBMFontJsonProps},
    {"DragPanel", &make<kite::ui::ScrollView>, &WidgetPropertiesReader0250::setScrollViewJsonProps},
};

const JsonValueHelper& json()
{
    return *JsonValueHelper::getInstance();
}

// Lets a setter tell an option the file left out from one it gives, so that the widget's own
// default can stay.
bool has(const rapidjson::Value& options, const char* key)
{
    return json().checkObjectExist(options, key);
}

// A text the file may leave out or null: the empty text then.
std::string text(const rapidjson::Value& options, const char* key)
{
    return json().getStringValue(options, key, "");
}

kite::Color3B color(const rapidjson::Value& options, const char* red, const char* green,
                    const char* blue)
{
    // A component left out counts as 255, so options without any color keys give white, and a lone
    // red of 10 gives (10, 255, 255).
    auto component = [&](const char* key) {
        return CsbNodeReader::lowByte(json().getIntValue(options, key, 255));
    };
    return kite::Color3B(component(red), component(green), component(blue));
}

kite::Rect capInsets(const rapidjson::Value& options)
{
    return kite::Rect(json().getFloatValue(options, "capInsetsX"),
                      json().getFloatValue(options, "capInsetsY"),
                      json().getFloatValue(options, "capInsetsWidth"),
                      json().getFloatValue(options, "capInsetsHeight"));
}

// Callers pass the resource type from image(), which is either 0 or 1.
Widget::TextureSource source(int resourceType)
{
    return static_cast<Widget::TextureSource>(resourceType);
}

} // namespace

Widget* WidgetPropertiesReader0250::readJsonWidgetTree(const rapidjson::Value& node, int depth)
{
    // Tested before anything of the node is read or created, so the recursion ends here.
    if (!withinDepth(depth))
        return nullptr;
    // The empty default keeps the comparison below from getting a null pointer; an empty name
    // matches no row.
    const char* className = json().getStringValue(node, "classname", "");
    const rapidjson::Value& options = json().getSubDictionary(node, "options");
    Widget* widget = nullptr;
    for (const LegacyClass& legacy : kLegacyClasses)
    {
        // Rows hold the editor's old names and are compared directly, without getGUIClassName:
        // "Panel" is found here, while "Layout" is not.
        if (std::strcmp(className, legacy.name) != 0)
            continue;
        widget = legacy.create();
        // The widget gets its own options before any child is attached.
        if (widget)
            (this->*legacy.setter)(widget, options);
        break;
    }
    // Reached for an unmatched name and also when the factory returned null. The node's children
    // are then not read, so the whole branch is left out.
    if (!widget)
    {
        leaveOutUnknownClass(className, depth);
        return nullptr;
    }
    const int children = json().getArrayCount(node, "children");
    // Once a branch is too deep the file will be refused, so the remaining siblings are not read,
    // and each level above stops in the same way.
    for (int i = 0; i < children && !_tooDeep; ++i)
    {
        // A null child is passed over and its siblings still load. Each child arrives with its own
        // descendants already attached.
        if (Widget* child =
                readJsonWidgetTree(json().getSubDictionary(node, "children", i), depth + 1))
            widget->addChild(child);
    }
    return widget;
}

std::string WidgetPropertiesReader0250::filePathOf(const char* name) const
{
    // Plain joining, so the folder must bring its own slash: "ui/" and "ok.png" give "ui/ok.png".
    // The name must not be null.
    return _filePath + name;
}

WidgetPropertiesReader0250::Image WidgetPropertiesReader0250::image(const rapidjson::Value& options,
                                                                    const char* key) const
{
    // The kind of every image of a widget comes from its merged flag, never from whether this
    // one name is set: a widget's first image may be left empty while the others are frames.
    const bool merged = json().getBooleanValue(options, "useMergedTexture");
    const char* name = json().getStringValue(options, key, "");
    // An empty name stays empty instead of turning into the bare folder path, but still carries
    // the kind, because callers take the kind for all their images from the first one.
    if (!*name)
        return {"", merged ? 1 : 0};
    // A frame is looked up by its name alone, so it gets no folder. With the folder "ui/",
    // "ok.png" gives {"ok.png", 1} when merged and {"ui/ok.png", 0} when not.
    if (merged)
        return {name, 1};
    return {filePathOf(name), 0};
}

// The options shared by all classes. Class setters call this first, so that what they set later,
// such as a scale9 size, replaces the values from here.
void WidgetPropertiesReader0250::setCommonJsonProps(Widget* widget, const rapidjson::Value& options)
{
    // Comes before the size, so the size is set with the flag already in its final state.
    if (has(options, "ignoreSize"))
        widget->ignoreContentAdaptWithSize(json().getBooleanValue(options, "ignoreSize"));
    widget->setContentSize(kite::Size(json().getFloatValue(options, "width"),
                                      json().getFloatValue(options, "height")));
    widget->setTag(json().getIntValue(options, "tag"));
    widget->setActionTag(json().getIntValue(options, "actiontag"));
    widget->setTouchEnabled(json().getBooleanValue(options, "touchAble"));
    // A node without a name is called "default", so several widgets in a tree can share that name.
    widget->setName(json().getStringValue(options, "name", "default"));
    widget->setPosition(
        kite::Vec2(json().getFloatValue(options, "x"), json().getFloatValue(options, "y")));
    // Scale, rotation and visibility are set only when the file has them; otherwise a left-out
    // scale would be overwritten by the helper's fallback instead of keeping the new widget's own.
    if (has(options, "scaleX"))
        widget->setScaleX(json().getFloatValue(options, "scaleX"));
    if (has(options, "scaleY"))
        widget->setScaleY(json().getFloatValue(options, "scaleY"));
    if (has(options, "rotation"))
        widget->setRotation(json().getFloatValue(options, "rotation"));
    if (has(options, "visible"))
        widget->setVisible(json().getBooleanValue(options, "visible"));
    widget->setLocalZOrder(json().getIntValue(options, "ZOrder"));
}

// The last step of each class setter, after textures and sizes are in place.
void WidgetPropertiesReader0250::setColorJsonProps(Widget* widget, const rapidjson::Value& options)
{
    if (has(options, "opacity"))
        widget->setOpacity(CsbNodeReader::lowByte(json().getIntValue(options, "opacity")));
    // Unlike opacity, the color is set even when the file has none, and is then white.
    widget->setColor(color(options, "colorR", "colorG", "colorB"));
    // One key is enough, and the other axis keeps the widget's current anchor: with only
    // anchorPointX 0 on a widget anchored at (0.5, 0.5), the result is (0, 0.5).
    if (has(options, "anchorPointX") || has(options, "anchorPointY"))
    {
        const kite::Vec2 anchor = widget->getAnchorPoint();
        widget->setAnchorPoint(kite::Vec2(json().getFloatValue(options, "anchorPointX", anchor.x),
                                          json().getFloatValue(options, "anchorPointY", anchor.y)));
    }
    widget->setFlippedX(json().getBooleanValue(options, "flipX"));
    widget->setFlippedY(json().getBooleanValue(options, "flipY"));
}

void WidgetPropertiesReader0250::setButtonJsonProps(Widget* widget, const rapidjson::Value& options)
{
    // The cast gives null for a null widget as well as for another class, and nothing is changed
    // then.
    auto* button = dynamic_cast<kite::ui::Button*>(widget);
    if (!button)
        return;
    setCommonJsonProps(widget, options);
    const bool scale9 = json().getBooleanValue(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    const Image normal = image(options, "normal");
    // One kind is passed for all three images. Taking it from the normal image works even when
    // that name is empty: with merged textures, an empty normal image and "b.png" as pressed still
    // load with kind 1.
    button->loadTextures(normal.name, image(options, "pressed").name,
                         image(options, "disabled").name, source(normal.resourceType));
    if (scale9)
    {
        button->setCapInsets(capInsets(options));
        // Replaces the width and height from the common options, but only if both numbers are
        // there; one alone is ignored.
        if (has(options, "scale9Width") && has(options, "scale9Height"))
            button->setContentSize(kite::Size(json().getFloatValue(options, "scale9Width"),
                                              json().getFloatValue(options, "scale9Height")));
    }
    // Read without a default, so a missing text gives null and leaves the title alone, while an
    // empty text in the file is still set.
    if (const char* title = json().getStringValue(options, "text"))
        button->setTitleText(title);
    // The title has its own color keys, separate from the widget color set at the end, and is
    // white without them.
    button->setTitleColor(color(options, "textColorR", "textColorG", "textColorB"));
    if (has(options, "fontSize"))
        button->setTitleFontSize(float(json().getIntValue(options, "fontSize")));
    if (has(options, "fontName"))
        button->setTitleFontName(text(options, "fontName"));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setCheckBoxJsonProps(Widget* widget,
                                                      const rapidjson::Value& options)
{
    auto* box = dynamic_cast<kite::ui::CheckBox*>(widget);
    if (!box)
        return;
    setCommonJsonProps(widget, options);
    const Image background = image(options, "backGroundBox");
    // All five images share the kind of the background box, as every image of a widget has the
    // same one.
    box->loadTextures(background.name, image(options, "backGroundBoxSelected").name,
                      image(options, "frontCross").name,
                      image(options, "backGroundBoxDisabled").name,
                      image(options, "frontCrossDisabled").name, source(background.resourceType));
    // The state is set after the textures, so the images that show it are already loaded.
    box->setSelected(json().getBooleanValue(options, "selectedState"));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setImageViewJsonProps(Widget* widget,
                                                       const rapidjson::Value& options)
{
    auto* view = dynamic_cast<kite::ui::ImageView*>(widget);
    if (!view)
        return;
    setCommonJsonProps(widget, options);
    const bool scale9 = json().getBooleanValue(options, "scale9Enable");
    view->setScale9Enabled(scale9);
    const Image file = image(options, "fileName");
    view->loadTexture(file.name, source(file.resourceType));
    // The insets and the scale9 size have a meaning only with scale9 on; otherwise the size from
    // the common options stays.
    if (scale9)
    {
        if (has(options, "scale9Width") && has(options, "scale9Height"))
            view->setContentSize(kite::Size(json().getFloatValue(options, "scale9Width"),
                                            json().getFloatValue(options, "scale9Height")));
        view->setCapInsets(capInsets(options));
    }
    setColorJsonProps(widget, options);
}

// Serves both "Label" and "TextArea", which are the same widget class and differ only in the
// options the file gives.
void WidgetPropertiesReader0250::setLabelJsonProps(Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<kite::ui::Text*>(widget);
    if (!label)
        return;
    setCommonJsonProps(widget, options);
    label->setTouchScaleChangeEnabled(json().getBooleanValue(options, "touchScaleEnable"));
    // Set even when the file has no text, and is then empty.
    label->setString(text(options, "text"));
    if (has(options, "fontSize"))
        label->setFontSize(json().getIntValue(options, "fontSize"));
    if (has(options, "fontName"))
        label->setFontName(text(options, "fontName"));
    // Needs both sides; with only one of them the text area stays as the widget was created.
    if (has(options, "areaWidth") && has(options, "areaHeight"))
        label->setTextAreaSize(kite::Size(json().getFloatValue(options, "areaWidth"),
                                          json().getFloatValue(options, "areaHeight")));
    // The file's number is used directly as the enum's value. Without the key the alignment is not
    // touched.
    if (has(options, "hAlignment"))
        label->setTextHorizontalAlignment(
            static_cast<kite::TextHAlignment>(json().getIntValue(options, "hAlignment")));
    if (has(options, "vAlignment"))
        label->setTextVerticalAlignment(
            static_cast<kite::TextVAlignment>(json().getIntValue(options, "vAlignment")));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setLabelAtlasJsonProps(Widget* widget,
                                                        const rapidjson::Value& options)
{
    auto* atlas = dynamic_cast<kite::ui::TextAtlas*>(widget);
    if (!atlas)
        return;
    setCommonJsonProps(widget, options);
    const std::string charMap = text(options, "charMapFile");
    // The atlas is set up in one call that needs all five values, so a single missing key skips
    // it, and the widget keeps only its common and color options. The file name is also tested for
    // being empty, since a key can be present without a usable text.
    if (has(options, "stringValue") && has(options, "charMapFile") && has(options, "itemWidth")
        && has(options, "itemHeight") && has(options, "startCharMap") && !charMap.empty())
    {
        // Cell sizes go through the same conversion as in TextAtlasReader, so both readers treat
        // the editor's numbers alike.
        auto cell = [&](const char* key) {
            return TextAtlasReader::cellInPoints(json().getIntValue(options, key));
        };
        // The character map is always a file in the UI file's folder; the merged texture flag is
        // not asked.
        atlas->setProperty(text(options, "stringValue"), filePathOf(charMap.c_str()),
                           cell("itemWidth"), cell("itemHeight"), text(options, "startCharMap"));
    }
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setLabelBMFontJsonProps(Widget* widget,
                                                         const rapidjson::Value& options)
{
    auto* label = dynamic_cast<kite::ui::TextBMFont*>(widget);
    if (!label)
        return;
    setCommonJsonProps(widget, options);
    // The font is likewise named by path, whatever the merged texture flag says, and is set before
    // the text that uses it.
    label->setFntFile(filePathOf(text(options, "fileName").c_str()));
    label->setString(text(options, "text"));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setLoadingBarJsonProps(Widget* widget,
                                                        const rapidjson::Value& options)
{
    auto* bar = dynamic_cast<kite::ui::LoadingBar*>(widget);
    if (!bar)
        return;
    setCommonJsonProps(widget, options);
    const Image texture = image(options, "texture");
    bar->loadTexture(texture.name, source(texture.resourceType));
    // The number in the file is taken as the enum's value.
    bar->setDirection(
        static_cast<kite::ui::LoadingBar::Direction>(json().getIntValue(options, "direction")));
    bar->setPercent(float(json().getIntValue(options, "percent")));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setSliderJsonProps(Widget* widget, const rapidjson::Value& options)
{
    auto* slider = dynamic_cast<kite::ui::Slider*>(widget);
    if (!slider)
        return;
    setCommonJsonProps(widget, options);
    const bool scale9 = json().getBooleanValue(options, "barTextureScale9Enable");
    slider->setScale9Enabled(scale9);
    // Without a bar name the slider keeps the bar it was created with, and the length below is not
    // applied either.
    if (has(options, "barFileName"))
    {
        const Image bar = image(options, "barFileName");
        slider->loadBarTexture(bar.name, source(bar.resourceType));
        // The length replaces only the width. The height is read back after the bar is loaded: a
        // length of 290 on a slider 14 high gives 290 by 14.
        if (scale9)
            slider->setContentSize(kite::Size(json().getFloatValue(options, "length"),
                                              slider->getContentSize().height));
    }
    const Image ball = image(options, "ballNormal");
    // The ball's images are loaded without a key test, so a name left out is passed on as an empty
    // text. The progress bar below is handled the same way.
    slider->loadSlidBallTextures(ball.name, image(options, "ballPressed").name,
                                 image(options, "ballDisabled").name, source(ball.resourceType));
    slider->setPercent(json().getIntValue(options, "percent"));
    const Image progress = image(options, "progressBarFileName");
    slider->loadProgressBarTexture(progress.name, source(progress.resourceType));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setTextFieldJsonProps(Widget* widget,
                                                       const rapidjson::Value& options)
{
    auto* field = dynamic_cast<kite::ui::TextField*>(widget);
    if (!field)
        return;
    setCommonJsonProps(widget, options);
    // A missing placeholder leaves the field's own one, whereas the text below is always set.
    if (has(options, "placeHolder"))
        field->setPlaceHolder(text(options, "placeHolder"));
    field->setString(text(options, "text"));
    if (has(options, "fontSize"))
        field->setFontSize(json().getIntValue(options, "fontSize"));
    if (has(options, "fontName"))
        field->setFontName(text(options, "fontName"));
    if (has(options, "touchSizeWidth") && has(options, "touchSizeHeight"))
        field->setTouchSize(kite::Size(json().getFloatValue(options, "touchSizeWidth"),
                                       json().getFloatValue(options, "touchSizeHeight")));
    const bool maxLengthEnabled = json().getBooleanValue(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    // The limit is read only when it is switched on, so a maxLength stored beside a false
    // maxLengthEnable has no effect.
    if (maxLengthEnabled)
        field->setMaxLength(json().getIntValue(options, "maxLength"));
    const bool passwordEnabled = json().getBooleanValue(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    // The string behind c_str() is a temporary that lives until this call ends. The style text,
    // too, counts only with its flag on.
    if (passwordEnabled)
        field->setPasswordStyleText(text(options, "passwordStyleText").c_str());
    setColorJsonProps(widget, options);
}

// Also runs for scroll views, through setScrollViewJsonProps, so whatever is added here reaches
// "ScrollView" and "DragPanel" as well.
void WidgetPropertiesReader0250::setPanelJsonProps(Widget* widget, const rapidjson::Value& options)
{
    auto* panel = dynamic_cast<kite::ui::Layout*>(widget);
    if (!panel)
        return;
    setCommonJsonProps(widget, options);
    // A scroll view keeps its own clipping, whatever clipAble says.
    if (!dynamic_cast<kite::ui::ScrollView*>(panel))
        panel->setClippingEnabled(json().getBooleanValue(options, "clipAble"));
    const bool scale9 = json().getBooleanValue(options, "backGroundScale9Enable");
    panel->setBackGroundImageScale9Enabled(scale9);
    // Unlike color(), this asks for no default of 255, so a background component left out does not
    // turn white.
    auto component = [&](const char* key) {
        return CsbNodeReader::lowByte(json().getIntValue(options, key));
    };
    const kite::Color3B single(component("bgColorR"), component("bgColorG"), component("bgColorB"));
    const kite::Color3B start(component("bgStartColorR"), component("bgStartColorG"),
                              component("bgStartColorB"));
    const kite::Color3B end(component("bgEndColorR"), component("bgEndColorG"),
                            component("bgEndColorB"));
    panel->setBackGroundColorVector(kite::Vec2(json().getFloatValue(options, "vectorX"),
                                               json().getFloatValue(options, "vectorY")));
    const int opacity = json().getIntValue(options, "bgColorOpacity");
    panel->setBackGroundColorType(static_cast<kite::ui::Layout::BackGroundColorType>(
        json().getIntValue(options, "colorType")));
    // The two gradient colors and the single color are all set, whichever type was chosen above,
    // so the one that the type uses is always filled in.
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(single);
    panel->setBackGroundColorOpacity(CsbNodeReader::lowByte(opacity));
    const Image background = image(options, "backGroundImage");
    panel->setBackGroundImage(background.name, source(background.resourceType));
    // Applied after the image is set, and only with scale9 on.
    if (scale9)
        panel->setBackGroundImageCapInsets(capInsets(options));
    setColorJsonProps(widget, options);
}

void WidgetPropertiesReader0250::setScrollViewJsonProps(Widget* widget,
                                                        const rapidjson::Value& options)
{
    auto* view = dynamic_cast<kite::ui::ScrollView*>(widget);
    if (!view)
        return;
    // Takes the place of setCommonJsonProps, which the panel setter calls itself; the cast to
    // Layout inside it succeeds for a scroll view.
    setPanelJsonProps(widget, options);
    // The inner size follows the panel options because those set the outer size, from width and
    // height.
    view->setInnerContainerSize(kite::Size(json().getFloatValue(options, "innerWidth"),
                                           json().getFloatValue(options, "innerHeight")));
    view->setDirection(json().getIntValue(options, "direction"));
    view->setBounceEnabled(json().getBooleanValue(options, "bounceEnable"));
    // The panel setter has applied these already. A second pass gives the same result, since an
    // anchor axis left out keeps its current value.
    setColorJsonProps(widget, options);
}

} // namespace studio
