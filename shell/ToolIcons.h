#pragma once

#include <QIcon>

// The faces of the main window's picture buttons, drawn here.
enum class ToolIcon { Edit, Add, Find, GoTo, Delete, AdjustStock, Export, Report, Help, Return };

QIcon DrawToolIcon(ToolIcon kind);
