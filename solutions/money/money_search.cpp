// Meet in the middle: the positions are split into a low half (the first
// eight) and a high half (the rest), so that code = low + 3^8 * high with
// low < 3^8. Comparing codes is then comparing high halves first and low
// halves second. For every high half, in increasing code order, the best low
// half is looked up by the sum it must supply: the fewest values, then the
// smallest low code. Keeping only a strictly better total while the high
// halves grow picks the smallest code among the fewest values.
#include "money_search.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int kLowPositions = 8;

struct HalfSelection {
    int64_t sum = 0;
    int count = 0;
    int32_t code = 0;
};

// Every selection of the given positions, in increasing code order: adding a
// position of weight 3^k puts digit d in front of all codes below 3^k.
std::vector<HalfSelection> AllSelections(std::span<const int32_t> values) {
    std::vector<HalfSelection> all{HalfSelection{}};
    int32_t weight = 1;
    for (const int32_t value : values) {
        const size_t size = all.size();
        for (int d = 1; d <= 2; ++d) {
            for (size_t i = 0; i < size; ++i) {
                all.push_back(
                    {all[i].sum + int64_t{d} * value, all[i].count + d, all[i].code + d * weight});
            }
        }
        weight *= 3;
    }
    return all;
}

// For every sum, the selection with the fewest values and then the smallest
// code, ordered by sum. The input is in increasing code order.
std::vector<HalfSelection> BestBySum(std::vector<HalfSelection> all) {
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.sum != b.sum ? a.sum < b.sum : a.count < b.count;
    });
    auto sameSum = [](const auto& a, const auto& b) { return a.sum == b.sum; };
    all.erase(std::unique(all.begin(), all.end(), sameSum), all.end());
    return all;
}

const HalfSelection* FindSum(const std::vector<HalfSelection>& bySum, int64_t sum) {
    auto it = std::lower_bound(bySum.begin(), bySum.end(), sum,
                               [](const auto& entry, int64_t s) { return entry.sum < s; });
    return it != bySum.end() && it->sum == sum ? &*it : nullptr;
}

class Best {
  public:
    void Offer(int count, int32_t code) {
        if (count < count_) {
            count_ = count;
            code_ = code;
        }
    }
    MoneySelection Result() const {
        return code_ == 0 ? MoneySelection{} : MoneySelection{count_, code_};
    }

  private:
    int count_ = std::numeric_limits<int>::max();
    int32_t code_ = 0;
};

}  // namespace

MoneySelection FindSelection(std::span<const int32_t> values, int64_t target) {
    const auto lowCount = std::min<size_t>(values.size(), kLowPositions);
    const auto low = AllSelections(values.first(lowCount));
    const auto high = AllSelections(values.subspan(lowCount));
    const auto lowBySum = BestBySum(low);
    const int32_t highWeight = static_cast<int32_t>(low.size());

    Best best;
    // The empty high half: the low half alone, the empty selection excluded.
    for (size_t i = 1; i < low.size(); ++i) {
        if (low[i].sum == target) best.Offer(low[i].count, low[i].code);
    }
    for (size_t i = 1; i < high.size(); ++i) {
        if (const auto* l = FindSum(lowBySum, target - high[i].sum)) {
            best.Offer(high[i].count + l->count, l->code + highWeight * high[i].code);
        }
    }
    return best.Result();
}

int UsesAt(int32_t code, int position) {
    for (int k = 0; k < position; ++k) code /= 3;
    return code % 3;
}
