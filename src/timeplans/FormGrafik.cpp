#include "timeplans/FormGrafik.h"

#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "plan/Licht.h"
#include "printing/Canvas.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TFormGrafik* FormGrafik = nullptr;

namespace EO = EditorOpeners;

namespace {

// The image's text sizes are points at the window's density, as on a screen canvas.
constexpr int DotsPerMeter96 = 3780;

QString sekunden(int s)
{
    return QString::number(s) + QStringLiteral(" s");
}

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TPlanImage::TPlanImage(QWidget* parent) : QWidget(parent)
{
    // The pointer tracking of the editing tools needs moves without a pressed button.
    setMouseTracking(true);
}

void TPlanImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

TFormGrafik::TFormGrafik(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormGrafik"));
    setMinimumSize(1020, 600);
    resize(1009, 576);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240)); // cream
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    Bild.SetzeMasse(TDisplayScaling(this).displaySkalierungsFaktor);
    Bild.ZwZeitenAktuell = Zwi.ZwZeitenAktuell;
    TPlanBild::TextLegende();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    layout->setMenuBar(MainMenu);
    buildPanels();
    auto* tools = new QHBoxLayout;
    tools->addWidget(PanelZeichen, 1);
    tools->addWidget(PanelWerkzeug);
    layout->addLayout(tools);
    layout->addWidget(PanelBedien);

    ScrollBox = named(new QScrollArea(this), "ScrollBox");
    ScrollBox->setWidgetResizable(false);
    Image = named(new TPlanImage(ScrollBox), "Image");
    Image->Picture = QImage(3200, 1216, QImage::Format_RGB32);
    Image->Picture.setDotsPerMeterX(DotsPerMeter96);
    Image->Picture.setDotsPerMeterY(DotsPerMeter96);
    Image->Picture.fill(Qt::white);
    Image->resize(3200, 1216);
    ScrollBox->setWidget(Image);
    layout->addWidget(ScrollBox, 1);

    PanelPos = named(new QFrame(ScrollBox->viewport()), "PanelPos");
    PanelPos->setFrameShape(QFrame::NoFrame);
    PanelPos->setAutoFillBackground(true);
    QPalette posPal = PanelPos->palette();
    posPal.setColor(QPalette::Window, Qt::black);
    PanelPos->setPalette(posPal);
    PanelPos->setGeometry(Bild.x0(), 0, 1, 100);
    connect(ScrollBox->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ZeigePosition(); });

    PanelInfo = named(new QFrame(ScrollBox->viewport()), "PanelInfo");
    PanelInfo->setFrameShape(QFrame::Box);
    auto* info = new QVBoxLayout(PanelInfo);
    for (auto [label, name] : {std::pair{&LabelGruppe, "LabelGruppe"}, {&LabelPosition, "LabelPosition"},
                               {&LabelFunktion1, "LabelFunktion1"}, {&LabelFunktion2, "LabelFunktion2"},
                               {&LabelFehler1, "LabelFehler1"}, {&LabelFehler2, "LabelFehler2"},
                               {&LabelZF, "LabelZF"}}) {
        *label = named(new QLabel(PanelInfo), name);
        (*label)->setTextFormat(Qt::PlainText);
        info->addWidget(*label);
    }
    PanelInfo->hide();

    // The file and printer dialogs of the design files and printouts; their commands come
    // with the editing area.
    const auto dialog = [this](const char* name, const QString& filter, QFileDialog::AcceptMode mode) {
        auto* d = named(new QFileDialog(this), name);
        d->setNameFilter(filter);
        d->setAcceptMode(mode);
        return d;
    };
    SaveDialogEntwurf = dialog("SaveDialogEntwurf", QStringLiteral("*.kve"), QFileDialog::AcceptSave);
    OpenDialogEntwurf = dialog("OpenDialogEntwurf", QStringLiteral("*.kve"), QFileDialog::AcceptOpen);
    SaveDialogFenster = dialog("SaveDialogFenster", QStringLiteral("*.kvf"), QFileDialog::AcceptSave);
    OpenDialogFenster = dialog("OpenDialogFenster", QStringLiteral("*.kvf"), QFileDialog::AcceptOpen);

    TimerScroll = named(new QTimer(this), "TimerScroll");
    TimerScroll->setInterval(50);
    TimerRefresh = named(new QTimer(this), "TimerRefresh");
    TimerRefresh->setInterval(100);
    connect(TimerRefresh, &QTimer::timeout, this, &TFormGrafik::TimerRefreshTimer);
    TimerRefresh->start();
}

TFormGrafik::~TFormGrafik()
{
    if (FormGrafik == this)
        FormGrafik = nullptr;
}

void TFormGrafik::buildMenu()
{
    MainMenu = named(new QMenuBar(this), "MainMenu");
    // The commands of the file menu, the program choice and the minimum and maximum views
    // belong to the editing area; until it is there they are not offered.
    MDatei = named(MainMenu->addMenu(QStringLiteral("Datei")), "MDatei");
    MBeenden = MDatei->addAction(QStringLiteral("Schließen"));
    MBeenden->setObjectName(QStringLiteral("MBeenden"));
    MBeenden->setEnabled(false);
    MProgWahl = named(MainMenu->addMenu(QStringLiteral("Programmwahl")), "MProgWahl");
    for (int p = 1; p <= 12; ++p) {
        QAction* a = MProgWahl->addAction(QStringLiteral("Programm ") + QString::number(p));
        a->setObjectName(QStringLiteral("MProgramm") + QString::number(p));
        a->setEnabled(false);
    }
    MAnsicht = named(MainMenu->addMenu(QStringLiteral("Ansicht")), "MAnsicht");
    MZeitenEin = MAnsicht->addAction(QStringLiteral("Zeiten einblenden"));
    MZeitenEin->setObjectName(QStringLiteral("MZeitenEin"));
    MZeitenEin->setCheckable(true);
    connect(MZeitenEin, &QAction::triggered, this, [this](bool on) {
        ZeitenEinPhasen = on ? 1 : 0;
        FUpDate();
    });
    QMenu* raster = named(MAnsicht->addMenu(QStringLiteral("Sekundenrasterdarstellung")), "MSekundenraster");
    const auto rasterAction = [this, raster](const char* name, const QString& caption, int value) {
        QAction* a = raster->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, value] { setRaster(value); });
        return a;
    };
    MKlein = rasterAction("MKlein", QStringLiteral("Klein"), 3);
    MMittel = rasterAction("MMittel", QStringLiteral("Mittel"), 6);
    MGross = rasterAction("MGross", QStringLiteral("Groß"), 12);
    MMinMax = named(MainMenu->addMenu(QStringLiteral("Min / Max Plan")), "MMinMax");
    for (auto [name, caption] : {std::pair{"MMinPlan", "Min. Signalzeitenplan"}, {"MMaxPlan", "Max. Signalzeitenplan"}}) {
        QAction* a = MMinMax->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);
    }
}

void TFormGrafik::buildPanels()
{
    // The tools come with the editing area; the panels hold their places.
    PanelZeichen = named(new QFrame(this), "PanelZeichen");
    PanelZeichen->setFrameShape(QFrame::StyledPanel);
    PanelZeichen->setMinimumHeight(30);
    PanelWerkzeug = named(new QFrame(this), "PanelWerkzeug");
    PanelWerkzeug->setFrameShape(QFrame::StyledPanel);
    auto* werkzeug = new QHBoxLayout(PanelWerkzeug);
    werkzeug->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(PanelWerkzeug);
        b->setObjectName(QStringLiteral("SGSP%1Einfuegen").arg(i + 2));
        b->setText(QStringLiteral("GSP") + QString::number(i + 2));
        b->setCheckable(true);
        b->setEnabled(false);
        werkzeug->addWidget(b);
        GSPS2B6[i] = b;
    }

    PanelBedien = named(new QFrame(this), "PanelBedien");
    PanelBedien->setFrameShape(QFrame::StyledPanel);
    auto* bedien = new QHBoxLayout(PanelBedien);
    bedien->setContentsMargins(4, 2, 4, 2);
    const auto button = [this, bedien](const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, PanelBedien), name);
        b->setEnabled(false);
        bedien->addWidget(b);
        return b;
    };
    ButtonOk = button("ButtonOk", QStringLiteral("OK"));
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"));
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"));
    ButtonKopier = button("ButtonKopier", QStringLiteral("Kopieren"));
    const auto edit = [this, bedien](const char* name, const QString& caption) {
        bedien->addWidget(new QLabel(caption, PanelBedien));
        auto* e = named(new QLineEdit(PanelBedien), name);
        e->setReadOnly(true);
        e->setMaximumWidth(60);
        bedien->addWidget(e);
        return e;
    };
    EditPos = edit("EditPos", QStringLiteral("Position:"));
    EditMesspunkt = edit("EditMesspunkt", QStringLiteral("Messpunkt:"));
    EditAbstand = edit("EditAbstand", QStringLiteral("Abstand zum Messpunkt:"));
    BitBtnMesspunkt = button("BitBtnMesspunkt", QStringLiteral("Messpunkt"));
    CheckBoxMessAus = named(new QCheckBox(QStringLiteral("Messfunktion aus"), PanelBedien), "CheckBoxMessAus");
    CheckBoxMessAus->setEnabled(false);
    bedien->addWidget(CheckBoxMessAus);
    CheckBoxNurAnfo = named(new QCheckBox(QStringLiteral("GSP2-6 nur PW. Anf."), PanelBedien), "CheckBoxNurAnfo");
    CheckBoxNurAnfo->setEnabled(false);
    bedien->addWidget(CheckBoxNurAnfo);
    bedien->addStretch(1);
}

template <typename Fn>
void TFormGrafik::male(Fn&& fn)
{
    QPainter painter(&Image->Picture);
    TPainterCanvas canvas(painter);
    Bild.Canvas = &canvas;
    Bild.BildBreite = Image->Picture.width();
    Bild.BildHoehe = Image->Picture.height();
    fn();
    Bild.Canvas = nullptr;
    painter.end();
    Image->update();
}

void TFormGrafik::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    EO::setOpen(EO::FPhasenplan, true);
    const int n = Bild.AktiveGruppen();
    Bild.SetzeMasse(Bild.ScaleFactor);
    Bild.FLLS = UmlaufzeitBegrenzt(PEDIT);
    const int hoehe = (n + 6) * Bild.FZAbst;
    Image->resize(Image->width(), hoehe);
    PanelPos->setGeometry(Bild.x0(), 0, 1, (n + 3) * Bild.FZAbst);
    MZeitenEin->setChecked(ZeitenEinPhasen != 0);
    FBild();
}

void TFormGrafik::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        EO::setOpen(EO::FPhasenplan, false);
}

void TFormGrafik::setRaster(int raster)
{
    RasterPhasen = raster;
    MKlein->setChecked(raster == 3);
    MMittel->setChecked(raster == 6);
    MGross->setChecked(raster == 12);
    FBild();
}

void TFormGrafik::FBild()
{
    Bild.CalcSW(Bild.FLLS);
    const int breite = Bild.CalcPpS(RasterPhasen);
    if (breite > Image->Picture.width()) {
        QImage groesser(breite, Image->Picture.height(), QImage::Format_RGB32);
        groesser.setDotsPerMeterX(DotsPerMeter96);
        groesser.setDotsPerMeterY(DotsPerMeter96);
        Image->Picture = groesser;
    }
    // The legend stays whole beside a short cycle, as the wider image showed it.
    const int legende = Bild.x0() + 14 * int(Bild.ScaleFactor * 67.0) + Bild.FRand;
    Image->resize(std::max(breite, legende), Image->height());
    FUpDate();
}

void TFormGrafik::FUpDate()
{
    Ausgeben = false;
    male([this] {
        Bild.FVorlage();
        BerechneZwischenZeiten(&PEDIT, PWahl);
        CheckWartesignal(&PEDIT);
        for (int g = 1; g <= Bild.AktiveGruppen(); ++g)
            Bild.FGruppeSoll(&PEDIT, g);
        ZeigePosition();
        if (Bild.ZeigeMesslinie) {
            Bild.FUmlauf(Bild.FLLS);
            Bild.FUmlaufUnten(Bild.FLLS);
        }
    });
}

void TFormGrafik::FZeilen()
{
    male([this] {
        for (int g = 1; g <= Bild.AktiveGruppen(); ++g)
            Bild.FGruppeSoll(&PEDIT, g);
    });
}

void TFormGrafik::TimerRefreshTimer()
{
    if (!Ausgeben)
        return;
    Ausgeben = false;
    FZeilen();
}

bool TFormGrafik::BerechneZwischenZeiten(const PD_TYP* P, int pnr)
{
    const bool ok = Zwi.TestZwischenZeiten(P, pnr);
    if (pnr == PWahl)
        ZFehlerAktiv = !ok;
    const bool fertig = !ZFehlerAktiv && !HUFehlerAktiv && !FehlerModify;
    ButtonOk->setEnabled(fertig);
    MBeenden->setEnabled(fertig);
    MProgWahl->setEnabled(!ZFehlerAktiv && !HUFehlerAktiv);
    ButtonKopier->setEnabled(!ZFehlerAktiv && !Bild.MaxPlan);
    ZeigeZwischenZeiten(pnr);
    return ok;
}

void TFormGrafik::ZeigeZwischenZeiten(int p)
{
    Zwi.ZeigeZwischenZeiten(p);
}

void TFormGrafik::CheckWartesignal(PD_TYP* P)
{
    const bool vtr = Ist_VTR();
    for (int g = 0; g < 32; ++g) {
        const bool gelb = GeDau1Da(P, g) || GeDau2Da(P, g) || GeBli1Da(P, g) || GeBli2Da(P, g);
        const bool stammGelb = SigGrpStamm[g].RG != 0 || SigGrpStamm[g].Ge != 0;
        if (gelb || (!vtr && stammGelb))
            P->Wartesignal[g] = 0;
    }
}

void TFormGrafik::CreateDehnList()
{
    if (Bild.MaxPlan)
        return;
    ::CreateDehnList(PEDIT, Bild.Max, MaxPlanInd ? DListIndMax : nullptr);
    SetCaption();
}

void TFormGrafik::SetCaption()
{
    const int p = std::clamp(PWahl, 0, 11);
    const QString programm = QString::number(p + 1) + GetProgBez(p);
    const QString minU = QString::number(Bild.Max.MinUmlauf);
    if (Bild.Max.MinUmlauf != Bild.Max.MaxUmlauf) {
        const QString umlauf = StringTools::substResourceString(4333, QStringLiteral("{1}"), minU, QStringLiteral("{2}"),
                                                                QString::number(Bild.Max.MaxUmlauf));
        setWindowTitle(StringTools::substResourceString(4334, QStringLiteral("{1}"), programm, QStringLiteral("{2}"), umlauf));
        return;
    }
    setWindowTitle(StringTools::substResourceString(4332, QStringLiteral("{1}"), programm, QStringLiteral("{2}"), minU));
}

void TFormGrafik::ZeigePosition()
{
    const int x = Bild.x0() + AnzPos * Bild.FPpS - ScrollBox->horizontalScrollBar()->value();
    PanelPos->move(x, PanelPos->y());
    EditPos->setText(sekunden(AnzPos));
    int abstand = 0;
    if (ZeigeMessPhasen != 0 && Bild.ZeigeMesslinie) {
        abstand = AnzPos - Bild.Messpunkt;
        if (abstand < 0)
            abstand += PEDIT.umlaufzeit;
    }
    EditAbstand->setText(sekunden(abstand));
}

bool TFormGrafik::TestZwiSignalAlle()
{
    return Zwi.TestZwiSignalAlle();
}

bool TFormGrafik::TestZwischenZeiten(const PD_TYP& program, int p)
{
    return Zwi.TestZwischenZeiten(&program, p);
}
