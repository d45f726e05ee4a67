/*
 * Keeps what the game reports about accounts, charges and item purchases in one record shared by
 * the whole process, and logs the reports as they arrive. Accounts are found by id and updated in
 * place, while charges and purchases are appended in call order. The list getters return
 * references into that same record, so a caller holding one also sees later reports. Recording
 * does not depend on the service having been started.
 */
#include "app/AnalyticsSDK.h"

#include "kite/runtime/Log.h"

namespace {

struct Recorded
{
    bool started = false;
    std::string channel;
    std::vector<AnalyticsSDK::Account> accounts;
    std::vector<AnalyticsSDK::ChargeRequest> chargeRequests;
    std::vector<std::string> chargeSuccesses;
    std::vector<AnalyticsSDK::ItemPurchase> itemPurchases;
};

Recorded s_recorded;

} // namespace

void AnalyticsSDK::startWithAppId(const std::string& appId, const std::string& channel)
{
    // An empty id leaves the service not started, yet the channel is stored all the same. Earlier
    // records stay until reset().
    s_recorded.started = !appId.empty();
    s_recorded.channel = channel;
}

bool AnalyticsSDK::isStarted()
{
    return s_recorded.started;
}

const std::string& AnalyticsSDK::getChannel()
{
    return s_recorded.channel;
}

void AnalyticsSDK::reset()
{
    // References to single accounts or events taken before this point are dead afterwards.
    s_recorded = Recorded();
}

AnalyticsSDK::Account& AnalyticsSDK::accountWithId(const std::string& accountId)
{
    for (Account& account : s_recorded.accounts)
        if (account.accountId == accountId)
            return account;
    kite::log("AnalyticsSDK: account \"%s\"", accountId.c_str());
    // Growing the vector can move its elements, so a returned reference holds only until another
    // new id is added. The setters below use theirs within one statement.
    s_recorded.accounts.push_back(Account{accountId, std::string(), 0});
    return s_recorded.accounts.back();
}

void AnalyticsSDK::setAccountName(const std::string& accountId, const std::string& name)
{
    accountWithId(accountId).accountName = name;
    kite::log("AnalyticsSDK: account \"%s\" named \"%s\"", accountId.c_str(), name.c_str());
}

void AnalyticsSDK::setLevel(const std::string& accountId, int level)
{
    accountWithId(accountId).level = level;
    kite::log("AnalyticsSDK: account \"%s\" at level %d", accountId.c_str(), level);
}

void AnalyticsSDK::onChargeRequest(const ChargeRequest& request)
{
    s_recorded.chargeRequests.push_back(request);
    // Seventeen significant digits tell any two doubles apart: 0.1 is logged as
    // 0.10000000000000001.
    kite::log("AnalyticsSDK: charge request \"%s\" for \"%s\": %.17g %s, %.17g virtual, by \"%s\"",
              request.orderId.c_str(), request.productId.c_str(), request.currencyAmount,
              request.currencyType.c_str(), request.virtualCurrencyAmount,
              request.paymentType.c_str());
}

void AnalyticsSDK::onChargeSuccess(const std::string& orderId)
{
    // The order id is not matched against the charge requests, and a repeated id is recorded
    // again.
    s_recorded.chargeSuccesses.push_back(orderId);
    kite::log("AnalyticsSDK: charge success \"%s\"", orderId.c_str());
}

void AnalyticsSDK::onItemPurchase(const ItemPurchase& purchase)
{
    s_recorded.itemPurchases.push_back(purchase);
    kite::log("AnalyticsSDK: item \"%s\" x%d at %.17g virtual", purchase.item.c_str(),
              purchase.number, purchase.priceInVirtualCurrency);
}

const std::vector<AnalyticsSDK::Account>& AnalyticsSDK::accounts()
{
    return s_recorded.accounts;
}

const std::vector<AnalyticsSDK::ChargeRequest>& AnalyticsSDK::chargeRequests()
{
    return s_recorded.chargeRequests;
}

const std::vector<std::string>& AnalyticsSDK::chargeSuccesses()
{
    return s_recorded.chargeSuccesses;
}

const std::vector<AnalyticsSDK::ItemPurchase>& AnalyticsSDK::itemPurchases()
{
    return s_recorded.itemPurchases;
}
