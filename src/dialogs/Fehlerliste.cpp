#include "dialogs/Fehlerliste.h"

#include "common/AppGlobals.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "printing/Canvas.h"
#include "printing/PrintService.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/Texts.h"
#include "widgets/FensterPlatz.h"
#include "widgets/Mnemonics.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QPlainTextEdit>

#include <algorithm>

namespace EO = EditorOpeners;

TFormFehlerliste* FormFehlerliste = nullptr;

namespace {

constexpr int kBreite = 800;
constexpr int kPanelHoehe = 41;
constexpr int kKnopfY = 8;
constexpr int kKnopfB = 75;
constexpr int kKnopfH = 25;
constexpr int kDruckenOhne = 640;
constexpr int kDruckenMit = 563;
constexpr int kAbbruchX = 640;
constexpr int kOkX = 717;

} // namespace

TFormFehlerliste::TFormFehlerliste(TFehlerListe& model, QWidget* parent) : QDialog(parent, Qt::Window), Model(model)
{
    setObjectName(QStringLiteral("FormFehlerliste"));
    setWindowTitle(QStringLiteral("Aktuelle Fehlerliste"));
    buildForm();
    Model.setObserver([this](int first) { folge(first); });
}

TFormFehlerliste::~TFormFehlerliste()
{
    Model.setObserver({});
}

void TFormFehlerliste::buildForm()
{
    resize(kBreite, 520);
    // A plain text control lays out only the lines in view, so tens of thousands of
    // findings cost no more to show than a screenful.
    Liste = new QPlainTextEdit(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setReadOnly(true);
    Liste->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The list is only ever written by the checks: no edit history to keep.
    Liste->setUndoRedoEnabled(false);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHoehe);
    auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, kKnopfY, kKnopfB, kKnopfH);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    ButtonDrucken = button("ButtonDrucken", QStringLiteral("&Drucken"), kDruckenOhne);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), kAbbruchX);
    ButtonOk = button("ButtonOk", QStringLiteral("OK"), kOkX);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormFehlerliste::ButtonOkClick);
    connect(ButtonAbbruch, &QPushButton::clicked, this, &TFormFehlerliste::ButtonAbbruchClick);
    connect(ButtonDrucken, &QPushButton::clicked, this, &TFormFehlerliste::ButtonDruckenClick);
    ButtonAbbruch->hide();
}

void TFormFehlerliste::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Liste->setGeometry(0, 0, width(), height() - kPanelHoehe);
    Panel1->setGeometry(0, height() - kPanelHoehe, width(), kPanelHoehe);
}

void TFormFehlerliste::folge(int first)
{
    // A check writes its lines in one go; the document takes them all at once afterwards,
    // which costs far less than one document change per line.
    // Lines are only ever appended, so the document lacks exactly the lines past its count.
    if (first < 0)
        m_neuAufbauen = true;
    if (m_abgleichGeplant)
        return;
    m_abgleichGeplant = true;
    QMetaObject::invokeMethod(this, &TFormFehlerliste::Abgleichen, Qt::QueuedConnection);
}

void TFormFehlerliste::Abgleichen()
{
    m_abgleichGeplant = false;
    const std::vector<ErrorListLine>& lines = Model.lines();
    size_t from = m_gezeigt.size();
    if (m_neuAufbauen) {
        m_neuAufbauen = false;
        // A check run again on the same data writes the same lines: the document keeps the
        // lines up to the first that differs. While the list is on the screen it starts afresh
        // as it always did, so the view goes back to the top; hidden, the next showing does that.
        from = (isVisible() && !m_zeigtSich) ? 0 : gleicheZeilen(lines);
        if (from == 0) {
            Liste->clear();
        } else if (from < m_gezeigt.size()) {
            // Everything after the line kept last goes, its line end included.
            QTextCursor cut(Liste->document()->findBlockByNumber(int(from) - 1));
            cut.movePosition(QTextCursor::EndOfBlock);
            cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
        m_gezeigt.resize(from);
    }
    if (from >= lines.size())
        return;
    QTextDocument* doc = Liste->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (size_t i = from; i < lines.size(); ++i) {
        QTextCharFormat format;
        format.setForeground(QColor::fromRgb(lines[i].colour));
        format.setFontPointSize(lines[i].size);
        // The empty document's one block takes the first line.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(lines[i].text, format);
    }
    cursor.endEditBlock();
    m_gezeigt.insert(m_gezeigt.end(), lines.begin() + std::ptrdiff_t(from), lines.end());
}

size_t TFormFehlerliste::gleicheZeilen(const std::vector<ErrorListLine>& lines) const
{
    const size_t n = std::min(lines.size(), m_gezeigt.size());
    size_t i = 0;
    while (i < n && lines[i].text == m_gezeigt[i].text && lines[i].colour == m_gezeigt[i].colour
           && lines[i].size == m_gezeigt[i].size)
        ++i;
    return i;
}

void TFormFehlerliste::OhneAbbrechen()
{
    Result = 0;
    ButtonOk->setText(LoadStr(10215));
    ButtonAbbruch->hide();
    ButtonDrucken->move(kDruckenOhne, kKnopfY);
    // The buttons have their letters however the list is shown: a save, a send and a load
    // show it without the main window's opening, which gives the editors theirs.
    giveWindowMnemonics(this);
}

void TFormFehlerliste::MitAbbrechen()
{
    Result = 0;
    ButtonOk->setText(LoadStr(10214));
    ButtonAbbruch->show();
    ButtonDrucken->move(kDruckenMit, kKnopfY);
    giveWindowMnemonics(this);
}

EO::PruefAntwort TFormFehlerliste::Fragen(bool mitAbbrechen)
{
    if (mitAbbrechen)
        MitAbbrechen();
    else
        OhneAbbrechen();
    ModalRunner::run(*this);
    return Result == 2 ? EO::PruefAntwort::Abbrechen : EO::PruefAntwort::Ignorieren;
}

void TFormFehlerliste::FragenOffen()
{
    MitAbbrechen();
    EO::setNormal(this);
    EO::showInFront(this);
}

void TFormFehlerliste::ButtonOkClick()
{
    // Whoever showed the list, "Ignorieren" confirms the timing plan editor's pending OK. The
    // list is left first: the editor's close closes a list still open, which would be
    // "Abbrechen".
    const bool planBestaetigen = QString(ButtonOk->text()).remove(u'&') == LoadStr(10214);
    accept();
    if (planBestaetigen) {
        if (auto* plan = EO::windowAs<EO::IPlanEditorClose>(EO::FPhasenplan))
            plan->OkZumachen();
    }
}

void TFormFehlerliste::ButtonAbbruchClick()
{
    Result = 2;
    QDialog::reject();
}

void TFormFehlerliste::reject()
{
    // Only "Ignorieren" lets a waiting send or save go on; the close box stops it as
    // "Abbrechen" does.
    if (!ButtonAbbruch->isHidden())
        Result = 2;
    QDialog::reject();
}

void TFormFehlerliste::ButtonDruckenClick()
{
    GetSeiten();
    if (IPrintService* service = printService())
        service->DruckFehlerliste();
}

void TFormFehlerliste::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FensterPlatz::wiederherstellen(this);
    if (IMainWindowServices* services = mainWindowServices()) {
        services->setWindowEntryVisible(EO::FFehlerHinweise, true);
        services->SetECStatus();
    }
    m_zeigtSich = true;
    Abgleichen();
    m_zeigtSich = false;
    Liste->setFocus();
    Liste->moveCursor(QTextCursor::Start);
}

void TFormFehlerliste::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    FensterPlatz::merken(this);
    if (Ende)
        return;
    if (IMainWindowServices* services = mainWindowServices()) {
        services->setWindowEntryVisible(EO::FFehlerHinweise, false);
        services->SetECStatus();
    }
}

void TFormFehlerliste::keyPressEvent(QKeyEvent* event)
{
    if (HelpGrund(event))
        return;
    // Escape is "Abbrechen", as the close box is; with OK alone it closes the list.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormFehlerliste::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HelpGrund(static_cast<QKeyEvent*>(event)))
        return true;
    // Return presses the focused button. The buttons are no default buttons, so that Return
    // in the list itself lets no waiting save or send go on.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* knopf = qobject_cast<QPushButton*>(watched);
        if (knopf && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            knopf->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- printout ----

void TFormFehlerliste::SetKopieen(bool C, int Z)
{
    Collate = C;
    Kopieen = Z == 0 ? 1 : Z;
}

bool TFormFehlerliste::Drucken(QPagedPaintDevice& device)
{
    return printOwnJob(device, true, [this](IPrinter& printer) { Drucken(printer); });
}

namespace {

// A line cut into rows that each fit passt(), at its last blank that lets the row fit where
// there is one, else at the last character that does; the rows after the first are
// indented, so a reader sees where a finding goes on.
template <typename Passt>
QStringList zeilenUmbruch(const QString& text, const Passt& passt)
{
    static const QString einzug = QStringLiteral("    ");
    QStringList teile;
    QString rest = text;
    while (!passt(rest)) {
        // The longest prefix that fits; at least one character, so the loop ends.
        qsizetype lo = 1, hi = rest.size() - 1;
        while (lo < hi) {
            const qsizetype mitte = (lo + hi + 1) / 2;
            if (passt(rest.left(mitte)))
                lo = mitte;
            else
                hi = mitte - 1;
        }
        qsizetype schnitt = lo;
        const qsizetype blank = rest.lastIndexOf(u' ', lo);
        // A cut at a blank far back would leave a short row and gain nothing.
        if (blank > einzug.size() && blank > lo / 2)
            schnitt = blank;
        // A row after the first takes at least one character past its indent, so the rest shrinks.
        if (!teile.isEmpty())
            schnitt = std::max(schnitt, einzug.size() + 1);
        const QString weiter = rest.mid(schnitt).trimmed();
        teile << rest.left(schnitt);
        if (weiter.isEmpty())
            return teile;
        rest = einzug + weiter;
    }
    teile << rest;
    return teile;
}

} // namespace

void TFormFehlerliste::umbrechen(IPrinter& P)
{
    // A row keeps as far from the frame's right line as the text starts from its left one.
    SetCourier(P);
    const int breite = P.pageWidth() - 2 * Sp1TA;
    ICanvas& canvas = P.canvas();
    const CanvasFont normal = canvas.font();
    m_druck.ListeLoeschen();
    m_druck.SetPlanTyp(Model.PlanTyp());
    for (const ErrorListLine& zeile : Model.lines()) {
        CanvasFont font = normal;
        font.bold = TFehlerListe::CheckUeberschrift(zeile.text);
        canvas.setFont(font);
        m_druck.SetFarbe(zeile.colour);
        m_druck.SetGroesse(zeile.size);
        const auto passt = [&](const QString& t) { return canvas.textWidth(t) <= breite; };
        if (passt(zeile.text) || breite <= 0)
            m_druck.Zeile(zeile.text);
        else
            for (const QString& teil : zeilenUmbruch(zeile.text, passt))
                m_druck.Zeile(teil);
    }
    canvas.setFont(normal);
    m_druck.GetSeiten();
}

void TFormFehlerliste::Drucken(IPrinter& P)
{
    umbrechen(P);
    const QString titel = m_druck.Titel();
    const int seiten = m_druck.SollSeiten();
    SollSeitenGes = seiten * Kopieen;
    SCountGes = 0;
    if (Collate) {
        for (int k = 0; k < Kopieen; ++k) {
            int start = 0;
            for (SCount = 1; SCount <= seiten; ++SCount) {
                Drucken1Seite(P, titel, start);
                start += SollZeilen;
            }
        }
        return;
    }
    int start = 0;
    for (SCount = 1; SCount <= seiten; ++SCount) {
        for (int k = 0; k < Kopieen; ++k)
            Drucken1Seite(P, titel, start);
        start += SollZeilen;
    }
}

void TFormFehlerliste::Drucken1Seite(IPrinter& P, const QString& Titel, int Start)
{
    MaskeDrucken(P, QRect(), Titel, PRand, PStartX, PStartY);
    SetCourier(P);
    SollZeilen = m_druck.GetZeilen(Start);
    PIZ = Start;
    for (int i = 0; i < SollZeilen; ++i) {
        Zeile = m_druck.lines()[size_t(PIZ)].text;
        Ueberschrift = TFehlerListe::CheckUeberschrift(Zeile);
        PZeile(P, i);
        ++PIZ;
    }
    SeitenEnde(P, SCount, m_druck.SollSeiten(), DirDaten);
    ++SCountGes;
    if (SCountGes < SollSeitenGes)
        P.newPage();
}

void TFormFehlerliste::SetCourier(IPrinter& P)
{
    Sp1TA = int(P.pageWidth() * 0.085);
    CanvasFont font;
    font.name = QStringLiteral("Courier New");
    font.size = 10;
    font.bold = false;
    P.canvas().setFont(font);
}

void TFormFehlerliste::PZeile(IPrinter& P, int Z)
{
    const int H = P.pageHeight();
    const int schritt = int(H * 0.016);
    PStartY = int(H * 0.086) + Z * schritt;
    CanvasFont font = P.canvas().font();
    font.bold = Ueberschrift;
    P.canvas().setFont(font);
    P.canvas().textOut(Sp1TA, PStartY, Zeile);
    font.bold = false;
    P.canvas().setFont(font);
}
