#pragma once
// Where a printout line is shown: the capture window's text area appends each run of text in
// its colour. The line model knows only this, so it stays free of widgets.

#include <QString>

#include <cstdint>

// A 32-bit colour value: red + 256 × green + 65536 × blue, as transcripts store it.
using TColor = int32_t;

constexpr TColor rgbColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor clBlack = rgbColor(0, 0, 0);
constexpr TColor clRed = rgbColor(255, 0, 0);

class IRichTextSink {
public:
    virtual ~IRichTextSink() = default;
    // Appends text (which may hold line feeds) at the end, in the colour given.
    virtual void appendText(const QString& text, TColor color) = 0;
};
