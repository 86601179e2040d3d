#pragma once

#include <QString>

#include <functional>

// A file the set-up makes appears whole under its name or not at all: it is made under a hidden
// name of its maker's, ".<name>.new-<process id>", which then takes the name in one step. What a
// killed maker left under such a name (with the engine's files beside it) goes when the next
// maker of that file begins, once its process has ended.

// The hidden name this process makes the file at path under.
QString FreshNameFor(const QString& path);

// Removes the hidden files of path, and the engine's files beside them, whose makers have ended.
void RemoveAbandonedFreshFiles(const QString& path);

enum class Publishing {
    KeepingAFile, // a file at the name stays, unless it is empty (what a killed maker once left)
    Replacing     // the made file takes the place of the one at the name
};

// Makes the file at path with make, which fills the hidden name it is given (false: the file
// need not be made after all), then gives it the name. What the engine left beside a name with
// no file of its own (or an empty one) goes first, where no program holds it. Throws db::Error
// (make's, or why the name cannot be given), leaving nothing it made; false where nothing was
// published.
bool MakeWhole(const QString& path, const std::function<bool(const QString& fresh)>& make,
               Publishing publishing);

// True for an empty regular file at path, all that a maker killed at its first step left.
bool IsEmptyFile(const QString& path);
