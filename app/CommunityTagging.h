#pragma once

#include <string>

// Events for the community service's statistics, for scripts (class "CommunityTagging"). Each
// call is recorded and answers true while the service is started.
class CommunityTagging
{
public:
    static bool setValue(const std::string& name, const std::string& value);
    static bool setNumericalValue(const std::string& name, long value);
    static bool setUserProfile(const std::string& name, int first, int second);
    static bool onStageStart(int stage);
    static bool onStagePass(int stage, long value);
    static bool onStageFailed(int stage, long value);
    static bool onLevelUp(int level, long value);
    static bool onChargeRequest(const std::string& orderId, const std::string& productId,
                                double amount, const std::string& currency, long virtualAmount,
                                const std::string& paymentType);
    static bool onChargeSuccess(const std::string& orderId);
};
