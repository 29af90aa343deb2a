#include "packages/points.h"

namespace packages {

std::vector<int> SpreadPoints(int total, int count) {
    std::vector<int> points;
    if (count <= 0) return points;
    for (int k = 0; k < count; ++k) points.push_back(total / count + (k < total % count ? 1 : 0));
    return points;
}

}  // namespace packages
