#pragma once

#include "RegionalSettings.h"

// The two ways regions write a figure, as tests put them in place of the computer's own: a
// comma for the decimals and points grouping thousands ("1.234,50"), and the reverse.
inline const korv::RegionalSettings kCommaDecimalRegion{"€", "Germany", ",", "."};
inline const korv::RegionalSettings kPointDecimalRegion{"$", "USA", ".", ","};
