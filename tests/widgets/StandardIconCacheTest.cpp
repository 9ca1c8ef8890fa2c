#include "widgets/ToolIcons.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage bildVon(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage(); }

struct Richtung {
    const char* name;
    Qt::LayoutDirection anwendung;
    Qt::LayoutDirection fenster;
};

} // namespace

// The kept pictures are the base style's own, the direction of the application and of the
// asking window included (the back arrow points the other way right to left), and a picture
// asked for again is the one read before.
TEST(StandardIconCache, GivesTheBaseStylesPicturesOnceReadPerDirection)
{
    const QString basis = QApplication::style()->name();
    TStandardIconCache kopie(basis);
    std::unique_ptr<QStyle> schlicht(QStyleFactory::create(basis));
    ASSERT_TRUE(schlicht);
    const Richtung richtungen[] = {{"links nach rechts", Qt::LeftToRight, Qt::LeftToRight},
                                   {"Anwendung rechts nach links", Qt::RightToLeft, Qt::RightToLeft},
                                   {"nur das Fenster rechts nach links", Qt::LeftToRight, Qt::RightToLeft}};
    const QStyle::StandardPixmap bilder[] = {QStyle::SP_ArrowBack, QStyle::SP_ArrowForward,
                                             QStyle::SP_FileDialogNewFolder, QStyle::SP_DirIcon,
                                             QStyle::SP_DialogOkButton};
    const Qt::LayoutDirection vorher = QGuiApplication::layoutDirection();
    for (const Richtung& r : richtungen) {
        QGuiApplication::setLayoutDirection(r.anwendung);
        QWidget fenster;
        fenster.setLayoutDirection(r.fenster);
        for (const QWidget* w : {static_cast<const QWidget*>(nullptr), static_cast<const QWidget*>(&fenster)}) {
            for (QStyle::StandardPixmap b : bilder) {
                const QIcon erst = kopie.standardIcon(b, nullptr, w);
                const QIcon wieder = kopie.standardIcon(b, nullptr, w);
                const QIcon soll = schlicht->standardIcon(b, nullptr, w);
                for (int groesse : {16, 32})
                    EXPECT_EQ(bildVon(erst, groesse), bildVon(soll, groesse)) << r.name << " " << int(b) << " " << groesse;
                EXPECT_EQ(erst.cacheKey(), wieder.cacheKey()) << r.name << " " << int(b);
            }
        }
    }
    QGuiApplication::setLayoutDirection(vorher);
    // The back arrow really turns, so a kept picture of the other direction would show.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rechtsNachLinks = bildVon(kopie.standardIcon(QStyle::SP_ArrowBack), 16);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_NE(bildVon(kopie.standardIcon(QStyle::SP_ArrowBack), 16), rechtsNachLinks);
    QGuiApplication::setLayoutDirection(vorher);
}
