// Points spread over tests.
#pragma once

#include <vector>

namespace packages {

// total shared among count tests in whole points that sum to total exactly;
// the first tests get one point more each until the remainder is used up.
std::vector<int> SpreadPoints(int total, int count);

}  // namespace packages
