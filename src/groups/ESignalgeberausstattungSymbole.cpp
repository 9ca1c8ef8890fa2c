/*
 * Shows symbol pictures on two tabs of a frameless pop-up and closes as soon as one is pressed.
 * Both image maps have to be set before the first showing, when setVisible lays the pictures out;
 * the setters only refresh the caption. A press goes from TNamedImage to OkClick, which leaves the
 * choice in SelectName and SelectSystem and ends with 1, while the cancel paths clear the name and
 * end with 2. Each symbol puts two widgets on its tab's stack, a spacer and a picture, so places
 * and heights are worked out from half the stack size.
 */
#include "groups/ESignalgeberausstattungSymbole.h"

#include "common/KvAssert.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ModalRunner.h"
#include "text/StringTools.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TFormESignalgeberausstattungSymbole* FormESignalgeberausstattungSymbole = nullptr;

namespace {

// Holds ten cells of 50 + 4 px, 540 in all, with one pixel to spare. A width below 540 would drop
// AddImage to nine per row, while flowHoehe goes on reckoning with ten.
constexpr int kFlowBreite = 541;
constexpr int kBild = 50;
constexpr int kAbstand = 4;
// The row step equals kBild plus kAbstand and has to follow when either of them changes.
constexpr int kZeile = 54;

// The cross of the close picture, drawn once.
QPixmap schliessenBild()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(3, 3, 12, 12);
    painter.drawLine(12, 3, 3, 12);
    return p;
}

} // namespace

TNamedImage::TNamedImage(QWidget* parent) : QLabel(parent) {}

// The signal goes out on the press, not on the release, and for the left button only.
void TNamedImage::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

TFormESignalgeberausstattungSymbole::TFormESignalgeberausstattungSymbole(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormESignalgeberausstattungSymbole"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setFixedSize(572, 305);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    panel->setGeometry(rect());
    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->setGeometry(3, 3, 566, 299);
    // Builds one tab and hands its three widgets back through the reference parameters. The scroll
    // area does not resize its widget, so the panel keeps the one-row size given here until fuelle
    // enlarges it; the scroll range follows from that size.
    auto tab = [this](const char* sheet, const char* scroll, const char* flow, const QString& caption, QWidget*& sheetOut,
                      QScrollArea*& scrollOut, QWidget*& flowOut) {
        sheetOut = new QWidget;
        sheetOut->setObjectName(QLatin1String(sheet));
        PageControl1->addTab(sheetOut, caption);
        scrollOut = new QScrollArea(sheetOut);
        scrollOut->setObjectName(QLatin1String(scroll));
        scrollOut->setGeometry(0, 0, 560, 272);
        scrollOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The wheel events arrive at the viewport, not at the scroll area, so eventFilter has to
        // watch the viewport.
        scrollOut->viewport()->installEventFilter(this);
        flowOut = new QWidget;
        flowOut->setObjectName(QLatin1String(flow));
        flowOut->resize(kFlowBreite, kZeile);
        scrollOut->setWidget(flowOut);
    };
    tab("TabSheetSystem", "ScrollBoxSystem", "FlowPanelSystem", QStringLiteral("Standard"), TabSheetSystem, ScrollBoxSystem,
        FlowPanelSystem);
    // Has to be added second: setVisible hides this tab by its index 1.
    tab("TabSheetBenutzer", "ScrollBoxBenutzer", "FlowPanelBenutzer", QStringLiteral("Benutzer"), TabSheetBenutzer,
        ScrollBoxBenutzer, FlowPanelBenutzer);
    // The caption and the close picture sit in the tab row beside the tabs, as the tab widget's
    // corner, so the tabs keep the room their texts need; where they fit, the caption starts
    // where the design puts it.
    auto* kopf = new QWidget(PageControl1);
    kopf->setObjectName(QStringLiteral("PanelKopf"));
    auto* zeile = new QHBoxLayout(kopf);
    zeile->setContentsMargins(0, 0, 3, 0);
    zeile->setSpacing(0);
    LabelInfo = new QLabel(kopf);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setTextFormat(Qt::PlainText);
    LabelInfo->setAlignment(Qt::AlignCenter);
    LabelInfo->setAutoFillBackground(true);
    LabelInfo->setBackgroundRole(QPalette::Button);
    LabelInfo->setFixedSize(306, 16);
    zeile->addWidget(LabelInfo);
    ImageClose = new TNamedImage(kopf);
    ImageClose->setObjectName(QStringLiteral("ImageClose"));
    ImageClose->setFixedSize(16, 16);
    ImageClose->setScaledContents(true);
    ImageClose->setPixmap(schliessenBild());
    // The tab widget places its corner by the corner's size hint: the gap is a fixed spacing.
    const int tabs = std::max(127, PageControl1->tabBar()->sizeHint().width());
    // Fills the row between caption and close picture. The last 16 is the width of the picture,
    // which is not in the layout yet. With tabs of 127 px and a head of 306 + 3 px this gives 566
    // - 127 - 309 - 16 = 114; wider tabs shrink the gap, at most down to 0.
    zeile->insertSpacing(1, std::max(0, PageControl1->width() - tabs - kopf->sizeHint().width() - 16));
    zeile->addWidget(ImageClose);
    PageControl1->setCornerWidget(kopf, Qt::TopRightCorner);
    connect(ImageClose, &TNamedImage::clicked, this, [this] { ImageCloseMouseDown(); });
    updateInfo();
}

// Takes an index from 0, as setKammer does; the caption shows both plus 1. setAnzahlKammern takes
// a count, which is shown unchanged.
void TFormESignalgeberausstattungSymbole::setSignalgeber(int signalgeber)
{
    m_Signalgeber = signalgeber;
    updateInfo();
}

void TFormESignalgeberausstattungSymbole::setKammer(int kammer)
{
    m_Kammer = kammer;
    updateInfo();
}

void TFormESignalgeberausstattungSymbole::setAnzahlKammern(int anzahl)
{
    m_AnzahlKammern = anzahl;
    updateInfo();
}

void TFormESignalgeberausstattungSymbole::setSignalgeberbezeichnung(const QString& bezeichnung)
{
    m_Signalgeberbezeichnung = bezeichnung;
    updateInfo();
}

// Text 7101 is used when the head has a name, 7100 when it has none. The name goes in with the
// second step, so a "{1}" or "{2}" inside a name is not replaced.
void TFormESignalgeberausstattungSymbole::updateInfo()
{
    QString text = StringTools::substResourceString(m_Signalgeberbezeichnung.isEmpty() ? 7100 : 7101, QStringLiteral("{1}"),
                                                    QString::number(m_Signalgeber + 1), QStringLiteral("{2}"),
                                                    QString::number(m_Kammer + 1));
    text = StringTools::substString(text, QStringLiteral("{3}"), QString::number(m_AnzahlKammern), QStringLiteral("{4}"),
                                    m_Signalgeberbezeichnung);
    LabelInfo->setText(text);
}

// Takes the number of widgets, two per symbol. One symbol (2) gives 54 px, 2 to 11 symbols (4 to
// 22) give 108 and 12 to 21 give 162. An empty stack still gives one row, because -0.1 is rounded
// up to 0. The result is never lower than the rows AddImage fills.
int TFormESignalgeberausstattungSymbole::flowHoehe(int controls)
{
    return int(kZeile * (std::ceil((controls - 2) / 2.0 / 10.0) + 1));
}

// Appends one symbol at the next free cell, counted from the stack. With 12 symbols already
// placed, platz is 12 and the new one goes to column 2 of row 1, at x 108 and y 54. The panel owns
// both widgets as their parent; the stack only points to them.
void TFormESignalgeberausstattungSymbole::AddImage(QWidget* flowPanel, const QString& name, const QImage& bild,
                                                   const QString& hint, std::vector<QWidget*>& stack)
{
    const int platz = int(stack.size()) / 2;
    const int proZeile = kFlowBreite / (kBild + kAbstand);
    const int x = (platz % proZeile) * (kBild + kAbstand);
    const int y = (platz / proZeile) * kZeile;
    auto* image = new TNamedImage(flowPanel);
    image->setObjectName(QStringLiteral("Symbol_") + name);
    image->setGeometry(x, y, kBild, kBild);
    image->setScaledContents(true);
    image->setPixmap(QPixmap::fromImage(bild));
    image->setToolTip(hint);
    image->SymbolName = name;
    connect(image, &TNamedImage::clicked, this, [this, image] { OkClick(image); });
    auto* spacer = new QWidget(flowPanel);
    spacer->setGeometry(x + kBild, y, kAbstand, kZeile);
    // Shown themselves, so that the pictures on the tab not on top count as shown too.
    image->show();
    spacer->show();
    // The spacer goes in before its picture, so the pictures are at the odd positions of the
    // stack.
    stack.push_back(spacer);
    stack.push_back(image);
}

// Places the symbols in the order of the map, with the first part of an entry as tooltip and the
// second as picture. The height comes last because it depends on the full stack.
void TFormESignalgeberausstattungSymbole::fuelle(QWidget* flowPanel, const ImageMap& map, std::vector<QWidget*>& stack)
{
    for (const auto& [name, eintrag] : map)
        AddImage(flowPanel, name, eintrag.second, eintrag.first, stack);
    flowPanel->resize(kFlowBreite, flowHoehe(int(stack.size())));
}

void TFormESignalgeberausstattungSymbole::setVisible(bool visible)
{
    // The pictures are placed before the window appears: each one placed in a shown panel
    // would ask the panel for a new layout and a repaint of its own.
    if (visible && !m_aufgebaut) {
        // Checked here because fuelle dereferences both pointers. Once m_aufgebaut is set it is
        // not taken back, so a map exchanged later no longer changes the pictures.
        KV_ASSERT(ImageSystemMap != nullptr, "ImageSystemMap");
        KV_ASSERT(ImageUserMap != nullptr, "ImageUserMap");
        m_aufgebaut = true;
        fuelle(FlowPanelSystem, *ImageSystemMap, m_ImagesSystem);
        fuelle(FlowPanelBenutzer, *ImageUserMap, m_ImagesBenutzer);
        // Without user symbols the second tab would be blank, so it is hidden.
        PageControl1->setTabVisible(1, !m_ImagesBenutzer.empty());
    }
    QDialog::setVisible(visible);
}

// Each showing by the program starts without a choice, on the first tab and scrolled to the top.
// Events from the window system, such as a restore, return early and leave tab and scroll position
// alone.
void TFormESignalgeberausstattungSymbole::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    SelectName.clear();
    SelectSystem = false;
    PageControl1->setCurrentIndex(0);
    ScrollBoxSystem->verticalScrollBar()->setValue(0);
    ScrollBoxBenutzer->verticalScrollBar()->setValue(0);
}

// The parent panel tells which map the symbol came from, as the same name could be in both. A
// picture without a name counts as a cancel, since an empty SelectName means that nothing was
// chosen.
void TFormESignalgeberausstattungSymbole::OkClick(TNamedImage* image)
{
    SelectName = image->SymbolName;
    SelectSystem = image->parentWidget() == FlowPanelSystem;
    done(SelectName.isEmpty() ? 2 : 1);
}

void TFormESignalgeberausstattungSymbole::ImageCloseMouseDown()
{
    SelectName.clear();
    done(2);
}

// Escape ends here. The base version is not called, as it would close with 0 instead of the 2 used
// for a cancel.
void TFormESignalgeberausstattungSymbole::reject()
{
    SelectName.clear();
    done(2);
}

// Turning the wheel away from the user gives a positive delta and moves up. A usual notch of 120
// shifts the bar by 120 / 60 = 2, and the clamp keeps it between 0 and its maximum.
void TFormESignalgeberausstattungSymbole::ScrollBoxMouseWheel(QScrollArea* box, QWheelEvent* event)
{
    QScrollBar* bar = box->verticalScrollBar();
    bar->setValue(std::clamp(bar->value() - event->angleDelta().y() / 60, 0, bar->maximum()));
}

// Returning true swallows the wheel event; other events, and wheel events of other widgets, go on
// to QDialog. The cast is valid because the type was tested before.
bool TFormESignalgeberausstattungSymbole::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // The wheel steps the list by the fixed amount only, not also by the scroll area's own.
        for (QScrollArea* box : {ScrollBoxSystem, ScrollBoxBenutzer}) {
            if (watched == box->viewport()) {
                ScrollBoxMouseWheel(box, static_cast<QWheelEvent*>(event));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TFormESignalgeberausstattungSymbole::ShowModal() { return ModalRunner::run(*this); }
