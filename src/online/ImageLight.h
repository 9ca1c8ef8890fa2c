#pragma once
// One lamp of a signal head, or a group's demand lamp, shown as a picture on an image of the
// owner's panel: lit, dark, failed as the user simulates it, disabled or driven by hand. The
// pictures are the program's own and are shared by every lamp through one cache.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class QImage;
#include <QLabel>
class QWidget;

// The program's own picture of the simulation (lamp or display arrow) by its file name, with the
// colour of its bottom-left pixel made transparent as the designed images show them; a null
// pixmap when the program has no picture of that name.
QPixmap simulationPicture(const QString& fileName);
// A lamp picture: the file of that name in the current folder when there is one, else the one
// in the program's folder, else the program's own picture; transparent likewise.
QPixmap lampPicture(const QString& fileName);
// A display picture: the file imageSetName + fileName below the program's folder, else the
// program's own picture of that file name.
QPixmap displayPicture(const QString& imageSetName, const QString& fileName);

class ImageLight : public QObject {
    Q_OBJECT
public:
    enum LightState { lsNone = 0, lsOff = 1, lsOn = 2, lsManuellPressed = 3, lsManuell = 4 };
    enum FailureState { fsNone = 0, fsFilamentError = 1, fsStateError = 2 };
    enum ManuellStatus { msOn = 0, msPressed = 1, msOff = 2 };

    // The flag is true for a right click and for a left click with Shift.
    using ClickEvent = std::function<void(ImageLight* sender, bool flag)>;
    // Reads one picture file; a null pixmap when it cannot.
    using Loader = std::function<QPixmap(const QString& fileName)>;

    ImageLight(QWidget* panel, const QString& name);
    ~ImageLight() override;

    void setPictures(const QString& imageSetName, const QString& imageActiveName);
    void setLightState(LightState state, bool disabled);
    // The picture of that file name from the cache, read once; null when it cannot be read
    // (and then not cached, so the next request reads again).
    static QPixmap loadPicture(const QString& fileName);
    QWidget* getControl(const QString& name) const;

    void setOn(bool on);
    bool getOn() const { return m_state == lsOn; }
    void setFailure(FailureState failure);
    FailureState getFailure() const { return m_FailureState; }
    void setDisabled(bool disabled);
    bool getDisabled() const { return m_bDisabled; }
    void setManuell(ManuellStatus manuell);
    ManuellStatus getManuell() const { return m_Manuell; }
    void setOnClickEvent(ClickEvent event) { m_OnClickEvent = std::move(event); }
    const ClickEvent& getOnClickEvent() const { return m_OnClickEvent; }

    const QString& name() const { return m_name; }
    LightState state() const { return m_state; }
    bool mousePressed() const { return m_mousePressed; }
    // The file names of the pictures now on the lamp and on its cross.
    const QString& pictureName() const { return m_imgPicName; }
    const QString& crossPictureName() const { return m_imgCrossPicName; }
    QLabel* image() const { return m_pImg; }
    QLabel* crossImage() const { return m_pImgCross; }

    // The file name the table gives for a state of a picture set.
    static QString pictureFileName(const QString& imageSetName, const QString& imageActiveName, LightState state,
                                   bool disabled);

    // Replaces the reader behind the cache and empties the cache; returns the reader replaced.
    // An empty loader goes back to the program's own pictures.
    static Loader setLoader(Loader loader);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClickDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void ClickUp() { m_mousePressed = false; }

    QPointer<QWidget> m_pPanel;
    QString m_name;
    QString m_imageSetName;
    QString m_imageActiveName;
    QString m_imgPicName;
    QString m_imgCrossPicName;
    QPointer<QLabel> m_pImg;
    QPointer<QLabel> m_pImgCross;
    LightState m_state = lsNone;
    FailureState m_FailureState = fsNone;
    bool m_bDisabled = false;
    bool m_mousePressed = false;
    bool m_bOn = false;
    ManuellStatus m_Manuell = msOff;
    ClickEvent m_OnClickEvent;
};
