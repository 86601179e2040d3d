#pragma once

struct sqlite3;

namespace db {

// LIKE that ignores letter case for every letter, not only A to Z ("é" matches "É"), and
// money_units(amount), a stored amount in ten-thousandths as the program reads it.
void RegisterSqlFunctions(sqlite3* db);

// The matching rule behind it: "%" any run of characters, "_" one character, escape (when
// not 0) makes the next pattern character plain. Letter case is ignored.
bool LikeMatches(const char* pattern, const char* text, char32_t escape);

} // namespace db
