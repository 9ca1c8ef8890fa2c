/*
 * Keeps two multimaps from state to control, one for enabling and one for visibility, and applies
 * both when the state changes. Register the controls first: one added under the current state is
 * left as it is until setEnabled() brings a different state.
 */
#include "PanelEnable.h"

TPanelEnable::TPanelEnable(QWidget* panel, QWidget* enabledImage, QWidget* disabledImage)
{
    addPanelAndImages(panel, enabledImage, disabledImage);
}

void TPanelEnable::addPanelAndImages(QWidget* panel, QWidget* enabledImage, QWidget* disabledImage)
{
    addEnable(1, panel);
    addVisible(1, enabledImage);
    addVisible(0, disabledImage);
}

void TPanelEnable::addEnable(int state, QWidget* control)
{
    if (control)
        controlMappingEnabled.emplace(state, control);
}

void TPanelEnable::addVisible(int state, QWidget* control)
{
    if (control)
        controlMappingVisible.emplace(state, control);
}

void TPanelEnable::setEnabled(int state)
{
    // The initial -1 differs from 0 and 1, so the first switch to either is carried out.
    if (state == isEnabled)
        return;
    isEnabled = state;

    // All off first, then the state's own on: a control registered under this and another
    // state ends on.
    for (auto& [s, control] : controlMappingEnabled) {
        if (control)
            control->setEnabled(false);
    }
    // A state without registrations gives an empty range, and all controls stay off.
    auto [enableFrom, enableTo] = controlMappingEnabled.equal_range(state);
    for (auto it = enableFrom; it != enableTo; ++it) {
        if (it->second)
            it->second->setEnabled(true);
    }

    for (auto& [s, control] : controlMappingVisible) {
        if (control)
            control->setVisible(false);
    }
    auto [showFrom, showTo] = controlMappingVisible.equal_range(state);
    for (auto it = showFrom; it != showTo; ++it) {
        if (it->second)
            it->second->setVisible(true);
    }
}
