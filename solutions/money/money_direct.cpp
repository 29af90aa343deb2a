/*
 * Tries the codes in increasing order and replaces the best only on a strictly smaller count, so
 * ties keep the smallest code.
 */
#include "money_direct.h"

#include <limits>

MoneySelection FindSelectionDirect(std::span<const int32_t> values, int64_t target) {
    int32_t codes = 1;
    for (size_t k = 0; k < values.size(); ++k) codes *= 3;

    int best = std::numeric_limits<int>::max();
    int32_t bestCode = 0;
    for (int32_t code = 1; code < codes; ++code) {
        int64_t sum = 0;
        int count = 0;
        // Code 5 is 12 in base 3: values[0] twice, values[1] once, count 3.
        for (int32_t rest = code, k = 0; rest > 0; rest /= 3, ++k) {
            const int digit = rest % 3;
            sum += int64_t{digit} * values[k];
            count += digit;
        }
        if (sum == target && count < best) {
            best = count;
            bestCode = code;
        }
    }
    return bestCode == 0 ? MoneySelection{} : MoneySelection{best, bestCode};
}
