#pragma once

#include <QIcon>
#include <functional>

class QPainter;

// A square picture-button face of size pixels, drawn on a clear ground, smoothed.
QIcon DrawnIcon(int size, const std::function<void(QPainter&)>& draw);
