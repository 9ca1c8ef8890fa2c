/*
 * Gives the program editors their common window: look, scrollable picture, release of the
 * controls, error display and closing. A derived editor has to call baueBildflaeche before
 * setzeBereich and before it is first shown, because fitting the picture uses ScrollBox and Image
 * unchecked. Check results go into the list from fehlerListe, and fehlerGefunden then brings the
 * editor and the list window forward.
 */
#include "switchprograms/ProgEditor.h"

#include "checks/ErrorList.h"
#include "model/IntergreenQueries.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/MainWindowServices.h"
#include "widgets/DisplayScaling.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

namespace EO = EditorOpeners;

TProgEditor::TProgEditor(const QString& entryKey, QSize designSize)
    : TEditorForm(entryKey, Announce::Open)
{
    // The first character of the key is replaced by Form, so a key FAbc gives the object name
    // FormAbc.
    setObjectName(QStringLiteral("Form") + entryKey.mid(1));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    setMinimumSize(800, 600);
    resize(designSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240)); // cream
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    ScaleFactor = TDisplayScaling(this).displaySkalierungsFaktor;
    m_teil.ScaleFactor = ScaleFactor;
}

TProgEditor::~TProgEditor() = default;

QImage& TProgEditor::bild()
{
    if (m_picture.isNull()) {
        m_picture = QImage(kBildGroesse, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is cleared once before anything is drawn on
        // it.
        m_picture.fill(Qt::white);
    }
    return m_picture;
}

void TProgEditor::baueBildflaeche()
{
    ScrollBox = ProgRahmen::benannt(new QScrollArea(this), "ScrollBox");
    ScrollBox->setWidgetResizable(false);
    Image = ProgRahmen::benannt(new TProgImage(ScrollBox, m_picture), "Image");
    Image->resize(kBildGroesse);
    ScrollBox->setWidget(Image);
    // As a child of the viewport and not of Image, the panel stays in place while the picture
    // scrolls.
    PanelInfo = ProgRahmen::benannt(new QFrame(ScrollBox->viewport()), "PanelInfo");
    PanelInfo->hide();
}

void TProgEditor::setzeBereich(QSize bereich)
{
    // Kept so that resizeEvent can fit the picture again with the same area.
    m_bereich = bereich;
    ProgRahmen::passeBildAn(*ScrollBox, *Image, m_bereich, kBildGroesse);
}

void TProgEditor::resizeEvent(QResizeEvent* event)
{
    TEditorForm::resizeEvent(event);
    ProgRahmen::passeBildAn(*ScrollBox, *Image, m_bereich, kBildGroesse);
}

// The answer can change once the list window exists, so ask again for each check instead of
// keeping the reference.
TFehlerListe& TProgEditor::fehlerListe()
{
    if (auto* liste = EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise))
        return liste->Fehlerliste();
    // Without the list window the findings still decide; they are shown nowhere.
    if (!m_eigeneListe)
        m_eigeneListe = std::make_unique<TFehlerListe>();
    return *m_eigeneListe;
}

void TProgEditor::freigabe(bool ok)
{
    ButtonOk->setEnabled(ok);
    Menue.MBeenden->setEnabled(ok);
    // With NurP1 set, the program choice stays locked even when everything else is released.
    Menue.MProgWahl->setEnabled(ok && !NurP1);
    ButtonKopier->setEnabled(ok);
}

void TProgEditor::fehlerGefunden(int erstFehler)
{
    FehlerZeigen = true;
    ProgErstFehler = erstFehler;
    if (!isVisible() && AutoOeffnen != 0)
        EO::open(entryKey());
    PanelInfo->hide();
    QWidget* liste = EO::existingWindow(EO::FFehlerHinweise);
    if (liste && !liste->isVisible()) {
        // The list is told to do without cancelling before it opens; a list that is already
        // visible is left as it is.
        if (auto* l = EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise))
            l->OhneAbbrechen();
        EO::open(EO::FFehlerHinweise);
    }
}

void TProgEditor::zeigeMaxZwi(int PWahl) { LabelMaxZwi->setText(QString::number(GetMaxZwi(PWahl))); }

void TProgEditor::setzeRaster(int r)
{
    // Read before PutRaster overwrites it, so that the picture is redrawn just for a real change;
    // the menu tick is set either way.
    const int vorher = GetRaster();
    PutRaster(r);
    ProgRahmen::rasterHaken(Menue, r);
    if (r != vorher)
        FBild();
}

// Undoes the locks of freigabe so they do not carry over to the next showing, and hands the
// current window size to PutBreit and PutHoch.
void TProgEditor::schliessenAufraeumen()
{
    AlleFunktionenAus();
    ButtonOk->setEnabled(true);
    ButtonKopier->setEnabled(true);
    Menue.MBeenden->setEnabled(true);
    Menue.MProgWahl->setEnabled(true);
    PutBreit(width());
    PutHoch(height());
}

void TProgEditor::nachSchliessen()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetData();
    if (QWidget* liste = EO::existingWindow(EO::FFehlerHinweise); liste && liste->isVisible())
        liste->close();
}
