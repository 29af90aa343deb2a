// Decimal numbers as package descriptions write them: "1500", "2.5", "10.0".
#pragma once

#include <string_view>

namespace packages {

// text (blanks around it allowed, no sign, no exponent) times scale, rounded
// up, into value; exact tells whether nothing was rounded. False for any other
// text, and for values beyond 10^15.
bool ParseDecimal(std::string_view text, long long scale, long long& value, bool& exact);

}  // namespace packages
