#pragma once
// A name that arrives from a controller is outside input: before it becomes a window caption
// or the proposed name of a data file it is made harmless here.

#include <QString>

// Drops NUL, every other control character and invisible formatting characters, turns path separators into '_' and shortens
// every run of dots to one, so no ".." remains. A name left with only dots and blanks
// becomes empty: it would name the folder itself.
QString CleanControllerName(const QString& name);

// The program name the controller sent with its data set: 8 characters, or all 32 for the
// 48 family, made harmless as above.
QString GelesenerSteuerungsname();

// The file name save-as proposes for a data set read from a controller: its name without
// trailing blanks. A name the file dialogs would hide (one that begins with a dot) or none at
// all gives way to the word the tree calls the controller by, so the user sees the file.
QString VorgeschlagenerDateiname(const QString& steuerungsname);
