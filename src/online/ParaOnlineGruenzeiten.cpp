/*
 * Provides the common grid dialog for parameters of a running controller and, on top of it, the
 * green-time dialog for one signal group. A read or write begins by putting a request code into
 * S_Sch, which anfordern does only while S_Sch and E_Sch are both zero. Received bytes come in
 * through GruenZeitenEintragen, and GruenZeitenAusgeben packs the grid for sending. The flag
 * m_einErr links the fields to the dialog: while it is set, closing is refused and most up-downs
 * are locked. A separate ticker watches the line for as long as the dialog is shown.
 */
#include "online/ParaOnlineGruenzeiten.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "link/BytePort.h"
#include "link/LinkState.h"
#include "online/TestAusgang.h"
#include "online/OnlineWindow.h"
#include "platform/CodePage1252.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormParaOnlineGruenzeiten* FormParaOnlineGruenzeiten = nullptr;

namespace {

namespace EO = EditorOpeners;

// The designed field of program 1 in the first row, inside the group box.
constexpr int kFeldLinks = 100;
constexpr int kFeldOben = 44;
constexpr int kFeldBreite = 30;

// The rows of record 108 for one program: extension 1, extension 2, gap 1, gap 2; the grid
// shows them as extension 1, gap 1, extension 2, gap 2.
constexpr int kSatzZeile[4] = {0, 2, 1, 3};

} // namespace

TParaOnlineFenster::TParaOnlineFenster(const QString& key, const Art& art)
    : TEditorForm(key, Announce::Open)
    , m_art(art)
    , m_zeilen(int(art.zeilen.size()))
{
    setStyleSheet(QStringLiteral("TParaOnlineFenster { background: rgb(255, 251, 240); }"));
    GroupBoxParameter = new QGroupBox(QStringLiteral("Parameter"), this);
    GroupBoxParameter->setObjectName(QLatin1String(art.groupBoxName));
    GroupBoxParameter->setGeometry(art.groupBox);

    const float s = TDisplayScaling(static_cast<QWidget*>(this)).displaySkalierungsFaktor;
    // The column step follows the width of the box: 770 / 13.6 gives 56, so the field of the
    // second program starts at 100 + 56 = 156.
    const int spalte = int(GroupBoxParameter->width() / 13.6);
    const int zeile = int(32 * s);
    onlineLabel(GroupBoxParameter, QStringLiteral("Programm"), QRect(8, 20, 80, 17));
    m_felder.assign(size_t(Programme) * m_zeilen, nullptr);
    for (int r = 0; r < m_zeilen; ++r) {
        // After every third row blockAbstand is added once more. With a blockAbstand of 12 and
        // scale 1, row 4 lies at 44 + 4 * 32 + 12 = 184.
        const int y = kFeldOben + r * zeile + int((r / 3) * art.blockAbstand * s);
        onlineLabel(GroupBoxParameter, art.zeilen[r], QRect(8, y + 2, kFeldLinks - 12, 17));
        for (int p = 0; p < Programme; ++p) {
            const int x = kFeldLinks + p * spalte;
            // The first field has the plain name; the others carry program and row, so program
            // index 2 in row 1 is MemoXY_2_1.
            const QByteArray memo = p == 0 && r == 0 ? QByteArray("MemoXY") : QByteArray("MemoXY_") + QByteArray::number(p) + '_' + QByteArray::number(r);
            const QByteArray upDown = p == 0 && r == 0 ? QByteArray("UpDownXY") : QByteArray("UpDownXY_") + QByteArray::number(p) + '_' + QByteArray::number(r);
            auto* f = new TDigitField(GroupBoxParameter, memo.constData(), upDown.constData(), QRect(x, y, kFeldBreite, 21),
                                      0, 240, 3, true);
            // Fields are stored program by program, whereas the loops run row by row. With four
            // rows, program index 2 and row 3 land at 2 * 4 + 3 = 11, so the vector needs its full
            // size beforehand.
            m_felder[size_t(p) * m_zeilen + size_t(r)] = f;
            connect(f, &TDigitField::changed, this, [this, p, r] {
                // wertFalsch is virtual, so a derived dialog can reject more than the field itself
                // does. The flag holds the verdict on the field that changed last.
                m_einErr = wertFalsch(p, r);
                SetFreigaben();
            });
            connect(f->upDown(), &TUpDown::changing, this, [this] {
                m_einErr = false;
                SetFreigaben();
            });
            onEnter(f->memo(), [this] { SelectAllMemos(this); });
            if (r == 0) {
                // Two-digit headings sit a little to the left, over the middle of the field.
                const int links = p > 8 ? x - kFeldBreite / 6 : x;
                PLabelP.push_back(onlineLabel(GroupBoxParameter, QString::number(p + 1), QRect(links + 10, 24, 20, 17),
                                            p == 0 ? "LabelP" : nullptr));
            }
        }
    }
    // QRect::bottom() is top + height - 1, so a box at 8 with height 372 puts the buttons at 379 +
    // 12 = 391.
    const int unten = art.groupBox.bottom() + 12;
    BitBtnLesen = editorButton(this, "BitBtnLesen", QStringLiteral("Lesen"), QRect(8, unten, 100, 28));
    BitBtnSchreiben = editorButton(this, "BitBtnSchreiben", QStringLiteral("Schreiben"), QRect(116, unten, 100, 28));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Schließen"), QRect(art.groupBox.right() - 100, unten, 100, 28));
    connect(BitBtnLesen, &QPushButton::clicked, this, [this] { BitBtnLesenClick(); });
    connect(BitBtnSchreiben, &QPushButton::clicked, this, [this] { BitBtnSchreibenClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // Between two requests the dialog waits for the user: it says itself that its line has
    // ended, before anything is asked and while the typed values stay.
    LabelVerbindung = new QLabel(LoadStr(11638).section(QStringLiteral("\r\n"), 0, 0), this);
    LabelVerbindung->setObjectName(QStringLiteral("LabelVerbindung"));
    LabelVerbindung->setTextFormat(Qt::PlainText);
    LabelVerbindung->setStyleSheet(QStringLiteral("color: red"));
    LabelVerbindung->setAlignment(Qt::AlignCenter);
    // Fills the gap between the buttons: Schreiben ends at 216, and 8 pixels stay free on either
    // side.
    LabelVerbindung->setGeometry(224, unten, ButtonOk->x() - 8 - 224, 28);
    LabelVerbindung->hide();
    // make is called without an interval, so the default QTimer checks the line every 100 ms; the
    // result of leitungDa is not needed here.
    m_leitung = OnlineTicks::make(this, [this] { leitungDa(); });
}

TParaOnlineFenster::~TParaOnlineFenster() = default;

// Tests for a controller port and updates the label in the same call, so a click handler that
// finds no line also shows it at once, without waiting for the next tick.
bool TParaOnlineFenster::leitungDa()
{
    const bool da = BytePorts::controller() != nullptr;
    LabelVerbindung->setVisible(!da);
    return da;
}

// The first check runs directly, because the ticker reports only after its first interval and the
// label could be out of date until then.
void TParaOnlineFenster::showEvent(QShowEvent* event)
{
    TEditorForm::showEvent(event);
    leitungDa();
    m_leitung->start();
}

void TParaOnlineFenster::hideEvent(QHideEvent* event)
{
    m_leitung->stop();
    TEditorForm::hideEvent(event);
}

bool TParaOnlineFenster::wertFalsch(int p, int r) const { return feld(p, r)->fehler(); }

void TParaOnlineFenster::SetDefault()
{
    for (TDigitField* f : m_felder)
        f->setValue(0);
}

void TParaOnlineFenster::zeige(int p, int r, int wert) { feld(p, r)->setValue(wert); }

// An entry that NurZiffernOM rejects counts as 0, so no negative number gets into the bytes of a
// record.
int TParaOnlineFenster::zahl(int p, int r) const
{
    const int v = NurZiffernOM(MemoText(feld(p, r)->memo()), 0, 65535);
    return v < 0 ? 0 : v;
}

// Returns false and leaves S_Sch alone when refused. This is stricter than TOnlineWindow::anfrage,
// since a pending request blocks here as well as a transfer.
bool TParaOnlineFenster::anfordern(int code)
{
    // A request still running keeps its step; a read or write for no group is no request.
    if (S_Sch != 0 || E_Sch != 0 || !darfAnfragen())
        return false;
    S_Sch = code;
    return true;
}

// Without a line nothing can be read or written: that is said before anything is asked, and
// the dialog with its values stays.
void TParaOnlineFenster::BitBtnLesenClick()
{
    // The conditions of anfordern are tested here first, so that a click that could start nothing
    // brings up no message about the line either.
    if (S_Sch != 0 || E_Sch != 0 || !darfAnfragen())
        return;
    if (!leitungDa()) {
        TMsgBox::ShowMessageBox(11638, 1004, MbIconError);
        return;
    }
    anfordern(m_art.lesen);
}

void TParaOnlineFenster::BitBtnSchreibenClick()
{
    // Nothing is asked that could not be sent.
    if (S_Sch != 0 || E_Sch != 0 || !darfAnfragen())
        return;
    if (!leitungDa()) {
        TMsgBox::ShowMessageBox(11638, 1004, MbIconError);
        return;
    }
    // No is the default button, so confirming the question by reflex writes nothing.
    if (TMsgBox::ShowMessageBox(m_art.frageSchreiben, 1003, MbYesNo | MbIconWarning | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    // anfordern tests its conditions again, as another request may have started while the question
    // was open.
    anfordern(m_art.schreiben);
}

void TParaOnlineFenster::ButtonOkClick() { close(); }

// Matches the disabled ButtonOk: with a wrong entry, closing the window in another way is refused
// too.
void TParaOnlineFenster::FormCloseQuery(bool& CanClose) { CanClose = !m_einErr; }

// The base class goes first because it decides whether the close is accepted; a refused close
// keeps Gesendet for the next attempt. Gesendet is cleared before the question, so one sending is
// asked about once. On Yes, the receive command of EditorOpeners runs.
void TParaOnlineFenster::closeEvent(QCloseEvent* event)
{
    TEditorForm::closeEvent(event);
    if (!event->isAccepted() || !Gesendet)
        return;
    Gesendet = false;
    if (TMsgBox::ShowMessageBox(m_art.frageLesen, 1005, MbYesNo | MbIconQuestion) == MsgBoxAnswer::Ja)
        EO::run(EO::SpeedButtonEmpfangen);
}

void TParaOnlineFenster::FormHide()
{
    if (Ende)
        return;
    // A request nobody will take any more is dropped, but the step of a running transfer must
    // stay, or the transfer would lose its place.
    if (!TOnlineWindow::TransferLaeuft())
        S_Sch = 0;
}

void TParaOnlineFenster::FormKeyDown(int& key) { HelpGrund(key); }

// ---- TFormParaOnlineGruenzeiten ----

namespace {

const TParaOnlineFenster::Art kGruenzeitenArt = {
    "GroupBoxGruenzeiten",
    QRect(8, 48, 768, 196),
    {QStringLiteral("Dehnzeit 1"), QStringLiteral("Zeitlücke 1"), QStringLiteral("Dehnzeit 2"), QStringLiteral("Zeitlücke 2")},
    0,
    5800,
    5850,
    12603,
    12606,
};

} // namespace

TFormParaOnlineGruenzeiten::TFormParaOnlineGruenzeiten()
    : TParaOnlineFenster(EO::FOnlineAendernGruenzeiten, kGruenzeitenArt)
{
    setObjectName(QStringLiteral("FormParaOnlineGruenzeiten"));
    setWindowTitle(QStringLiteral("Parameter Grünzeiten online ändern"));
    setClientSize(784, 292);
    onlineLabel(this, QStringLiteral("Gruppe:"), QRect(8, 14, 50, 17), "LabelGruppe");
    Gruppe = new TDigitField(this, "MemoGruppe", "UpDownGruppe", QRect(60, 12, 26, 21), 1, 24, 2, true);
    onlineLabel(this, QStringLiteral("Bezeichnung:"), QRect(130, 14, 81, 17), "Label10");
    MemoBezeichnung = new QPlainTextEdit(this);
    MemoBezeichnung->setObjectName(QStringLiteral("MemoBezeichnung"));
    MemoBezeichnung->setGeometry(212, 12, 120, 21);
    MakeOneLineMemo(MemoBezeichnung, 10);
    MemoBezeichnung->setReadOnly(true);
    MemoBezeichnung->setFocusPolicy(Qt::ClickFocus);

    for (int p = 0; p < Programme; ++p) {
        // Rows 1 and 3 are the gap times, which may be 0 or from 3 up to the maximum.
        for (int r : {1, 3}) {
            TDigitField* f = feld(p, r);
            f->setPruefung([](const QString& text, int, int max) {
                const int v = NurZiffernOM(text, 0, max);
                // For 1 and 2 the same message appears as for a number out of range; an empty
                // field has its own. Either way -1 reports the entry as wrong.
                if (v >= 0 && v != 1 && v != 2)
                    return v;
                if (text.isEmpty())
                    TMsgBox::ShowMessageBox(12602, 1004, MbOk | MbIconError);
                else
                    TMsgBox::ShowMessageBox(StringTools::substResourceString(12601, QStringLiteral("{1}"), QString::number(max)),
                                            LoadStr(1004), MbOk | MbIconError);
                return -1;
            });
            // The gap times skip 1 and 2, in the direction of the step.
            connect(f->upDown(), &TUpDown::clicked, this, [f](bool up) {
                // The field already holds the stepped value: going up from 0 it shows 1 and is
                // moved to 3, going down from 3 it shows 2 and is moved to 0.
                const int v = f->value();
                if (up && v >= 0 && v < 3)
                    f->setValue(3);
                else if (!up && v == 2)
                    f->setValue(0);
            });
        }
        // Leaving an extension time says nothing; its wrong entry stays marked.
        for (int r : {0, 2})
            feld(p, r)->setPruefung([](const QString&, int, int) { return 0; });
    }

    connect(Gruppe, &TDigitField::changed, this, [this] {
        m_einErr = Gruppe->fehler();
        SetFreigaben();
    });
    // Any step of the group clears the grid and the designation, so values of the previous group
    // do not stand under the new number.
    connect(Gruppe->upDown(), &TUpDown::changing, this, [this] { gruppeWechseln(); });
    connect(Gruppe->upDown(), &TUpDown::clicked, this, [this] { gruppeWechseln(); });
    onExit(Gruppe->memo(), [this](QWidget* now) {
        // Moving to the field's own up-down does not count as leaving; the steps made there clear
        // the grid themselves.
        if (now == Gruppe->upDown())
            return;
        const int v = Gruppe->value();
        // A typed number takes effect on leaving the field, and only if it is valid and differs
        // from the remembered group, so merely passing through keeps the values.
        if (v >= 1 && v != MGruppe) {
            gruppeWechseln();
            MGruppe = v;
        }
    });
    onEnter(Gruppe->memo(), [this] { SelectAllMemos(this); });
    routeKeys();
}

TFormParaOnlineGruenzeiten::~TFormParaOnlineGruenzeiten()
{
    if (FormParaOnlineGruenzeiten == this)
        FormParaOnlineGruenzeiten = nullptr;
}

// A wrong entry gives no group, and darfAnfragen then blocks reading and writing. The cast loses
// nothing, as the field's range is 1 to 24.
std::optional<uint8_t> TFormParaOnlineGruenzeiten::GetGruppe() const
{
    const int v = Gruppe->value();
    if (v < 1)
        return std::nullopt;
    return uint8_t(v);
}

bool TFormParaOnlineGruenzeiten::darfAnfragen() const { return GetGruppe().has_value(); }

// The value 2 is right for an extension time but wrong for a gap time, so the row decides.
bool TFormParaOnlineGruenzeiten::wertFalsch(int p, int r) const
{
    const int v = feld(p, r)->value();
    return v < 0 || (istLuecke(r) && (v == 1 || v == 2));
}

void TFormParaOnlineGruenzeiten::SetFreigaben()
{
    ButtonOk->setEnabled(!m_einErr);
    // Set before the InitFertig test and without regard to Empfangen: a group must be selectable
    // before its values can be read.
    Gruppe->upDown()->setEnabled(!m_einErr || Gruppe->memo()->hasFocus());
    if (!InitFertig)
        return;
    for (int p = 0; p < Programme; ++p) {
        for (int r = 0; r < zeilen(); ++r) {
            TDigitField* f = feld(p, r);
            f->memo()->setEnabled(Empfangen);
            f->upDown()->setEnabled(Empfangen && (!m_einErr || f->memo()->hasFocus()));
        }
    }
}

void TFormParaOnlineGruenzeiten::FormShow()
{
    m_einErr = false;
    SetDefault();
    MemoBezeichnung->clear();
    Gruppe->setValue(1);
    MGruppe = 1;
    Gesendet = false;
    Empfangen = false;
    InitFertig = true;
    BitBtnSchreiben->setEnabled(false);
    SetFreigaben();
    // The answer to the request below then supplies only the title. The grid stays locked until
    // the user reads a group.
    NurPName = true;
    Gruppe->memo()->setFocus();
    // Must come after Gruppe is set to 1, because without a valid group anfordern refuses.
    anfordern(5800);
}

void TFormParaOnlineGruenzeiten::gruppeWechseln()
{
    SetDefault();
    MemoBezeichnung->clear();
    Gruppe->upDown()->setFocus();
    m_einErr = false;
    SetFreigaben();
}

void TFormParaOnlineGruenzeiten::GruenZeitenEintragen(const uint8_t* data, int count)
{
    // A record shorter than its layout changes nothing.
    if (!data || count < 24 + 32 + 10)
        return;
    // Copied first because SetPG clears NurPName at the end. A record that is too short returns
    // earlier and leaves the flag set for the next one.
    const bool nurName = NurPName;
    if (!nurName) {
        for (int p = 0; p < 6; ++p) {
            // Byte p * 4 + k goes to row kSatzZeile[k]: for p = 2 and k = 1, byte 9 goes to row 2,
            // the second extension time.
            for (int k = 0; k < 4; ++k)
                zeige(p, kSatzZeile[k], data[p * 4 + k]);
        }
        Empfangen = true;
        SetFreigaben();
        BitBtnSchreiben->setEnabled(true);
        if (feld(0, 0)->memo()->isEnabled() && isVisible())
            feld(0, 0)->memo()->setFocus();
    }
    SetPG(data + 24, !nurName);
}

// Expects 32 bytes of text for the title followed by 10 for the designation, which with the 24
// time bytes make the 66 that the caller has checked.
void TFormParaOnlineGruenzeiten::SetPG(const uint8_t* data, bool mitBezeichnung)
{
    setWindowTitle(StringTools::substResourceString(12605, QStringLiteral("{1}"), ComSteu, QStringLiteral("{2}"),
                                                    CodePage1252::toUnicode(reinterpret_cast<const char*>(data), 32)));
    if (mitBezeichnung)
        SetMemoText(MemoBezeichnung, CodePage1252::toUnicode(reinterpret_cast<const char*>(data + 32), 10));
    NurPName = false;
}

// Uses the same row table as reading, so each value returns to the byte it came from. The result
// is 6 * 4 = 24 bytes, one per value, without the texts.
QByteArray TFormParaOnlineGruenzeiten::GruenZeitenAusgeben()
{
    QByteArray out;
    for (int p = 0; p < 6; ++p) {
        for (int k = 0; k < 4; ++k)
            out.append(char(uint8_t(zahl(p, kSatzZeile[k]))));
    }
    Gesendet = true;
    return out;
}
