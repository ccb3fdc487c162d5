#pragma once
// The sample designs of the program folder's DATA folder, by what each shows.

namespace trev::test {

inline constexpr const char* kSingle = "single layer 3.5MHz.dat";         // 1 face plate, impulse
inline constexpr const char* kTwoLayers = "two matching layers 5MHz.dat";  // 2 face, 1 back, tone burst
inline constexpr const char* kBilaminar = "bilaminar parallel 2MHz.dat";   // two piezoelectric layers
inline constexpr const char* kNetwork = "matching network 3.5MHz.dat";
inline constexpr const char* kBroadband = "broadband 16000 points 3.5MHz.dat";

}  // namespace trev::test
