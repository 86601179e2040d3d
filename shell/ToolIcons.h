#pragma once

#include <QIcon>

// The faces of the main window's picture buttons, drawn here.
enum class ToolIcon { Edit, Add, Find, GoTo, Delete, AdjustStock, Export, Report, Help, Return };

QIcon DrawToolIcon(ToolIcon kind);

class QToolButton;
class QWidget;

// A picture button at a twips place, named, with its tool tip as its accessible name.
QToolButton* ToolIconButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                            int left, int top, int width, int height);
