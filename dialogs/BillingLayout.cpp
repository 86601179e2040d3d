/*
 * Builds the fourteen label-and-box rows of the shared billing form, each placed in twips by its
 * field number.
 */
#include "BillingLayout.h"

namespace billing {

std::vector<FieldRow> Rows(const std::array<const char*, kFieldCount>& labels) {
    constexpr int kPitch = 360;
    std::vector<FieldRow> rows;
    rows.push_back({0, labels[0], 720, 955});
    for (int field = 1; field <= 3; ++field)
        rows.push_back({field, labels[field], 720 + field * kPitch, kWidth});
    for (int field = 4; field <= 10; ++field)
        rows.push_back({field, labels[field], kGroupTop + 300 + (field - 4) * kPitch, kWidth, 360});
    for (int field = 11; field <= 13; ++field)
        rows.push_back({field, labels[field], 5400 + (field - 11) * kPitch, kWidth});
    return rows;
}

} // namespace billing
