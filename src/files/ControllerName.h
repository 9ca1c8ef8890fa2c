#pragma once
// A name that arrives from a controller is outside input: before it becomes a window caption
// or the proposed name of a data file it is made harmless here.

#include <QString>

// Drops NUL, every other control character and invisible formatting characters, turns path separators into '_' and shortens
// every run of dots to one, so no ".." remains. A name left with only dots and blanks
// becomes empty: it would name the folder itself.
QString CleanControllerName(const QString& name);
