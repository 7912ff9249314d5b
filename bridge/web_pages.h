// The web pages the game opens: their addresses are build settings (never taken from saved state or
// the Java part), and each is checked before it reaches the platform's opener. Main thread only.
#pragma once

#include <string_view>

namespace bridge {

enum class WebPage {
  AppStorePage,
  MakerStorePage,
  PrivacyPolicy,
  TermsOfUse,
  Count,
};

// The build's address of page ("" for Count).
std::string_view webPageAddress(WebPage page);
// An address fit to open: "https://" followed by a host and printable ASCII only, no blanks.
bool isOpenableWebAddress(std::string_view address);
// Opens the page's address through engine::openUrl. An address that is not openable logs one line
// naming the page and opens nothing; returns whether the page was opened.
bool openWebPage(WebPage page);
// Checks address as openWebPage does and opens it; for the page openers and their tests.
bool openCheckedWebAddress(std::string_view pageName, std::string_view address);

}  // namespace bridge
