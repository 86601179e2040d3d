#pragma once

// The helpers a form uses, gathered: include this one header and look here first.
//
// Widget-only, from the widget layer (ui/), knowing no inventory rule:
// - FormToolkit.h (korv::form): places widgets, captions and the button control at twips
//   rectangles; LockedBox, GreyBox and MakeGrey for boxes the user cannot change, GreyColour for
//   anything else shown in that grey; CalendarButton, the "..." button beside a date box;
//   OkCancelPair.
// - PictureButtons.h: PictureButton, the small picture buttons (modify, add, find, help...), with
//   their drawn faces (ToolIcon) and their sizes (picture::).
//
// Knowing the inventory's formats and tables, from the shell (shell/):
// - basZentra.h: the input rules of a box (HighlightField, FilterKey, FormatOnExit, KeyAllowed,
//   KeyRuleOf, SetMaxLengthKeepingSelection), PickDate for the calendar, ShowHelp, ShowProgress.
// - RecordChoice.h (choice::): finds a record with the search dialog, adds or modifies one with
//   its table's record dialog, and builds the modify/add/find buttons beside an id box.
#include "FormToolkit.h"
#include "PictureButtons.h"
#include "RecordChoice.h"
#include "basZentra.h"
