// The web pages: which addresses pass the check, and that only a checked build address is opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/web_pages.h"
#include "bridge_fixture.h"
#include "engine/platform_ui.h"
#include "support/row_name.h"

namespace {

// One address and whether the check should let it be opened.
struct AddressCase {
  const char* name;
  const char* address;
  bool openable;
};

class WebAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OpensOnlyHttpsWithAHostAndNoBlanks) {
  EXPECT_EQ(bridge::isOpenableWebAddress(GetParam().address), GetParam().openable);
}

// The NonAscii row writes one letter as two UTF-8 bytes. The escape \xb6 ends before the "r"
// because that is no hex digit; a following letter from a to f would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    testing::Values(AddressCase{"Https", "https://parcelworks.example/privacy-policy", true},
                    AddressCase{"HostOnly", "https://a", true},
                    AddressCase{"StoreQuery", "https://play.google.com/store/apps/details?id=org.x", true},
                    AddressCase{"Empty", "", false},
                    AddressCase{"SchemeOnly", "https://", false},
                    AddressCase{"NoHost", "https:///path", false},
                    AddressCase{"Http", "http://parcelworks.example", false},
                    AddressCase{"UpperCaseScheme", "HTTPS://parcelworks.example", false},
                    AddressCase{"OtherScheme", "javascript:alert(1)", false},
                    AddressCase{"IntentScheme", "intent://x#Intent;end", false},
                    AddressCase{"Blank", "https://parcel works.example", false},
                    AddressCase{"LeadingBlank", " https://parcelworks.example", false},
                    AddressCase{"LineBreak", "https://parcelworks.example/\nx", false},
                    AddressCase{"NonAscii", "https://parcelw\xc3\xb6rks.example", false}),
    testing_support::rowName);

class WebPageTest : public BridgeTest {
 protected:
  // The record of opened addresses belongs to the engine, not to the fixture, so addresses from an
  // earlier test would otherwise be counted here.
  void SetUp() override {
    BridgeTest::SetUp();
    engine::clearPlatformUiRecords();
  }
};

TEST_F(WebPageTest, EveryPageOfTheBuildOpensItsOwnAddress) {
  std::vector<std::string> expected;
  // The loop does not run up to WebPage::Count, so a page added to the enum has to be added to
  // this list by hand.
  for (auto page : {bridge::WebPage::AppStorePage, bridge::WebPage::MakerStorePage, bridge::WebPage::PrivacyPolicy,
                    bridge::WebPage::TermsOfUse}) {
    const std::string address(bridge::webPageAddress(page));
    EXPECT_TRUE(bridge::isOpenableWebAddress(address)) << address;
    EXPECT_TRUE(bridge::openWebPage(page));
    expected.push_back(address);
  }
  // The order is compared here too, so this has to come before the sort below, which loses it.
  EXPECT_EQ(engine::recordedUrls(), expected);
  // Four different pages.
  std::sort(expected.begin(), expected.end());
  // std::unique finds only neighbouring duplicates, which is why the list is sorted first. It
  // returns the end when it has removed nothing.
  EXPECT_EQ(std::unique(expected.begin(), expected.end()), expected.end());
}

TEST_F(WebPageTest, ABadAddressIsLoggedAndNotOpened) {
  // The first argument is the name used in the log line; the address itself is not logged. Count
  // is no page, so it is refused with a message of its own.
  EXPECT_FALSE(bridge::openCheckedWebAddress("privacy policy", ""));
  EXPECT_FALSE(bridge::openCheckedWebAddress("terms of use", "http://parcelworks.example"));
  EXPECT_FALSE(bridge::openWebPage(bridge::WebPage::Count));
  EXPECT_TRUE(engine::recordedUrls().empty());
  EXPECT_EQ(logLines(), (std::vector<std::string>{"bridge: privacy policy has no https address; not opened",
                                             "bridge: terms of use has no https address; not opened",
                                             "bridge: no such web page; nothing opened"}));
}

}  // namespace
