// The test-only way into the offline earnings popup: the one friend WelcomeBack lets in.
#pragma once

#include "offers/welcome_back.h"

class WelcomeBackProbe {
 public:
  static double OfflineCoins(double awaySeconds, double pps) { return WelcomeBack::OfflineCoins(awaySeconds, pps); }
};
