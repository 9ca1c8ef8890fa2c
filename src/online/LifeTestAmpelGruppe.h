#pragma once
// One signal group as the controller's field sees it in the simulation: four lamps, number,
// name, lamp-card count, demand, fault and relay LEDs and a demand button. It shows what the
// controller CPU reports, and lets the user press the demand button (held, or latched with
// Shift) and make lamps fail, on the panel itself for a group with one lamp card, per card in
// a small dialog otherwise. The owner hears of every user change through two events.

#include "online/ImageLight.h"
#include "widgets/TColor.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QFrame;
class QLabel;
class QWidget;
class ShapeLight;
class TFormLifeTestGroup;
class TSpeedButton;

class LifeTestAmpelGruppe : public QObject {
    Q_OBJECT
public:
    enum TAmpelGruppenTyp { agNone = 0, agNormal = 1, agWechselblinker = 2, agPilotton = 3 };
    // Lamp key (1 green, 2 amber, 4 red A, 8 red B) → its failure; only failed lamps appear.
    using FailureMap = std::map<int, ImageLight::FailureState>;
    using NotifyEvent = std::function<void(LifeTestAmpelGruppe* sender)>;
    using ClickEvent = std::function<void(LifeTestAmpelGruppe* sender, bool flag)>;

    // The first group of a form (number below 2) takes the template itself; every further one
    // shows a copy of it on the template's parent. A background of 0 alternates the two
    // colours of the settings by group number.
    LifeTestAmpelGruppe(QWidget* templatePanel, int groupNo, int left, int top, TColor backgroundColor);
    ~LifeTestAmpelGruppe() override;

    void setGroupNo(int groupNo);
    int getGroupNo() const { return m_GroupNo; }
    void setCaption(const QString& caption);
    QString getCaption() const;
    void setLightsCount(int count);
    int getLightsCount() const;

    void setLights(int card, int lights);
    int getLights(int card) const;
    void setLightsFromControl(uint8_t lampByte, int telegramNumber);
    void setLEDsFromControl(uint8_t ledByte, bool storedDemand);
    // The lights value a controller lamp byte shows in a record of that telegram number.
    static int lightsFromControl(uint8_t lampByte, int telegramNumber);
    // Whether a controller LED byte lights the demand LED.
    static bool demandFromControl(uint8_t ledByte, bool storedDemand);

    void setLEDAnf(bool on);
    void setLEDSt(bool on);
    void setLEDRel1(bool on);
    void setLEDRel2(bool on);
    bool getLEDAnf() const;
    bool getLEDSt() const;
    bool getLEDRel1() const;
    bool getLEDRel2() const;
    ImageLight::ManuellStatus getLEDAnfManuell() const;
    void setLEDAnfManuell(ImageLight::ManuellStatus status);

    void setFailure(int card, const FailureMap& failures);
    FailureMap getFailure(int card) const;

    void setDisabled(bool disabled);
    bool getDisabled() const { return m_bDisabled; }
    void setVisible(bool visible);
    bool getVisible() const;
    void setBackgroundColor(TColor color);
    TColor getBackgroundColor() const { return m_currentColor; }
    void setAmpelGruppenTyp(TAmpelGruppenTyp typ);
    TAmpelGruppenTyp getAmpelGruppenTyp() const { return ampelGruppenTyp; }
    void loadAllPictures(const QString& imageSetName);

    void Reset();
    void ResetLights();
    void closeSubDialog();
    TFormLifeTestGroup* subDialog() const { return m_pSubLightGroupForm.get(); }

    bool getDAActive() const;
    bool getBtnPressed() const { return m_bButtonPressed || getDAActive(); }
    bool getAnforderungMauseGedruecked() const;
    void setMouseCursor(const QCursor& cursor);
    QCursor getMouseCursor() const;

    void setOnBtnAClickEvent(NotifyEvent event) { m_OnBtnAClickEvent = std::move(event); }
    const NotifyEvent& getOnBtnAClickEvent() const { return m_OnBtnAClickEvent; }
    void setOnFailureClickEvent(NotifyEvent event) { m_OnFailureClickEvent = std::move(event); }
    const NotifyEvent& getOnFailureClickEvent() const { return m_OnFailureClickEvent; }
    void setOnAnforderungClickEvent(ClickEvent event) { m_OnAnforderungClickEvent = std::move(event); }
    const ClickEvent& getOnAnforderungClickEvent() const { return m_OnAnforderungClickEvent; }

    // A lamp of this panel was clicked.
    void onFailureClicked();
    // A card of the lamp-card dialog changed its failures.
    void onFailureClicked(LifeTestAmpelGruppe* card);

    QWidget* panel() const { return m_pPanel; }
    ImageLight* lamp(int key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindMembers();
    void LightClick(ImageLight* lamp, bool flag);
    void AnforderungClicked(ImageLight* lamp, bool flag);
    void BtnClickDown();
    void BtnClick();
    void setMyFailure(const FailureMap& failures);
    void raise(const NotifyEvent& event);

    QPointer<QWidget> m_pPanel;
    bool m_bDeletePanel = false;
    TColor m_BackgroundColor = 0;
    TColor m_currentColor = 0;
    std::unique_ptr<ImageLight> m_pRedA;
    std::unique_ptr<ImageLight> m_pRedB;
    std::unique_ptr<ImageLight> m_pYellow;
    std::unique_ptr<ImageLight> m_pGreen;
    QPointer<QLabel> m_pGroupNo;
    int m_GroupNo = 0;
    QPointer<QLabel> m_pCaption;
    QPointer<QLabel> m_pLabelKValue;
    std::unique_ptr<ShapeLight> m_pShapeAnf;
    std::unique_ptr<ImageLight> m_pImgAnf;
    std::unique_ptr<ShapeLight> m_pShapeSt;
    std::unique_ptr<ShapeLight> m_pShapeRel;
    std::unique_ptr<ShapeLight> m_pShape1_2;
    QPointer<TSpeedButton> m_pBtnA;
    NotifyEvent m_OnBtnAClickEvent;
    NotifyEvent m_OnFailureClickEvent;
    ClickEvent m_OnAnforderungClickEvent;
    bool m_bDisabled = false;
    bool m_bButtonPressed = false;
    bool m_bResetIsRunning = false;
    std::unique_ptr<TFormLifeTestGroup> m_pSubLightGroupForm;
    QString m_defaultImageSet = QStringLiteral("default");
    TAmpelGruppenTyp ampelGruppenTyp = agNormal;
};

// The template panel of a simulation group as the owning forms design it (72 × 154): number,
// name, lamps with their failure crosses, the LEDs "Rel", "1/2", "Anf" and "St", the card
// count "K:" and the demand button "A". With demandLamp the demand LED is the lamp picture
// ImgAnf instead of the shape ShapeAnf.
QFrame* designGroupPanel(QWidget* parent, const QString& name, bool demandLamp = false);

// The four lamp images "ImgRotA" … "ImgGruen" and their failure crosses, one below the other.
void designLamps(QWidget* panel, int left, int top, int size, int step);
