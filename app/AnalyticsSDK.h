#pragma once

#include <string>
#include <vector>

// The analytics service the game reports to. This machine has none: the layer records the
// accounts and events it is given, for tests, and logs each one a script reports. Starting it, on
// every launch, is quiet: the log only hears what a game does.
class AnalyticsSDK
{
public:
    struct Account
    {
        std::string accountId;
        std::string accountName;
        int level = 0;
    };

    struct ChargeRequest
    {
        std::string orderId;
        std::string productId;
        double currencyAmount = 0;
        std::string currencyType;
        double virtualCurrencyAmount = 0;
        std::string paymentType;
    };

    struct ItemPurchase
    {
        std::string item;
        int number = 0;
        double priceInVirtualCurrency = 0;
    };

    static void startWithAppId(const std::string& appId, const std::string& channel);
    static bool isStarted();
    static const std::string& getChannel();
    // Back to not started, with nothing recorded (for a new launch in the same process).
    static void reset();

    // The account of the id, made on first use.
    static Account& accountWithId(const std::string& accountId);
    static void setAccountName(const std::string& accountId, const std::string& name);
    static void setLevel(const std::string& accountId, int level);
    static void onChargeRequest(const ChargeRequest& request);
    static void onChargeSuccess(const std::string& orderId);
    static void onItemPurchase(const ItemPurchase& purchase);

    static const std::vector<Account>& accounts();
    static const std::vector<ChargeRequest>& chargeRequests();
    static const std::vector<std::string>& chargeSuccesses();
    static const std::vector<ItemPurchase>& itemPurchases();
};
