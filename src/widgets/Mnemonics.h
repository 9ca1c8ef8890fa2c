#pragma once
// Underlined letters for the captions of a menu bar and of every menu below it, so that each
// menu opens with Alt and its letter and each entry is chosen with its letter: distinct in
// each menu, the first letter of a word where it is still free, else the next free letter or
// digit of the caption. A caption that has one already keeps it; one whose characters are all
// taken stays without.

class QMenuBar;

void giveMnemonics(QMenuBar* bar);
