#pragma once

namespace game {

// The compliance SDK's result codes that the game tells apart.
namespace TapTapComplianceCode {
constexpr int LoginSuccess = 500;
constexpr int Exited = 1000;
constexpr int SwitchAccount = 1001;
constexpr int PeriodRestrict = 1030;
constexpr int DurationLimit = 1050;
constexpr int AgeLimit = 1100;
constexpr int InvalidClientOrNetworkError = 1200;
constexpr int RealNameStop = 9002;
}  // namespace TapTapComplianceCode

}  // namespace game
