/*
 * Every writer ends in AddLineCrLf(), the one place that decides whether a line is kept, puts it
 * in the read-only text control, turns on the menu mark and notes in m_LineWritten that something
 * was written. The WriteLine() forms only build the text in front of it: date and time, then the
 * sender's class name, then a number in brackets. clear() takes back all three together: text,
 * mark and flag.
 */
#include "FConsole.h"

#include "widgets/DisplayScaling.h"
#include "MainWindowServices.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFormConsole* FormConsole = nullptr;

TFormConsole::TFormConsole(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormConsole"));
    setWindowTitle(QStringLiteral("Console"));
    resize(640, 400);

    MemoConsole = new QPlainTextEdit(this);
    MemoConsole->setObjectName(QStringLiteral("MemoConsole"));
    MemoConsole->setReadOnly(true);
    MemoConsole->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoConsole->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoConsole->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoConsole->setFont(QFont(QStringLiteral("Courier New")));
    MemoConsole->installEventFilter(this);

    BtnClear = new QPushButton(QStringLiteral("Clear"), this);
    BtnClear->setObjectName(QStringLiteral("BtnClear"));
    BtnClose = new QPushButton(QStringLiteral("Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClear, &QPushButton::clicked, this, [this] { clear(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { hide(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnClear);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoConsole);
    layout->addLayout(buttons);
}

QString TFormConsole::now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString TFormConsole::text() const
{
    const QString lines = MemoConsole->toPlainText();
    if (lines.isEmpty())
        return lines;
    QString out = lines;
    // toPlainText() separates lines with a single "\n" and has none after the last, so "a\nb"
    // comes out as "a\r\nb\r\n". An empty console has already returned as an empty string, not as
    // a lone CR LF.
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out + QStringLiteral("\r\n");
}

void TFormConsole::WriteLine(const QString& line, bool bForce)
{
    AddLineCrLf(now() + u' ' + line, bForce);
}

void TFormConsole::WriteLine(int zeile, const QString& line, bool bForce)
{
    // Number 12 with the line "x" gives "(12) x", and the form called here puts the time in front
    // of it.
    WriteLine(u'(' + QString::number(zeile) + QStringLiteral(") ") + line, bForce);
}

void TFormConsole::WriteLine(const QObject* sender, const QString& line, bool bForce)
{
    QString text = now() + u' ';
    if (sender)
        text += QString::fromLatin1(sender->metaObject()->className()) + u' ';
    AddLineCrLf(text + line, bForce);
}

void TFormConsole::WriteLine(const QObject* sender, int zeile, const QString& line, bool bForce)
{
    WriteLine(sender, u'(' + QString::number(zeile) + QStringLiteral(") ") + line, bForce);
}

void TFormConsole::NewParagraph()
{
    // Nothing has been written since the last clear(), so there is nothing to separate.
    if (!m_LineWritten)
        return;
    m_LineWritten = false;
    AddLineCrLf(QStringLiteral("---"), false);
}

void TFormConsole::AddLineCrLf(const QString& line, bool bForce)
{
    // A dropped line leaves before the mark and the flag are touched, so neither tells of text
    // that was not kept.
    if (!isVisible() && !bForce)
        return;
    SetzeMarke(true);
    // The text control keeps lines; text() gives each its CR LF.
    MemoConsole->appendPlainText(line);
    m_LineWritten = true;
}

void TFormConsole::SetzeMarke(bool setzen)
{
    IMainWindowServices* services = mainWindowServices();
    // The main window's services may not be there yet, and the mark is touched only while the
    // console menu is shown. This holds for turning it off as well.
    if (services && services->consoleMenuVisible())
        services->setConsoleMarkVisible(setzen);
}

void TFormConsole::clear()
{
    SetzeMarke(false);
    MemoConsole->clear();
    m_LineWritten = false;
}

void TFormConsole::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for example when the window is
    // restored. Lines forced in while the window was hidden also keep the heading out; after a
    // clear() the next showing writes it again.
    if (event->spontaneous() || !MemoConsole->toPlainText().isEmpty())
        return;
    IMainWindowServices* services = mainWindowServices();
    const QString version = services ? services->versionsnummerKomplett() : QString();
    // Forced, so that the heading does not depend on what isVisible() answers during the show
    // event.
    AddLineCrLf(QStringLiteral("App Version: ") + version, true);
    AddLineCrLf(QStringLiteral("Skalierungsfaktor: ") +
                    QString::number(double(TDisplayScaling().displaySkalierungsFaktor)),
                true);
}

bool TFormConsole::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoConsole && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl; Ctrl+Shift+A goes on to the text control.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            MemoConsole->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
