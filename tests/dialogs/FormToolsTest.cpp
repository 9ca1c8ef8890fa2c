/*
 * Checks helper functions for forms: key handlers that rewrite a key passed by reference, document
 * opening, memo selection, tool button switching, re-entering a control and drawing a crossed
 * hatch. Some helpers reach outside through global hooks, the document opener and the main window
 * services, so small scope objects install a replacement and undo that in their destructors.
 * Message boxes are scripted in advance, and the tests compare what was announced with what was
 * shown.
 */
#include "support/ScriptedMessageBoxes.h"

#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

using kvtest::ScriptedMessageBoxes;

namespace {

// Records what would be opened instead of handing it to the desktop.
struct RecordingOpener {
    // The lambda keeps this, so the recorder has to stay where it was built until its destructor
    // has put the former opener back. Returning true reports the document as shown; false would
    // lead to a message box.
    RecordingOpener()
    {
        previous = Documents::setOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    ~RecordingOpener() { Documents::setOpener(previous); }
    QList<QUrl> opened;
    Documents::Opener previous;
};

// A document beside the program for the length of a test.
struct DocumentBesideProgram {
    // Existence is what counts, so the file stays empty. WriteOnly truncates a file already at
    // this path and the destructor deletes it.
    explicit DocumentBesideProgram(const QString& path)
        : file(path)
    {
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
    }
    ~DocumentBesideProgram() { file.remove(); }
    QFile file;
};

class FakeMainWindow : public IMainWindowServices {
public:
    QWidget window;
    QWidget* mainWidget() override { return &window; }
    QString versionsnummerKomplett() const override { return {}; }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}
};

// Declare it after the services object: it is then destroyed first, and the global pointer is null
// before the object goes. It sets null and not the earlier pointer, so scopes do not nest.
struct ServicesScope {
    explicit ServicesScope(IMainWindowServices* s) { setMainWindowServices(s); }
    ~ServicesScope() { setMainWindowServices(nullptr); }
};

// Counts the focus-in events a widget gets.
class FocusCounter : public QObject {
public:
    int focusIns = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            ++focusIns;
        // False lets the event go on to the watched widget, so counting does not alter how the
        // focus moves.
        return false;
    }
};

} // namespace

// The key value left behind tells the outcome: 0 means swallowed, the old value means it is passed
// on. The rows run before the manual is created, so the F1 row also covers a missing document.
TEST(FormTools, KeyHandlers)
{
    RecordingOpener opener;
    const struct {
        const char* name;
        int key;
        int afterGrund, afterF1;
    } rows[] = {
        {"F10 is swallowed", Qt::Key_F10, 0, 0},
        {"F1 stays", Qt::Key_F1, Qt::Key_F1, Qt::Key_F1},
        {"F12 stays", Qt::Key_F12, Qt::Key_F12, Qt::Key_F12},
        {"Escape untouched", Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Escape},
        {"a letter untouched", Qt::Key_A, Qt::Key_A, Qt::Key_A},
    };
    for (const auto& r : rows) {
        int key = r.key;
        HelpGrund(key);
        EXPECT_EQ(key, r.afterGrund) << r.name;
        // HelpGrund may have set the key to 0, as for F10, so the second handler starts from the
        // row's value again.
        key = r.key;
        HelpF1(key);
        EXPECT_EQ(key, r.afterF1) << r.name;
    }
    EXPECT_TRUE(opener.opened.isEmpty()) << "no help document beside the program, nothing opens";

    const DocumentBesideProgram manual(QCoreApplication::applicationDirPath()
                                       + QString::fromUtf8("/Handbuch Korvalinde.pdf"));
    // One variable passes through both handlers. HelpGrund leaves F1 in it, so HelpF1 sees F1 too
    // and two openings are recorded.
    int key = Qt::Key_F1;
    HelpGrund(key);
    HelpF1(key);
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath())
                                                        .absoluteFilePath(QStringLiteral("Handbuch Korvalinde.pdf"))));
}

TEST(FormTools, F12GivesTheMainWindowTheFocus)
{
    int key = Qt::Key_F12;
    HelpGrund(key); // no main window yet: nothing happens
    EXPECT_EQ(key, Qt::Key_F12);

    FakeMainWindow main;
    ServicesScope scope(&main);
    // Another window is active first; otherwise the wait below could succeed without HelpGrund
    // having moved anything.
    QWidget editor;
    editor.show();
    QApplication::setActiveWindow(&editor);
    main.window.show();
    HelpGrund(key);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main.window));
    EXPECT_EQ(key, Qt::Key_F12);

    // A main window that cannot take the focus says so; the answer does not matter.
    main.window.setEnabled(false);
    ScriptedMessageBoxes boxes;
    boxes.expect(14420, 7);
    HelpGrund(key);
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, QString::fromUtf8("Bitte bestätigen"));
    EXPECT_EQ(boxes.shown()[0].flags, 20);
    EXPECT_EQ(key, Qt::Key_F12);
}

TEST(FormTools, DocumentsOpenOnlyWhenTheyExist)
{
    // The recorder accepts whatever it gets, so a false from open() comes from the check of the
    // path, and the empty list confirms that the opener was not reached.
    RecordingOpener opener;
    const QString dir = QDir::tempPath();
    EXPECT_FALSE(Documents::open(QString()));
    EXPECT_FALSE(Documents::open(dir)); // a folder is no document
    EXPECT_FALSE(Documents::open(dir + QStringLiteral("/kv-missing-document.pdf")));
    EXPECT_TRUE(opener.opened.isEmpty());

    EXPECT_TRUE(BeschreibungFile().endsWith(QStringLiteral("/Symbole.pdf")));
    const DocumentBesideProgram symbols(BeschreibungFile());
    Beschreibung();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened[0].isLocalFile());
    EXPECT_EQ(opener.opened[0].toLocalFile(), QFileInfo(BeschreibungFile()).absoluteFilePath());
}

// A document that exists but that nothing shows is said in words, whether the desktop refuses
// it or names no program for its type; before, F1 then passed in silence.
TEST(FormTools, ADocumentNothingShowsIsSaid)
{
    // The symbol description, as no key of another test opens it while it is there.
    const DocumentBesideProgram symbols(BeschreibungFile());
    // A desktop that names no program for any type, and notes what it was asked.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // A shell script named xdg-mime is found before the real tool, as its folder goes to the front
    // of PATH. It writes its arguments to gefragt and prints nothing, which reads as no program
    // registered.
    QFile script(bin.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/gefragt\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    const QString text = StringTools::substString(LoadStr(11699), QStringLiteral("{1}"),
                                                  QFileInfo(BeschreibungFile()).absoluteFilePath());
    struct Case {
        const char* name;
        Documents::Opener opener;
    };
    // The first case refuses inside the opener. The second installs an empty opener, which leaves
    // the program's own way of asking the desktop, and with it the script, in charge.
    const Case cases[] = {
        {"the desktop refuses the document", [](const QUrl&) { return false; }},
        {"the desktop names no program for it", {}},
    };
    for (const Case& c : cases) {
        const Documents::Opener previous = Documents::setOpener(c.opener);
        ScriptedMessageBoxes boxes;
        boxes.expectText(text, 1);
        Beschreibung();
        EXPECT_EQ(boxes.pending(), 0) << c.name;
        ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hinweis")) << c.name;
        Documents::setOpener(previous);
    }
    // The script creates this file, so opening it proves the call took place. echo adds a line
    // end, which trimmed() removes.
    QFile gefragt(bin.filePath(QStringLiteral("gefragt")));
    ASSERT_TRUE(gefragt.open(QIODevice::ReadOnly)) << "the desktop was asked for a program";
    EXPECT_EQ(gefragt.readAll().trimmed(), "query default application/pdf");
    qputenv("PATH", path);
}

TEST(FormTools, SelectAllMemosAndSpeedButtons)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new QPlainTextEdit(QStringLiteral("Kommentar"));
    auto* disabledMemo = new QPlainTextEdit(QStringLiteral("gesperrt"));
    disabledMemo->setEnabled(false);
    auto* hiddenMemo = new QPlainTextEdit(QStringLiteral("verborgen"));
    auto* rich = new QTextEdit(QStringLiteral("formatiert"));
    auto* nested = new QWidget;
    auto* nestedLayout = new QVBoxLayout(nested);
    auto* nestedMemo = new QPlainTextEdit(QStringLiteral("innen"));
    auto* speed = new QToolButton;
    auto* nestedSpeed = new QToolButton;
    auto* ordinary = new QPushButton(QStringLiteral("OK"));
    nestedLayout->addWidget(nestedMemo);
    nestedLayout->addWidget(nestedSpeed);
    for (QWidget* w : std::initializer_list<QWidget*>{memo, disabledMemo, hiddenMemo, rich, nested, speed, ordinary})
        layout->addWidget(w);
    // The window is not shown in this test, so isVisible() is false for the other memos as well;
    // what sets this one apart is the explicit hide().
    hiddenMemo->hide();
    // While the window is disabled every control reports itself disabled; the memo's own
    // state is what counts.
    window.setEnabled(false);

    SelectAllMemos(&window);
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("Kommentar"));
    EXPECT_EQ(nestedMemo->textCursor().selectedText(), QStringLiteral("innen"));
    EXPECT_FALSE(disabledMemo->textCursor().hasSelection());
    EXPECT_FALSE(hiddenMemo->textCursor().hasSelection());
    EXPECT_FALSE(rich->textCursor().hasSelection());

    window.setEnabled(true);
    // The helper also keeps the state in the property tag, 0 after disabling and 1 after enabling.
    // The QPushButton is passed over, so its tag stays invalid.
    SetSpeedButtonsEnable(&window, false);
    for (QToolButton* b : {speed, nestedSpeed}) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->property("tag").toInt(), 0);
    }
    EXPECT_TRUE(ordinary->isEnabled());
    EXPECT_FALSE(ordinary->property("tag").isValid());
    SetSpeedButtonsEnable(&window, true);
    EXPECT_TRUE(nestedSpeed->isEnabled());
    EXPECT_EQ(nestedSpeed->property("tag").toInt(), 1);
}

// SimTABST() merely queues its work: right after the call no focus event has arrived, and
// processEvents() then brings exactly one focus-in. The second control gives the focus another
// place to end up, which makes the return to the memo a real result.
TEST(FormTools, SimTABSTReentersTheControlAfterTheHandler)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new QPlainTextEdit(QStringLiteral("abc"));
    auto* other = new QLineEdit;
    layout->addWidget(memo);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), memo);

    // Installed after the first setFocus(), whose focus-in would otherwise count as well.
    FocusCounter counter;
    memo->installEventFilter(&counter);
    SimTABST();
    EXPECT_EQ(counter.focusIns, 0) << "nothing happens before the handler returns";
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(counter.focusIns, 1);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc")) << "the memo got no tab character";
}

TEST(FormTools, DiagCross)
{
    QImage image(80, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DiagCross(p, QRect(10, 10, 40, 20), Qt::black, 10);
    }
    const auto painted = [&](int x, int y) { return image.pixel(x, y) != QColor(Qt::white).rgb(); };
    const auto row = [&](int y) {
        std::set<int> xs;
        for (int x = 0; x < image.width(); ++x) {
            if (painted(x, y))
                xs.insert(x);
        }
        return xs;
    };
    // The rising lines start at 10, 20, 30 and 40 on the bottom row; their mirror images
    // about x = (10 + 50) / 2 start at 50, 40, 30 and 20. Nothing starts at 0: that line
    // enters the rectangle above its bottom row.
    EXPECT_EQ(row(29), (std::set<int>{10, 20, 30, 40, 50}));
    // Lines end one pixel short, on the top row.
    EXPECT_EQ(row(10), (std::set<int>{11, 19, 21, 29, 31, 39, 41, 49}));
    for (int y : {9, 30})
        EXPECT_TRUE(row(y).empty()) << y;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!painted(x, y))
                continue;
            // Column 50 lies one past the rectangle's last column 49 and is allowed, being the
            // mirror image of column 10.
            EXPECT_TRUE(x >= 10 && x <= 50) << x << "," << y;
            EXPECT_TRUE(painted(60 - x, y)) << "mirror of " << x << "," << y;
        }
    }

    // Fewer than one spacing across: no line at all.
    QImage narrow(20, 20, QImage::Format_RGB32);
    narrow.fill(Qt::white);
    {
        QPainter p(&narrow);
        DiagCross(p, QRect(2, 2, 9, 9), Qt::black, 10);
    }
    EXPECT_EQ(narrow, [] { QImage i(20, 20, QImage::Format_RGB32); i.fill(Qt::white); return i; }());
}
