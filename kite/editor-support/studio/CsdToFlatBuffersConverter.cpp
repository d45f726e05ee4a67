#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"

namespace studio {

CsdToFlatBuffersConverter* CsdToFlatBuffersConverter::getInstance()
{
    static CsdToFlatBuffersConverter* instance = new CsdToFlatBuffersConverter();
    return instance;
}

int CsdToFlatBuffersConverter::getResourceType(const std::string& word) const
{
    if (word == "Normal" || word == "Default")
        return 0;
    if (word == "MarkedSubImage" && _simulatorMode)
        return 0;
    return 1;
}

} // namespace studio
