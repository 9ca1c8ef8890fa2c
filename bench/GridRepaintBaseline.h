#pragma once
// A grid's full repaint against a plain QPainter loop that fills, lines and writes the same
// visible cells into an image of the viewport's size, both timed in the same run. Sets the
// counters ms_per_repaint and ratio (grid over plain loop).

#include "widgets/DrawGrid.h"

#include "BenchClock.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

struct PlainCellTexts {
    QString heading;
    QString cell;
    // Whether the cell is painted as a heading.
    std::function<bool(int col, int row)> isHeading;
    // The text's left edge in the cell; -1 centres it.
    int textX = -1;
};

inline void measureGridRepaint(benchmark::State& state, TDrawGrid* grid, const PlainCellTexts& texts)
{
    QWidget* viewport = grid->viewport();
    QImage bild(viewport->size(), QImage::Format_RGB32);
    struct Zelle {
        QRect rect;
        QColor farbe;
        QString text;
    };
    std::vector<Zelle> zellen;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->colCount(); ++c) {
            const QRect rect = grid->cellRect(c, r);
            if (rect.isEmpty() || !rect.intersects(viewport->rect()))
                continue;
            const bool kopf = texts.isHeading(c, r);
            zellen.push_back({rect, kopf ? QColor(Qt::lightGray) : QColor(Qt::white), kopf ? texts.heading : texts.cell});
        }
    }
    const QFont font = grid->font();

    double gridTime = 0, plainTime = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        viewport->render(&bild);
        gridTime += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        {
            QPainter p(&bild);
            p.setFont(font);
            for (const Zelle& z : zellen) {
                p.fillRect(z.rect, z.farbe);
                p.fillRect(QRect(z.rect.right() + 1, z.rect.top(), 1, z.rect.height() + 1), Qt::gray);
                p.fillRect(QRect(z.rect.left(), z.rect.bottom() + 1, z.rect.width() + 1, 1), Qt::gray);
                const int w = QFontMetrics(font).horizontalAdvance(z.text);
                const int x = texts.textX < 0 ? (z.rect.width() - w) / 2 : texts.textX;
                p.setPen(Qt::black);
                p.drawText(QRect(z.rect.left() + x, z.rect.top() + 1, w + 1, z.rect.height()), Qt::AlignLeft | Qt::AlignTop,
                           z.text);
            }
        }
        plainTime += threadCpuSeconds() - t;
    }
    state.counters["ms_per_repaint"] = 1000.0 * gridTime / double(state.iterations());
    state.counters["ratio"] = gridTime / plainTime;
}
