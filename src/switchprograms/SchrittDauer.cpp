/*
 * Runs the modal dialog for three step durations and applies its result to the step editor's
 * program. SSchritteAendernClick hands over the current durations and the matrix choice before
 * ShowModal, because FormShow fills the fields and the hint from them. Each edit reruns
 * feldGeaendert, which keeps EinErr and the Ok button in line with the fields. Ok copies the
 * entries into the SDauer members, and the caller reads them only after a modal result of 1, so a
 * cancelled dialog leaves the program as it was.
 */
#include "switchprograms/SchrittDauer.h"

#include "model/IntergreenQueries.h"
#include "dialogs/DigitField.h"
#include "dialogs/FormTools.h"
#include "switchprograms/FormSchritt.h"
#include "widgets/UpDown.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstring>

TFormSchrittDauer* FormSchrittDauer = nullptr;

TFormSchrittDauer::TFormSchrittDauer(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormSchrittDauer"));
    setWindowTitle(QStringLiteral("Bitte wählen"));
    setClientSize(280, 196);
    const auto label = [this](const char* name, const QString& text, const QRect& r) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(r);
        return l;
    };
    label("LabelInfo", QStringLiteral("Info !"), QRect(8, 6, 60, 14));
    QLabel* hoechste = label("LabelHoechste", QStringLiteral("Höchste Zwischenzeit aus Matrix:"), QRect(8, 22, 170, 14));
    hoechste->adjustSize();
    LabelMaxZwi = label("LabelMaxZwi", QString(), QRect(hoechste->geometry().right() + 5, 22, 20, 14));
    LabelSekunden = label("LabelSekunden", QStringLiteral("Sekunden"), QRect(LabelMaxZwi->geometry().right() + 5, 22, 60, 14));
    LabelSekunden->adjustSize();
    label("LabelUeberschrift", QStringLiteral("Schrittdauer in Sekunden"), QRect(8, 46, 200, 14));
    for (int k = 0; k < 3; ++k) {
        const int y = 68 + 26 * k;
        const QByteArray n = QByteArray::number(k + 1);
        label(("LabelSchritt" + n).constData(), QStringLiteral("Schritt ") + QString::number(k + 1),
              QRect(16, y + 3, 60, 14));
        m_felder[k] = new TDigitField(this, ("MemoSch" + n).constData(), ("UpDownSch" + n).constData(),
                                      QRect(90, y, 33, 21), 0, 240, 3);
        MakeOneLineMemo(m_felder[k]->memo(), 3, true);
        SetMemoText(m_felder[k]->memo(), QStringLiteral("0"));
        // An up-down step writes a number into its field, whose change then decides.
        connect(m_felder[k], &TDigitField::changed, this, [this] { feldGeaendert(); });
    }
    ButtonAbbruch = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbruch"), QRect(58, 160, 75, 25));
    ButtonOk = makeButton(QStringLiteral("Ok"), QStringLiteral("ButtonOk"), QRect(146, 160, 75, 25));
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    QWidget* reihe[] = {m_felder[0]->memo(), m_felder[1]->memo(), m_felder[2]->memo(), ButtonAbbruch, ButtonOk,
                        m_felder[0]->upDown(), m_felder[1]->upDown(), m_felder[2]->upDown()};
    for (size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
    // Tab alone gives the arrows the focus, so a mouse click on them leaves it where it was.
    for (TDigitField* f : m_felder)
        f->upDown()->setFocusPolicy(Qt::TabFocus);
    routeKeys();
}

void TFormSchrittDauer::SetDauer(int d1, int d2, int d3)
{
    SDauer1 = d1;
    SDauer2 = d2;
    SDauer3 = d3;
}

void TFormSchrittDauer::feldGeaendert()
{
    // All three fields are asked again on each change, so correcting one entry does not release Ok
    // while another is still invalid.
    EinErr = m_felder[0]->fehler() || m_felder[1]->fehler() || m_felder[2]->fehler();
    ButtonOk->setEnabled(!EinErr);
}

void TFormSchrittDauer::FormShow()
{
    // The answer starts at 2 on each showing, or the 1 of an earlier Ok would still stand when the
    // dialog is closed without a button.
    Taste = 2;
    EinErr = false;
    m_felder[0]->setValue(SDauer1);
    m_felder[1]->setValue(SDauer2);
    m_felder[2]->setValue(SDauer3);
    feldGeaendert();
    LabelMaxZwi->setText(QString::number(GetMaxZwi(PWahl)));
    LabelMaxZwi->adjustSize();
    // The number's width depends on its digits, so the unit is placed anew: right() is the last
    // pixel inside the label, + 1 the first one behind it, + 4 the gap.
    LabelSekunden->move(LabelMaxZwi->geometry().right() + 1 + 4, LabelSekunden->y());
    m_felder[0]->memo()->setFocus();
    SelectAllMemos(this);
}

void TFormSchrittDauer::ButtonOkClick()
{
    Taste = 1;
    // Only validated entries are taken; an invalid one keeps the dialog open.
    if (!EinErr) {
        SDauer1 = m_felder[0]->value();
        SDauer2 = m_felder[1]->value();
        SDauer3 = m_felder[2]->value();
    }
    closeWith(Taste);
}

void TFormSchrittDauer::ButtonAbbruchClick()
{
    Taste = 2;
    closeWith(Taste);
}

bool TFormSchrittDauer::CloseQuery()
{
    if (EinErr)
        return false;
    setModalResult(Taste);
    return true;
}

void SSchritteAendernClick(TFormSchritt& form)
{
    if (!FormSchrittDauer)
        return;
    EAProg::SchrittSatz& satz = form.Satz;
    FormSchrittDauer->SetDauer(satz.EA_EDIT[0].dauer, satz.EA_EDIT[1].dauer, satz.EA_EDIT[2].dauer);
    FormSchrittDauer->SetPWahl(satz.PWahl);
    form.PanelInfo->hide();
    if (FormSchrittDauer->ShowModal() != 1)
        return;
    satz.EA_EDIT[0].dauer = FormSchrittDauer->GetDauer1();
    satz.EA_EDIT[1].dauer = FormSchrittDauer->GetDauer2();
    satz.EA_EDIT[2].dauer = FormSchrittDauer->GetDauer3();
    satz.Gesamtdauer = satz.EA_EDIT[0].dauer + satz.EA_EDIT[1].dauer + satz.EA_EDIT[2].dauer;
    // A step of 0 s covers no second, so GetSchritt never returns it and the mouse could not
    // change its flags. Clearing them keeps old colours from coming back when the step gets a
    // duration again. With 10, 0 and 20 s only the second step is cleared.
    for (EAS_TYP& step : satz.EA_EDIT) {
        if (step.dauer != 0)
            continue;
        std::memset(step.rotan, 0, sizeof step.rotan);
        std::memset(step.gelban, 0, sizeof step.gelban);
        std::memset(step.gruenan, 0, sizeof step.gruenan);
    }
    form.SetEnables();
    // The chart needs its new length before the repaint, 35 for steps of 10, 5 and 20 s, and
    // GibAus because the group bars are painted only while it is set.
    form.Bild.FLLS = satz.Gesamtdauer;
    form.Bild.GibAus = true;
    form.FBild();
}
