/*
 * Checks which HTTPS servers the client accepts with and without a pinned certificate, and that a
 * redirect cannot lead from HTTPS to HTTP. The setup copies the certificates into a temporary
 * folder and adds it to the shared search paths, so that a pinned name can be found there; the
 * teardown puts the earlier paths back.
 */
#include "tests/network/HttpClientFixture.h"

#include "kite/platform/FileUtils.h"

#include <fstream>
#include <sys/stat.h>

namespace kite {
namespace {

using Type = network::HttpRequest::Type;

// The game folder holds "server.der" and "otherhost.der", the certificates of two self-signed
// servers, the second made out for another host name.
class HttpTrustTest : public test::HttpClientFixture
{
protected:
    void SetUp() override
    {
        test::HttpClientFixture::SetUp();
        gameFolder = test::temporaryPath("trusted-game");
        mkdir(gameFolder.c_str(), 0755);
        for (const char* name : {"server.der", "otherhost.der"})
        {
            std::ifstream der(test::LocalServer::certificates() + "/" + name, std::ios::binary);
            std::ofstream(gameFolder + "/" + name, std::ios::binary) << der.rdbuf();
        }
        // Saved before the folder is added; saved afterwards, the list would bring the folder back
        // at teardown and leave it to later tests.
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(gameFolder, true);
    }

    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        test::HttpClientFixture::TearDown();
    }

    std::string gameFolder;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(HttpTrustTest, ServersAreVerifiedAgainstThePinnedCertificateOrTheSystems)
{
    struct Case
    {
        const char* serverCertificate;
        const char* pinned;
        long code;
        const char* errorHolds;
    };
    // With no pin the self-signed server is refused, as the system does not vouch for it. A pin
    // must match both certificate and host name, and a pin whose file is missing fails the request
    // and does not fall back to the system's certificates.
    const std::vector<Case> cases = {
        {"server", "", -1, ""},
        // The name's extension is replaced by ".der".
        {"server", "server.cer", 200, ""},
        {"otherhost", "otherhost.cer", -1, ""},
        {"issued", "server.cer", -1, ""},
        {"server", "missing.cer", -1, "missing.der"},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(std::string(tested.serverCertificate) + " pinned to " + tested.pinned);
        test::LocalServer& secure = test::LocalServer::shared(tested.serverCertificate);
        client()->setTrustedCertificate(tested.pinned);
        const test::HttpOutcome outcome = get(secure.secureUrl("/status/200?body=safe"));
        EXPECT_EQ(outcome.code, tested.code);
        EXPECT_EQ(outcome.succeed, tested.code == 200);
        if (tested.code == 200)
            EXPECT_EQ(outcome.body, "safe");
        // An empty text is found at position 0 of any string, so cases that leave it empty accept
        // whatever error there is.
        EXPECT_NE(outcome.error.find(tested.errorHolds), std::string::npos) << outcome.error;
    }
}

TEST_F(HttpTrustTest, RedirectsNeverLeaveHttpsForHttp)
{
    client()->setTrustedCertificate("server.cer");
    const test::HttpOutcome down =
        get(server.secureUrl("/redirect?to=" + server.url("/status/200")));
    EXPECT_EQ(down.code, -1);
    const test::HttpOutcome within = get(server.secureUrl("/redirect?to=/status/200%3Fbody%3Din"));
    EXPECT_EQ(within.code, 200);
    EXPECT_EQ(within.body, "in");
}

} // namespace
} // namespace kite
