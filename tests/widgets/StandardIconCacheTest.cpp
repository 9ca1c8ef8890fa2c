#include "widgets/ToolIcons.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// Pictures read ahead on a thread of their own are the base style's, whether they are asked
// for while the thread still reads them or afterwards, and each is kept once.
TEST(StandardIconCache, PicturesReadAheadAreTheBaseStylesWhenEverAskedFor)
{
    const QString basis = QApplication::style()->name();
    TStandardIconCache kopie(basis);
    std::unique_ptr<QStyle> schlicht(QStyleFactory::create(basis));
    ASSERT_TRUE(schlicht);
    const std::vector<QStyle::StandardPixmap> bilder = {
        QStyle::SP_FileIcon,       QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_DriveFDIcon,
        QStyle::SP_ArrowRight,     QStyle::SP_ArrowLeft,        QStyle::SP_MessageBoxWarning, QStyle::SP_ComputerIcon,
        QStyle::SP_MediaPlay,      QStyle::SP_DialogApplyButton, QStyle::SP_BrowserReload,   QStyle::SP_DriveNetIcon,
    };
    kopie.readAhead(bilder);
    // From the end, so some are asked for before the thread came to them and one while it reads.
    std::vector<qint64> schluessel(bilder.size());
    for (size_t i = bilder.size(); i-- > 0;) {
        const QIcon bild = kopie.standardIcon(bilder[i]);
        schluessel[i] = bild.cacheKey();
        EXPECT_EQ(bildVon(bild, 22), bildVon(schlicht->standardIcon(bilder[i]), 22)) << int(bilder[i]);
    }
    kopie.readAhead(bilder);
    kopie.readAhead({QStyle::SP_DirIcon});
    for (size_t i = 0; i < bilder.size(); ++i)
        EXPECT_EQ(kopie.standardIcon(bilder[i]).cacheKey(), schluessel[i]) << int(bilder[i]);
    EXPECT_EQ(bildVon(kopie.standardIcon(QStyle::SP_DirIcon), 16), bildVon(schlicht->standardIcon(QStyle::SP_DirIcon), 16));
}
