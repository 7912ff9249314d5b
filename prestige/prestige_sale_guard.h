// One sale at a time across the approval popup, the diamond offer and the sold-out screen: the first
// road that commits claims the sale, and every later road is refused until the reset has replaced the
// scene it was claimed on. Main thread only.
#pragma once

namespace prestige {

// True while a sale claimed on the running scene has not been replaced by its reset, or while the save
// records a sale under way.
bool isPrestigeSalePending();
// Claims the sale for the running scene; false, with nothing claimed, when one is pending already.
bool ClaimPrestigeSale();

}  // namespace prestige
