/*
 * Shows a modal information box with a drawn picture, version lines and a list of device types.
 * The constructor builds the fixed parts, while the version texts are fetched from the main window
 * service at each showing. showEvent and hideEvent pair FormShow with FormHide, which switch the
 * main window's about entry on and off. The service may be absent: the texts are then filled with
 * empty values and no entry is switched.
 */
#include "About.h"

#include "DialogLook.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "text/StringTools.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

TAboutBox* AboutBox = nullptr;

namespace {

// The program's picture: a signal head with its three lamps.
QPixmap productPicture(int width, int height)
{
    QPixmap pm(width, height);
    // A new pixmap holds undefined pixels, so it is cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width, h = height;
    p.setPen(QPen(QColor(40, 40, 40), w / 32));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(w * 0.2, h * 0.02, w * 0.6, h * 0.78), w * 0.1, w * 0.1);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(w * 0.45, h * 0.8, w * 0.1, h * 0.18));
    const QColor lamps[3] = {QColor(220, 30, 30), QColor(240, 180, 0), QColor(20, 170, 70)};
    const qreal d = w * 0.4;
    // Lamp size follows the width, lamp spacing the height. For 56 by 112 each lamp is 22.4 across
    // and the tops lie at 6.72, 34.16 and 61.6, so the last ends at 84, inside the housing that
    // ends at 89.6. The lamps would overlap once 0.4 of the width exceeds 0.245 of the height.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        p.drawEllipse(QRectF(w * 0.3, h * 0.06 + i * h * 0.245, d, d));
    }
    return pm;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(s(16), s(16), s(56), s(112));
    // Reads the size set just above, so the picture is drawn in scaled pixels and needs no
    // stretching.
    Image1->setPixmap(productPicture(Image1->width(), Image1->height()));

    // The pattern is kept apart from the label, because each showing replaces the placeholders in
    // the label's text and needs them again the next time.
    m_versionDesign = QStringLiteral("Korvalinde {v}  (64Bit -  Version) - Build {b}");
    LabelKorvalinde = makeLabel(this, "LabelKorvalinde", QString());
    QFont title = font();
    title.setBold(true);
    title.setPixelSize(s(16));
    LabelKorvalinde->setFont(title);
    LabelKorvalinde->setGeometry(s(88), s(16), s(300), s(22));
    Label4 = makeLabel(this, "Label4", QString());
    Label4->setGeometry(s(88), s(44), s(300), s(15));
    LabelVersion = makeLabel(this, "LabelVersion", m_versionDesign);
    // A build from an exported tree names its commit time and commit: the line wraps at a
    // space onto the room left above the controller list.
    LabelVersion->setWordWrap(true);
    LabelVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelVersion->setGeometry(s(88), s(62), s(300), s(28));

    Label1 = makeLabel(this, "Label1", QStringLiteral("Zur Programmierung von KSL 48, KSL 24, KSL 12"));
    Label2 = makeLabel(this, "Label2", QStringLiteral("KSL 5000 R, KSL 700, KSL 3900 - ab Version 5.0x"));
    Label3 = makeLabel(this, "Label3", QStringLiteral("VTR 88 M, VTR 8000 / 8800"));
    Label6 = makeLabel(this, "Label6", QStringLiteral("ab Version 6.xx"));
    // The version line reaches from 62 to 90, so the list starts right there; its lines sit at 90,
    // 106, 122 and 138 and end at 153, above the button at 166.
    int top = 90;
    for (QLabel* l : {Label1, Label2, Label3, Label6}) {
        l->setGeometry(s(88), s(top), s(300), s(15));
        top += 16;
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(s(164), s(166), s(75), s(25));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    setFixedSize(s(404), s(204));
}

int TAboutBox::ShowModal()
{
    return ModalRunner::run(*this);
}

void TAboutBox::FormShow()
{
    IMainWindowServices* main = mainWindowServices();
    if (main)
        main->setAboutEntryVisible(true);
    const QString eintrag = main ? main->versionsEintrag() : QString();
    const QString datum = main ? main->versionsDatum() : QString();
    const QString nummer = main ? main->versionsnummer() : QString();
    const QString build = main ? main->versionsBuild() : QString();
    LabelKorvalinde->setText(StringTools::substResourceString(1100, QStringLiteral("{1}"), eintrag));
    Label4->setText(StringTools::substResourceString(1101, QStringLiteral("{1}"), datum));
    LabelVersion->setText(StringTools::substString(m_versionDesign, QStringLiteral("{v}"), nummer,
                                                   QStringLiteral("{b}"), build));
}

void TAboutBox::FormHide()
{
    if (IMainWindowServices* main = mainWindowServices())
        main->setAboutEntryVisible(false);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore by the window system is not a new opening, so it neither fetches the texts again
    // nor moves the box.
    if (event->spontaneous())
        return;
    FormShow();
    centreOverMainWindow(this);
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising sends a spontaneous hide; the entry stays visible then, as the box is still open.
    if (!event->spontaneous())
        FormHide();
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // HelpGrund gets each key first; what it does not take goes to QDialog, so Escape and Enter
    // keep working.
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
