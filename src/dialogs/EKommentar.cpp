/*
 * Keeps the comment text in a plain-text memo and offers it for editing, loading, storing and
 * printing. Showing the window takes a copy of the text in TextAlt; closing it either keeps the
 * edits or puts that copy back. Printing runs in a fixed order: GetSeiten counts lines and pages,
 * SetKopieen sets the copies, and Drucken then prints with those counts. The two path functions at
 * the end connect the memo with the comment file through FormKommentar.
 */
#include "EKommentar.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorKeys.h"
#include "FMessageBox.h"
#include "FormTools.h"
#include "common/InputChecks.h"
#include "MainWindowServices.h"
#include "printing/PrintTools.h"
#include "text/Texts.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TFormKommentar* FormKommentar = nullptr;

namespace {

constexpr int kClientWidth = 583;
constexpr int kClientHeight = 273;
constexpr int kPanelHeight = 32;

void refreshMainWindow(bool entryVisible)
{
    IMainWindowServices* services = mainWindowServices();
    if (!services)
        return;
    services->setKommentarEntryVisible(entryVisible);
    services->SetECStatus();
}

// The memo's text holds its line ends as LF; a line end at the very end starts no further
// line, as the comment file counts them.
QStringList splitMemoText(const QString& text)
{
    // Splitting an empty text would give one empty line, so it is answered here with none. "a\n"
    // splits into "a" and "", and the last is dropped below, leaving one line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

} // namespace

TFormKommentar::TFormKommentar(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormKommentar"));
    setWindowTitle(QStringLiteral("Programmkommentar"));
    setFixedSize(kClientWidth, kClientHeight);

    EditMemo = new QPlainTextEdit(this);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    EditMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditMemo->setGeometry(0, 0, kClientWidth, kClientHeight - kPanelHeight);
    // The filter sees a key before the memo does, so the help keys work while the memo has the
    // focus.
    EditMemo->installEventFilter(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);
    const auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 4, 75, 25);
        return b;
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 8);
    ButtonOk = button("ButtonOk", QStringLiteral("OK"), kClientWidth - 2 * 83);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), kClientWidth - 83);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });

    // Only the first instance registers itself, and the destructor clears the pointer only for
    // that one.
    if (!FormKommentar)
        FormKommentar = this;
}

TFormKommentar::~TFormKommentar()
{
    if (FormKommentar == this)
        FormKommentar = nullptr;
}

QString TFormKommentar::memoText() const
{
    // Built from the blocks rather than toPlainText, which turns non-breaking spaces into
    // blanks; a line separator inside a block ends a line as well.
    QString text;
    const QTextDocument* document = EditMemo->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            text += u'\n';
        text += block.text();
    }
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QStringList TFormKommentar::lines() const { return splitMemoText(memoText()); }

void TFormKommentar::setText(const QString& text)
{
    QString normalised = text;
    // CR LF must go first: replaced singly, its CR would become a second LF and double each line
    // end.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    EditMemo->setPlainText(normalised);
}

void TFormKommentar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as a restore after minimising. Going
    // on would retake TextAlt and make unfinished edits the state to return to.
    if (event->spontaneous())
        return;
    OkAb = false;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    centreOverMainWindow(this);
    refreshMainWindow(true);
    EditMemo->setFocus();
    // Taken through memoText, as EingabenOffen compares it, so an untouched memo is equal to it.
    TextAlt = memoText();
    EditMemo->moveCursor(QTextCursor::Start);
}

void TFormKommentar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (!Ende)
        refreshMainWindow(false);
    TextAlt.clear();
}

// A text whose last line has no line end gets one.
void TFormKommentar::takeEdits()
{
    // Adding the end leaves the result of lines() unchanged: "a" and "a\n" both count as one line.
    // An empty memo stays empty.
    const QString text = memoText();
    if (text.isEmpty() || text.endsWith(u'\n'))
        return;
    QTextCursor cursor(EditMemo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
}

// Needs TextAlt as showEvent took it, so it must run before hideEvent clears that copy.
void TFormKommentar::dropEdits() { EditMemo->setPlainText(TextAlt); }

void TFormKommentar::ButtonOkClick()
{
    takeEdits();
    // Set before close(), because closeEvent runs inside that call and reads the flag to skip the
    // question.
    OkAb = true;
    close();
}

void TFormKommentar::ButtonAbbruchClick()
{
    dropEdits();
    OkAb = true;
    close();
}

void TFormKommentar::ButtonClearClick()
{
    // Clearing is an edit like any other: TextAlt stays, so ButtonAbbruchClick still brings the
    // old text back.
    if (TMsgBox::ShowMessageBox(5200, 5201, MbYesNo | MbDefButton2) == MsgBoxAnswer::Ja)
        EditMemo->clear();
}

void TFormKommentar::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (OkAb) {
        // The flag holds for one close only; the next one by the close box asks again.
        OkAb = false;
        return;
    }
    // Closed by the close box: keep or drop the edits as the user says. The buttons' own
    // handlers would close again, which a closing window ignores, so only their edits run.
    switch (EingabenOffen() ? FrageUebernehmen() : Uebernahme::Nein) {
    case Uebernahme::Ja:
        takeEdits();
        break;
    // Also reached without a question when nothing changed; the memo then gets the same text
    // again.
    case Uebernahme::Nein:
        dropEdits();
        break;
    case Uebernahme::Bleiben:
        // Takes back the accept above, so the window stays open with its edits and TextAlt
        // untouched.
        event->ignore();
        break;
    }
}

bool TFormKommentar::handleKey(QKeyEvent* event)
{
    // HelpGrund gets the key by reference; a 0 left there means the key is used up and goes no
    // further.
    int key = event->key();
    HelpGrund(key);
    return key == 0;
}

void TFormKommentar::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event) || EditorKeys::handle(this, event))
        return;
    QWidget::keyPressEvent(event);
}

bool TFormKommentar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditMemo && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

int TFormKommentar::GetSeiten()
{
    const QStringList memoLines = lines();
    Zeilen = int(memoLines.size());
    Seiten = Zeilen / ZA + (Zeilen % ZA ? 1 : 0);
    const bool allEmpty = std::all_of(memoLines.begin(), memoLines.end(), [](const QString& l) { return l.isEmpty(); });
    // Seiten keeps its count even where the answer is 0: three empty lines give Seiten 1. Drucken
    // goes by Seiten, so the caller has to go by the answer.
    return Zeilen == 0 || allEmpty ? 0 : Seiten;
}

void TFormKommentar::SetKopieen(bool C, int Z)
{
    Collate = C;
    // A count below 1 becomes one copy.
    Kopieen = Z > 0 ? Z : 1;
}

void TFormKommentar::SetCourier(IPrinter& P)
{
    Sp1TA = int(P.pageWidth() * 0.085);
    ICanvas& canvas = P.canvas();
    canvas.setFontName(QStringLiteral("Courier New"));
    canvas.setFontSize(10);
    canvas.setBold(false);
}

void TFormKommentar::PZeile(IPrinter& P, int Z)
{
    const int H = P.pageHeight();
    // The line pitch is cut to whole units before it is multiplied, so all rows are equally far
    // apart. With a page height of 3310 it is 52; row 0 lies at 284 and row 33 at 2000.
    const int Za = int(H * 0.016);
    PStartY = int(H * 0.086 + Z * Za);
    // The lines were counted by the last GetSeiten; a memo shortened since prints blank.
    const QString line = PIZ < m_printLines.size() ? m_printLines.at(PIZ) : QString();
    P.canvas().textOut(Sp1TA, PStartY, Ansi(line));
}

void TFormKommentar::printPage(IPrinter& P)
{
    MaskeDrucken(P, Rechteck1, LoadStr(5202), PRand, PStartX, PStartY);
    // Set on every page after the mask, so the text lines do not depend on the font the canvas had
    // before.
    SetCourier(P);
    // PIZ runs on through the whole text while Z restarts on each page, so the next call continues
    // where this one stopped.
    for (int Z = 0; Z < ZA && PIZ < Zeilen; ++Z, ++PIZ)
        PZeile(P, Z);
    SeitenEnde(P, SCount, Seiten, DirDaten);
    ++SCountGes;
    // A new page is begun only between pages, counted over all copies, so no empty sheet follows
    // the last.
    if (SCountGes < SeitenGes)
        P.newPage();
}

void TFormKommentar::Drucken(IPrinter& P)
{
    // One copy of the lines serves the whole print, so PZeile need not split the memo again for
    // each line.
    m_printLines = lines();
    SeitenGes = Seiten * Kopieen;
    SCountGes = 0;
    if (Collate) {
        for (int copy = 0; copy < Kopieen; ++copy) {
            // Each copy starts again at the first line; within it printPage moves PIZ on. Two
            // pages in three copies come out as 1, 2, 1, 2, 1, 2.
            PIZ = 0;
            SCount = 0;
            while (++SCount <= Seiten)
                printPage(P);
        }
    } else {
        for (SCount = 1; SCount <= Seiten; ++SCount) {
            for (int copy = 0; copy < Kopieen; ++copy) {
                // printPage has moved PIZ past the page, so it is set back for each repeat; page 2
                // starts at line index 34. Two pages in three copies come out as 1, 1, 1, 2, 2, 2.
                PIZ = (SCount - 1) * ZA;
                printPage(P);
            }
        }
    }
    m_printLines.clear();
}

bool ReadKommentarPfad(const QString& path)
{
    QStringList lines;
    const bool opened = ReadKommentarPfad(path, lines);
    // The file is read even without an editor; the result then still tells whether that worked,
    // but the text is not kept.
    if (FormKommentar)
        FormKommentar->setText(lines.join(u'\n'));
    return opened;
}

bool StoreKommentarPfad(const QString& path)
{
    if (!FormKommentar)
        return false;
    // Takes the memo as it stands, including edits in an open window not yet confirmed with OK.
    return StoreKommentarPfad(path, FormKommentar->lines());
}
