#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Ref.h"

#include <string>

namespace studio {

// A widget class a script defines: the object factory makes its widgets by calling the script's
// create function, and the GUI reader hands each widget's custom properties, as compact JSON
// text, to the script's set-properties function.
class CustomGUIReader : public kite::Ref
{
public:
    // Registers the class under its name (the factory keeps its first creator of a name; the GUI
    // reader takes the newest reader). The reader keeps its one reference for the rest of the
    // program. The handler ids are the reader's to release.
    static CustomGUIReader* create(const std::string& className, int createHandler,
                                   int setPropsHandler);

    ~CustomGUIReader() override;

    // A new widget from the create function; null when it gives no engine object.
    kite::Ref* createInstance();
    void setCustomProps(const std::string& classType, kite::Ref* widget,
                        const rapidjson::Value& customOptions);

private:
    CustomGUIReader() = default;

    std::string _className;
    int _createHandler = 0;
    int _setPropsHandler = 0;
};

} // namespace studio
