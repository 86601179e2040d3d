#pragma once

struct sqlite3;

namespace db {

// LIKE that ignores letter case for every letter, not only A to Z ("é" matches "É"); the money
// rule the sums read amounts by:
//   money_units(amount): a stored amount in ten-thousandths as the program reads it;
// and the rules that copies from another inventory file read its values by:
//   held_value_refusal(value, type): why a column of that TextType (its number) refuses the
//     value (HeldValueRefusal), or NULL when it takes it;
//   date_as_stored(value): a text DateFromStorage reads, written as DateToStorage writes it;
//     any other value as it is.
void RegisterSqlFunctions(sqlite3* db);

// The matching rule behind it: "%" any run of characters, "_" one character, escape (when
// not 0) makes the next pattern character plain. Letter case is ignored.
bool LikeMatches(const char* pattern, const char* text, char32_t escape);

} // namespace db
