// The web pages' addresses and the check they pass before they are opened.
#include "bridge/web_pages.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/platform_ui.h"

#if !defined(PW_URL_APP_STORE) || !defined(PW_URL_MAKER_STORE) || !defined(PW_URL_PRIVACY_POLICY) || \
    !defined(PW_URL_TERMS_OF_USE)
#error "web page settings missing: PW_URL_APP_STORE, PW_URL_MAKER_STORE, PW_URL_PRIVACY_POLICY, PW_URL_TERMS_OF_USE"
#endif

namespace bridge {
namespace {

// The name is used only in log lines; the address is what gets checked and opened.
struct PageRow {
  std::string_view name;
  std::string_view address;
};

// Rows must stay in WebPage order, since rowOf uses the enum value as the index. A page added
// without a row still compiles, but its empty address fails the check.
constexpr std::array<PageRow, static_cast<std::size_t>(WebPage::Count)> kPages{{
    {"app store page", PW_URL_APP_STORE},
    {"maker store page", PW_URL_MAKER_STORE},
    {"privacy policy", PW_URL_PRIVACY_POLICY},
    {"terms of use", PW_URL_TERMS_OF_USE},
}};

constexpr std::string_view kScheme = "https://";

// The unsigned cast turns a negative value into a huge one, so a single comparison rejects it
// along with Count (4).
const PageRow* rowOf(WebPage page) {
  const auto index = static_cast<std::size_t>(page);
  return index < kPages.size() ? &kPages[index] : nullptr;
}

}  // namespace

std::string_view webPageAddress(WebPage page) {
  const PageRow* row = rowOf(page);
  return row != nullptr ? row->address : std::string_view{};
}

bool isOpenableWebAddress(std::string_view address) {
  if (!address.starts_with(kScheme)) return false;
  const std::string_view rest = address.substr(kScheme.size());
  if (rest.empty() || rest.front() == '/' || rest.front() == '.') return false;
  // A byte above 127 fails whether char is signed (negative, so below the blank) or unsigned
  // (above '~').
  for (const char c : rest) {
    // Printable ASCII without the blank: no spaces, controls or bytes of other encodings.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

bool openCheckedWebAddress(std::string_view pageName, std::string_view address) {
  if (!isOpenableWebAddress(address)) {
    engine::logWarning("bridge", std::string(pageName) + " has no https address; not opened");
    return false;
  }
  engine::openUrl(address);
  return true;
}

bool openWebPage(WebPage page) {
  const PageRow* row = rowOf(page);
  // Handled here because without a row there is no page name to log.
  if (row == nullptr) {
    engine::logWarning("bridge", "no such web page; nothing opened");
    return false;
  }
  return openCheckedWebAddress(row->name, row->address);
}

}  // namespace bridge
