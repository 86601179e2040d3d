#pragma once

#include "RecordFrame.h"

#include <array>

// Suppliers and customers share one form: the key, three rows of names, the "Billing Info"
// frame with address, city, state, postal code, country, phone and fax, then three rows more.
namespace billing {

constexpr int kWidth = 4035;
constexpr int kBoxLeft = 1920;
constexpr int kFieldCount = 14;

// The rows of the 14 boxes with the dialog's own labels, in field order.
std::vector<FieldRow> Rows(const std::array<const char*, kFieldCount>& labels);

// The frame's place: left, top, width, height in twips.
constexpr int kGroupLeft = 240;
constexpr int kGroupTop = 2220;
constexpr int kGroupWidth = 6735;
constexpr int kGroupHeight = 3015;

} // namespace billing
