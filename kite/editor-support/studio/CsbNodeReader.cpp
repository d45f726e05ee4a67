#include "kite/editor-support/studio/CsbNodeReader.h"

#include "kite/runtime/Utils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace studio {

void CsbNodeReader::forEachChild(const CsbLoader* loader, const stExpCsbNode* node,
                                 const ChildVisitor& visit)
{
    const stExpCsbNode* children = node->getChildArray(loader);
    for (int i = 0; i < node->getChildNum(); ++i)
        visit(children[i], children[i].getName(loader));
}

const stExpCsbNode* CsbNodeReader::findChild(const CsbLoader* loader, const stExpCsbNode* node,
                                             const char* key)
{
    const stExpCsbNode* children = node->getChildArray(loader);
    for (int i = 0; i < node->getChildNum(); ++i)
    {
        if (std::strcmp(children[i].getName(loader), key) == 0)
            return &children[i];
    }
    return nullptr;
}

bool CsbNodeReader::isKey(const char* key, const char* name)
{
    return std::strcmp(key, name) == 0;
}

const char* CsbNodeReader::presentValue(const CsbLoader* loader, const stExpCsbNode& node)
{
    const char* text = node.getValue(loader);
    return text && text[0] ? text : nullptr;
}

int CsbNodeReader::toInt(const char* text)
{
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float CsbNodeReader::toFloat(const char* text)
{
    return static_cast<float>(kite::utils::atof(text));
}

} // namespace studio
