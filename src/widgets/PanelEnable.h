#pragma once
// Switches groups of controls of one window by a state: each control is registered with the
// state in which it is enabled or visible, and setting a state enables and shows exactly
// those and disables or hides the others. The controls are not owned.

#include <QPointer>
#include <QWidget>

#include <map>

class TPanelEnable {
public:
    TPanelEnable() = default;
    TPanelEnable(QWidget* panel, QWidget* enabledImage, QWidget* disabledImage);

    // State 1 enables the panel and shows the first image, state 0 shows the second.
    void addPanelAndImages(QWidget* panel, QWidget* enabledImage, QWidget* disabledImage);
    void addEnable(int state, QWidget* control);
    void addVisible(int state, QWidget* control);

    void setEnabled(bool enabled) { setEnabled(enabled ? 1 : 0); }
    void setEnabled(int state);

    int state() const { return isEnabled; }

private:
    int isEnabled = -1;
    // A control deleted before this object is skipped.
    std::multimap<int, QPointer<QWidget>> controlMappingVisible;
    std::multimap<int, QPointer<QWidget>> controlMappingEnabled;
};
