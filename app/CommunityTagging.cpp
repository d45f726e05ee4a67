/*
 * Turns each tagging event into one line of text and hands it to CommunitySDK, which records it
 * and supplies the result. The public methods differ only in the name and values they pass to the
 * local template, so the text format is decided in one place.
 */
#include "app/CommunityTagging.h"

#include "app/CommunitySDK.h"

#include <sstream>

namespace {

// "name(a, b, ...)", each value as text: the record a test reads back.
template <class... Values>
bool tag(const char* name, const Values&... values)
{
    std::ostringstream call;
    // 17 significant digits are enough to tell any two doubles apart, so 0.1 is recorded as
    // 0.10000000000000001 and 6.0 as 6.
    call.precision(17);
    call << name << "(";
    // Empty before the first value and ", " from then on, as the fold runs left to right:
    // onStagePass with 3 and 500 gives "onStagePass(3, 500)".
    const char* separator = "";
    ((call << separator << values, separator = ", "), ...);
    call << ")";
    return CommunitySDK::tag(call.str());
}

} // namespace

bool CommunityTagging::setValue(const std::string& name, const std::string& value)
{
    return tag("setValue", name, value);
}

bool CommunityTagging::setNumericalValue(const std::string& name, long value)
{
    return tag("setNumericalValue", name, value);
}

bool CommunityTagging::setUserProfile(const std::string& name, int first, int second)
{
    return tag("setUserProfile", name, first, second);
}

bool CommunityTagging::onStageStart(int stage)
{
    return tag("onStageStart", stage);
}

bool CommunityTagging::onStagePass(int stage, long value)
{
    return tag("onStagePass", stage, value);
}

bool CommunityTagging::onStageFailed(int stage, long value)
{
    return tag("onStageFailed", stage, value);
}

bool CommunityTagging::onLevelUp(int level, long value)
{
    return tag("onLevelUp", level, value);
}

bool CommunityTagging::onChargeRequest(const std::string& orderId, const std::string& productId,
                                       double amount, const std::string& currency,
                                       long virtualAmount, const std::string& paymentType)
{
    return tag("onChargeRequest", orderId, productId, amount, currency, virtualAmount, paymentType);
}

bool CommunityTagging::onChargeSuccess(const std::string& orderId)
{
    return tag("onChargeSuccess", orderId);
}
