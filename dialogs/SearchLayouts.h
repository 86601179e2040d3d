#pragma once

#include <QString>
#include <optional>
#include <vector>

// How the search lays out the rows of one table: which rows choose from a list of another
// table, which are Yes/No boxes, which dates have a calendar button, which fields get no row,
// and the measures of the two searches whose window has a fixed height.
struct SearchLayout {
    struct List {
        int row;
        int sourceTable;         // a table number, or -1 for the table named below
        const char* namedSource; // a table outside the catalogue
    };
    struct Measures { // twips
        int borderHeight;
        int resultLabelTop;
        int gridTop;
        int buttonsTop;
        int windowHeight;
    };

    const char* name; // the layout's name: SetupProducts, SetupPlain...
    int table;        // -1 for SetupPlain
    std::vector<List> lists;
    std::vector<int> yesNoRows;
    std::vector<int> calendarRows;
    int dateTimeRow = -1; // the wide date row that shows a time
    std::vector<int> rowsNotShown;
    std::optional<Measures> fixed;
};

// The layout of a table number; SetupPlain for the tables without one of their own.
const SearchLayout& LayoutFor(int table);

// The source table of a lookup list.
QString ListSourceName(const SearchLayout::List& list);
