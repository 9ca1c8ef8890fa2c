#pragma once
// The pop-up in which the user picks the symbol of one chamber from the standard and the
// user's symbols. The pictures are laid out once, just before the first showing, and kept for the run.

#include "groups/SignalgeberausstattungData.h"

#include <QDialog>
#include <QLabel>
#include <QString>

#include <vector>

class QScrollArea;
class QTabWidget;
class QWheelEvent;

// A symbol picture that knows the name of its symbol.
class TNamedImage : public QLabel {
    Q_OBJECT
public:
    explicit TNamedImage(QWidget* parent = nullptr);
    QString SymbolName;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TFormESignalgeberausstattungSymbole : public QDialog {
public:
    explicit TFormESignalgeberausstattungSymbole(QWidget* parent = nullptr);

    void setSignalgeber(int signalgeber);
    void setKammer(int kammer);
    void setAnzahlKammern(int anzahl);
    void setSignalgeberbezeichnung(const QString& bezeichnung);
    int ShowModal();

    // One row of 54 px for every started ten symbols, and one more on a multiple of ten.
    static int flowHoehe(int controls);

    void OkClick(TNamedImage* image);
    void ImageCloseMouseDown();

    const ImageMap* ImageSystemMap = nullptr;
    const ImageMap* ImageUserMap = nullptr;
    QString SelectName;
    bool SelectSystem = false;

    QWidget* flowPanel(bool system) const { return system ? FlowPanelSystem : FlowPanelBenutzer; }
    const std::vector<QWidget*>& stack(bool system) const { return system ? m_ImagesSystem : m_ImagesBenutzer; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateInfo();
    void AddImage(QWidget* flowPanel, const QString& name, const QImage& bild, const QString& hint,
                  std::vector<QWidget*>& stack);
    void fuelle(QWidget* flowPanel, const ImageMap& map, std::vector<QWidget*>& stack);
    void ScrollBoxMouseWheel(QScrollArea* box, QWheelEvent* event);

    bool m_aufgebaut = false;
    std::vector<QWidget*> m_ImagesSystem;
    std::vector<QWidget*> m_ImagesBenutzer;
    int m_Signalgeber = 0;
    QString m_Signalgeberbezeichnung;
    int m_Kammer = 0;
    int m_AnzahlKammern = 0;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetSystem = nullptr;
    QWidget* TabSheetBenutzer = nullptr;
    QScrollArea* ScrollBoxSystem = nullptr;
    QScrollArea* ScrollBoxBenutzer = nullptr;
    QWidget* FlowPanelSystem = nullptr;
    QWidget* FlowPanelBenutzer = nullptr;
    QLabel* LabelInfo = nullptr;
    TNamedImage* ImageClose = nullptr;
};

extern TFormESignalgeberausstattungSymbole* FormESignalgeberausstattungSymbole;
