/*
 * Builds the editor for the header texts and moves them between its fields and the byte arrays in
 * AD. The constructor fills m_felder, which pairs each memo with its target; FormShow, Ok and
 * clear loop over that table, so a text missing from it would be neither shown nor stored. The
 * flag nur32 does double duty: it picks PutString32 over PutString256 and marks the fields that F5
 * fills with the current date.
 */
#include "coordination/Allgemein.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "functions/FunktionsWidgets.h"
#include "dialogs/SmallDialog.h"
#include "model/GeneralData.h"
#include "model/IntergreenCalcRecords.h"
#include "text/DateTimePattern.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

TFormAllgemein* FormAllgemein = nullptr;

namespace {

TFormAllgemein::Uhr& uhr()
{
    static TFormAllgemein::Uhr u;
    return u;
}

// The installed clock wins; without one the system date is used.
QDate heute() { return uhr() ? uhr()() : QDate::currentDate(); }

QPlainTextEdit* allgMemo(QWidget* parent, const char* name, const QRect& geometry, int maxLength, const QString& hint = {})
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    MakeOneLineMemo(m, maxLength);
    if (!hint.isEmpty())
        m->setToolTip(hint);
    return m;
}

} // namespace

// Handing the returned clock back restores it; an empty one brings the system date back.
TFormAllgemein::Uhr TFormAllgemein::setUhr(Uhr u) { return std::exchange(uhr(), std::move(u)); }

TFormAllgemein::TFormAllgemein() : TEditorForm(EditorOpeners::FAllgemein)
{
    setObjectName(QStringLiteral("FormAllgemein"));
    setWindowTitle(QStringLiteral("Allgemeine Daten"));
    setClientSize(540, 380);

    const QString hintDatum = QStringLiteral("Taste F5 = Heutiges Datum");
    auto* plan = new QGroupBox(QStringLiteral("Signalzeitenplan"), this);
    plan->setObjectName(QStringLiteral("GroupBoxPlan"));
    plan->setGeometry(8, 8, 524, 186);
    FunktionsWidgets::label(plan, "LabelPlanNr", QStringLiteral("Signalzeitenplan Nr.:"), 10, 26);
    MemoPlanNr = allgMemo(plan, "MemoPlanNr", QRect(150, 22, 250, 22), 32, QStringLiteral("Taste F5 = Siganlzeitenplan Nr."));
    FunktionsWidgets::label(plan, "LabelDatum", QStringLiteral("Datum:"), 410, 54);
    struct Zeile {
        const char* label;
        const char* text;
        const char* memo;
        const char* datum;
        int8_t* feld;
        int8_t* datumFeld;
    };
    // The pointers lead into AD itself, so Ok writes there directly; the memos hold their own text
    // until then.
    const Zeile zeilen[] = {
        {"LabelErstellt", "Erstellt von:", "MemoErstellt", "MemoErstelltDatum", AD.Erstellt, AD.ErstelltDatum},
        {"LabelAnders1", "1. Änderung:", "MemoAnders1", "MemoAnders1Datum", AD.Anders1, AD.Anders1Datum},
        {"LabelAnders2", "2. Änderung:", "MemoAnders2", "MemoAnders2Datum", AD.Anders2, AD.Anders2Datum},
        {"LabelAnders3", "3. Änderung:", "MemoAnders3", "MemoAnders3Datum", AD.Anders3, AD.Anders3Datum},
    };
    // The true flag selects PutString32 at Ok. F5 does not reach this entry in the loop, as
    // FormKeyDown deals with the plan number before it.
    m_felder.push_back({MemoPlanNr, AD.PlanNr, true});
    int y = 74;
    for (const Zeile& z : zeilen) {
        FunktionsWidgets::label(plan, z.label, QString::fromUtf8(z.text), 10, y + 4);
        m_felder.push_back({allgMemo(plan, z.memo, QRect(150, y, 250, 22), 32), z.feld, false});
        m_felder.push_back({allgMemo(plan, z.datum, QRect(410, y, 100, 22), 10, hintDatum), z.datumFeld, true});
        // Rows start at 74, 101, 128 and 155; the last ends at 177, inside the box of height 186.
        y += 27;
    }
    auto* bau = new QGroupBox(QStringLiteral("Baustellendaten"), this);
    bau->setObjectName(QStringLiteral("GroupBoxBau"));
    bau->setGeometry(8, 200, 524, 134);
    // These texts carry no date, and the loop below does not touch the two null members.
    const Zeile baustelle[] = {
        {"LabelBauvorhaben", "Bauvorhaben:", "MemoBauvorhaben", nullptr, AD.Bauvorhaben, nullptr},
        {"LabelBehoerde", "Zuständige Behörde:", "MemoBehoerde", nullptr, AD.Behoerde, nullptr},
        {"LabelSachbearbeiter", "Sachbearbeiter:", "MemoSachbearbeiter", nullptr, AD.Sachbearbeiter, nullptr},
    };
    y = 24;
    for (const Zeile& z : baustelle) {
        FunktionsWidgets::label(bau, z.label, QString::fromUtf8(z.text), 10, y + 4);
        m_felder.push_back({allgMemo(bau, z.memo, QRect(150, y, 250, 22), 32), z.feld, false});
        y += 34;
    }

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(290, 345, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(373, 345, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(456, 345, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

// Reloads every field from AD, so entries dropped by a cancel are gone at the next opening.
void TFormAllgemein::FormShow()
{
    for (const Feld& f : m_felder)
        SetMemoText(f.memo, GetString32(f.ziel));
    MemoPlanNr->setFocus();
}

// F5 acts on the focused field. A key handled here becomes 0; F5 in a field without the date flag
// and every other key go on to the base class unchanged.
void TFormAllgemein::FormKeyDown(int& key)
{
    if (key == Qt::Key_F5) {
        QWidget* fokus = QApplication::focusWidget();
        const QDate tag = heute();
        if (fokus == MemoPlanNr) {
            // The suffix is fixed: whatever stood in the field is replaced by eight digits, year
            // first, and -0001.
            SetMemoText(MemoPlanNr, tag.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-0001"));
            key = 0;
            return;
        }
        for (const Feld& f : m_felder) {
            if (f.memo != fokus || !f.nur32)
                continue;
            // The pattern comes from the text resource, with the separators of the default locale.
            const QLocale locale;
            const QString format = DateTimePattern::toQtFormat(LoadStr(2200), DateTimePattern::dateSeparator(locale),
                                                               DateTimePattern::timeSeparator(locale));
            SetMemoText(f.memo, tag.toString(format));
            key = 0;
            return;
        }
    }
    TEditorForm::FormKeyDown(key);
}

void TFormAllgemein::ButtonOkClick()
{
    // Only the twelve header texts are written; whatever other editors changed in AD while
    // this one was open stays. A text the user left as shown is not written again, and only a
    // text changed marks the general data as entered, so Ok after looking changes nothing.
    bool anders = false;
    for (const Feld& f : m_felder) {
        const QString text = MemoText(f.memo);
        if (text == GetString32(f.ziel))
            continue;
        anders = true;
        if (f.nur32)
            PutString32(text, f.ziel);
        else
            PutString256(text, f.ziel);
    }
    // Set but not reset here: emptying a filled text counts as a change too.
    if (anders)
        ZB.AllgDatenDa = 1;
    closeByButton();
}

void TFormAllgemein::ButtonAbbruchClick() { closeByButton(); }

// Empties the fields only. AD keeps its texts until Ok, so cancelling afterwards loses nothing.
void TFormAllgemein::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    for (const Feld& f : m_felder)
        SetMemoText(f.memo, QString());
}
