// Sums of saved integers that stop at the int's bounds: a tampered or very long-kept value must
// never wrap (coins turning negative) nor overflow (undefined behaviour).
#pragma once

#include <algorithm>
#include <climits>

namespace br {

constexpr int saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

constexpr int add_saturating(int a, int b) {
    return saturate(static_cast<long long>(a) + b);
}

constexpr int sub_saturating(int a, int b) {
    return saturate(static_cast<long long>(a) - b);
}

constexpr int mul_saturating(int a, int b) {
    return saturate(static_cast<long long>(a) * b);
}

}  // namespace br
