#pragma once

// Registers the search dialog frmSearch, which every Find of the program opens.
void RegisterSearchDialog();
