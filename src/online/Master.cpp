#include "online/Master.h"

#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "link/BytePort.h"
#include "link/LinkState.h"
#include "model/ImageConversion.h"
#include "online/OnlineWindow.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/Shape.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TFormMaster* FormMaster = nullptr;

namespace EO = EditorOpeners;

namespace {

// The mode codes of the radio items: single, master, slave.
constexpr uint8_t kModus[3] = {6, 12, 3};
// The installation type of a controller whose mode can be switched.
constexpr uint8_t kUmschaltbar = 6;
constexpr int AnfrageModusLesen = 5600;
constexpr int AnfrageModusSchreiben = 5650;

} // namespace

TFormMaster::TFormMaster(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormMaster"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(330, 190);

    Label3 = new QLabel(QStringLiteral("Übertragung aktiv:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(180, 16, 110, 17);
    ShapeUeb = new TShape(this);
    ShapeUeb->setObjectName(QStringLiteral("ShapeUeb"));
    ShapeUeb->setShape(TShape::stCircle);
    ShapeUeb->setBrushColor(Qt::white);
    ShapeUeb->setGeometry(294, 14, 20, 20);

    RadioGroupTyp = new QGroupBox(QStringLiteral("Eingestellte Betriebsart"), this);
    RadioGroupTyp->setObjectName(QStringLiteral("RadioGroupTyp"));
    RadioGroupTyp->setGeometry(16, 44, 200, 100);
    m_gruppe = new QButtonGroup(this);
    const QString texte[3] = {QStringLiteral("Einzelbetrieb"), QStringLiteral("Masterbetrieb"),
                              QStringLiteral("Slavebetrieb")};
    for (int i = 0; i < 3; ++i) {
        Items[i] = new QRadioButton(texte[i], RadioGroupTyp);
        Items[i]->setObjectName(QStringLiteral("RadioGroupTypItem") + QString::number(i));
        Items[i]->setGeometry(12, 22 + i * 24, 180, 20);
        m_gruppe->addButton(Items[i], i);
    }

    ButtonOk = makeButton(QStringLiteral("Umschalten"), QStringLiteral("ButtonOk"), QRect(228, 60, 90, 28));
    ButtonAbbruch = makeButton(QStringLiteral("Schließen"), QStringLiteral("ButtonAbbruch"), QRect(228, 150, 90, 28));
    ButtonOk->setEnabled(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    // Once the mode is read the dialog waits for the user with no request running: it says
    // itself that its line has ended, as the windows that poll do.
    LabelVerbindung = new QLabel(LoadStr(11644).section(QStringLiteral("\r\n"), 0, 0), this);
    LabelVerbindung->setObjectName(QStringLiteral("LabelVerbindung"));
    LabelVerbindung->setTextFormat(Qt::PlainText);
    LabelVerbindung->setStyleSheet(QStringLiteral("color: red"));
    LabelVerbindung->setWordWrap(true);
    LabelVerbindung->setGeometry(16, 148, 206, 34);
    LabelVerbindung->hide();
    m_leitung = OnlineTicks::make(this, [this] { leitungDa(); });

    if (StringTools().getIsEnglish()) {
        const float f = TDisplayScaling(this).displaySkalierungsFaktor;
        Label3->move(Label3->x() - int(16 * f), Label3->y());
        RadioGroupTyp->resize(RadioGroupTyp->width() - int(15 * f), RadioGroupTyp->height());
    }
    routeKeys();
}

TFormMaster::~TFormMaster()
{
    if (FormMaster == this)
        FormMaster = nullptr;
}

bool TFormMaster::leitungDa()
{
    const bool da = BytePorts::controller() != nullptr;
    LabelVerbindung->setVisible(!da);
    return da;
}

int TFormMaster::ItemIndex() const { return m_gruppe->checkedId(); }

void TFormMaster::waehle(int index)
{
    // An exclusive group cannot be emptied by unchecking its button.
    m_gruppe->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        Items[i]->setChecked(i == index);
    m_gruppe->setExclusive(true);
}

void TFormMaster::FormShow()
{
    AD_to_Steu();
    setWindowEntryShown(EO::FMaster, true);
    setWindowTitle(StringTools::substResourceString(12301, QStringLiteral("{1}"), ComSteu));
    ATyp_P = 0;
    ATyp_E = 0;
    waehle(-1);
    ButtonOk->setEnabled(false);
    ButtonAbbruch->setFocus();
    S_Sch = AnfrageModusLesen;
    ShapeUeb->setBrushColor(Qt::green);
    leitungDa();
    m_leitung->start();
}

void TFormMaster::FormHide()
{
    m_leitung->stop();
    if (Ende)
        return;
    setWindowEntryShown(EO::FMaster, false);
    S_Sch = 0;
    if (FormKey && FormKey->isVisible())
        FormKey->hide();
}

void TFormMaster::TypDa()
{
    ShapeUeb->setBrushColor(Qt::white);
    if (ATyp_P != kUmschaltbar) {
        hide();
        TMsgBox::ShowMessageBox(12300, 1004, MbIconError);
        return;
    }
    int index = -1;
    for (int i = 0; i < 3; ++i) {
        if (kModus[i] == ATyp_E)
            index = i;
    }
    waehle(index);
    ButtonOk->setEnabled(true);
}

void TFormMaster::AntwortDa() { ShapeUeb->setBrushColor(Qt::white); }

void TFormMaster::ButtonOkClick()
{
    // Without a line nothing can be switched: that is said before the code is asked.
    if (!leitungDa()) {
        TMsgBox::ShowMessageBox(11644, 1004, MbIconError);
        return;
    }
    TFormKey* dialog = keyDialog();
    if (!dialog)
        return;
    dialog->SetSForm(TFormKey::KeyMaster | TFormKey::KeyBenutzer);
    dialog->ShowModal();
}

void TFormMaster::CodeEingegeben()
{
    const int index = ItemIndex();
    if (index >= 0)
        ATyp_E = kModus[index];
    S_Sch = AnfrageModusSchreiben;
    ShapeUeb->setBrushColor(Qt::green);
}

void TFormMaster::ButtonAbbruchClick() { hide(); }

void registerFormMaster()
{
    EO::addFormMadeOnFirstUse(EO::FMaster, FormMaster, [] { return new TFormMaster; });
    FormHooks::install(FormHooks::Hook::MasterCodeEingegeben, [] {
        auto* m = dynamic_cast<TFormMaster*>(EO::window(EO::FMaster));
        if (!m)
            return false;
        m->CodeEingegeben();
        return true;
    });
}

void unregisterFormMaster()
{
    FormHooks::install(FormHooks::Hook::MasterCodeEingegeben, {});
    EO::remove(EO::FMaster);
    delete FormMaster;
    FormMaster = nullptr;
}
