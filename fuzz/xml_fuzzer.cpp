// Reads XML from memory twice: as events through the SAX parser, and as a saved-settings file.
#include "kite/platform/SAXDelegator.h"
#include "kite/platform/SAXParser.h"
#include "kite/platform/UserDefaultStore.h"

#include <cstring>

namespace {

// Touches every byte handed over, so a bad length or pointer shows under the sanitizers.
class CheckingDelegator : public kite::SAXDelegator
{
public:
    void startElement(void*, const char* name, const char** attributes) override
    {
        _sum += strlen(name);
        for (const char** attribute = attributes; *attribute; ++attribute)
            _sum += strlen(*attribute);
    }
    void endElement(void*, const char* name) override { _sum += strlen(name); }
    void textHandler(void*, const char* text, int length) override
    {
        for (int i = 0; i < length; ++i)
            _sum += static_cast<unsigned char>(text[i]);
    }

private:
    size_t _sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    CheckingDelegator delegator;
    kite::SAXParser parser;
    parser.setDelegator(&delegator);
    parser.parse(text, size);

    std::map<std::string, kite::UserDefaultStore::Value> values;
    kite::UserDefaultStore::parse(text, size, values);
    return 0;
}
