#pragma once

#include "kite/editor-support/studio/WidgetPropertiesReader.h"

namespace studio {

// Reads JSON UI files of the early editor (no "version", or one of 0.2.4.9 and below): a fixed
// list of widget classes, each with its own setter, and children attached where they were
// written. Lives for one file. A node of another class gives no widget, and its children are not
// read. Texts that such a file may leave out or null read as the empty text.
class WidgetPropertiesReader0250 : public WidgetPropertiesReader
{
public:
    WidgetPropertiesReader0250() = default;

    virtual void setCommonJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    // Opacity, colour, anchor point and flips.
    virtual void setColorJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setButtonJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setCheckBoxJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setImageViewJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setLabelJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    // Cell sizes are in design pixels: they are divided by the content scale factor.
    virtual void setLabelAtlasJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setLabelBMFontJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setLoadingBarJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setSliderJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setTextFieldJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    // A scroll view keeps its clipping whatever "clipAble" says.
    virtual void setPanelJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);
    virtual void setScrollViewJsonProps(kite::ui::Widget* widget, const rapidjson::Value& options);

protected:
    kite::ui::Widget* readJsonWidgetTree(const rapidjson::Value& node, int depth) override;

private:
    // An image name of the options: a sprite-frame name as written when the widget's textures are
    // merged, else a file under the UI file's folder; absent or empty gives the empty text.
    struct Image
    {
        std::string name;
        int resourceType;
    };
    Image image(const rapidjson::Value& options, const char* key) const;
    std::string filePathOf(const char* name) const;
};

} // namespace studio
