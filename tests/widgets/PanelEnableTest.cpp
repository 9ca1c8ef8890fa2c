/*
 * Switches a TPanelEnable between numbered states and checks which registered widgets end up
 * enabled or visible. Controls come in either through the constructor, as a panel with two images,
 * or through addEnable and addVisible, and setEnabled then applies the chosen state to them. Each
 * test builds its own Window, whose widgets the group merely points to.
 */
#include "widgets/PanelEnable.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The four widgets are children of window, which deletes them. They are created before show()
// because a child added to a window already on screen stays hidden, and isVisible() is false for
// any child of a hidden window.
struct Window {
    Window()
    {
        panel = new QWidget(&window);
        onImage = new QWidget(&window);
        offImage = new QWidget(&window);
        other = new QWidget(&window);
        window.show();
    }
    QWidget window;
    QWidget* panel;
    QWidget* onImage;
    QWidget* offImage;
    QWidget* other;
};

} // namespace

TEST(PanelEnable, PanelAndImagesFollowTheState)
{
    Window w;
    TPanelEnable group(w.panel, w.onImage, w.offImage);
    // -1 stands for no state chosen yet.
    EXPECT_EQ(group.state(), -1);

    group.setEnabled(true);
    EXPECT_TRUE(w.panel->isEnabled());
    EXPECT_TRUE(w.onImage->isVisible());
    EXPECT_FALSE(w.offImage->isVisible());

    group.setEnabled(false);
    EXPECT_FALSE(w.panel->isEnabled());
    EXPECT_FALSE(w.onImage->isVisible());
    EXPECT_TRUE(w.offImage->isVisible());
}

TEST(PanelEnable, FirstStateAlwaysAppliesARepeatedOneNever)
{
    Window w;
    TPanelEnable group;
    group.addEnable(0, w.panel);
    // Disabled by hand first, so finding the panel enabled afterwards proves that state 0 was
    // really applied.
    w.panel->setEnabled(false);
    group.setEnabled(0);
    EXPECT_TRUE(w.panel->isEnabled()) << "the first state applies though nothing was set before";

    // Changed without the group's knowledge: applying state 0 again would enable the panel, so its
    // staying disabled shows that the repeat was ignored.
    w.panel->setEnabled(false);
    group.setEnabled(0);
    EXPECT_FALSE(w.panel->isEnabled()) << "the same state again does nothing";
}

TEST(PanelEnable, AControlOfSeveralStatesIsOnInEachAndUnknownStatesSwitchAllOff)
{
    Window w;
    TPanelEnable group;
    // The panel is registered for 1 and 2, so one matching entry has to be enough; an entry for
    // the other state must not switch it off, whichever was added last.
    group.addEnable(1, w.panel);
    group.addEnable(2, w.panel);
    group.addEnable(2, w.other);
    group.addVisible(1, w.onImage);
    group.addVisible(2, w.onImage);
    // Null controls are accepted, and the later switches have to pass over them.
    group.addEnable(1, nullptr);
    group.addVisible(1, nullptr);

    group.setEnabled(2);
    EXPECT_TRUE(w.panel->isEnabled());
    EXPECT_TRUE(w.other->isEnabled());
    EXPECT_TRUE(w.onImage->isVisible());
    group.setEnabled(1);
    EXPECT_TRUE(w.panel->isEnabled());
    EXPECT_FALSE(w.other->isEnabled());
    EXPECT_TRUE(w.onImage->isVisible());

    // No entry names state 7, so every registered control loses its match.
    group.setEnabled(7);
    EXPECT_FALSE(w.panel->isEnabled());
    EXPECT_FALSE(w.other->isEnabled());
    EXPECT_FALSE(w.onImage->isVisible());
    EXPECT_TRUE(w.offImage->isVisible()) << "an unregistered control is not touched";
}

TEST(PanelEnable, DeletedControlsAreSkipped)
{
    Window w;
    TPanelEnable group;
    group.addEnable(1, w.panel);
    group.addVisible(1, w.other);
    // Deleting a child takes it out of its parent, so window does not delete it twice. The group
    // still has its entry, and both following switches must get past it; the disabled panel shows
    // that the second one did its work.
    delete w.other;
    group.setEnabled(1);
    group.setEnabled(0);
    EXPECT_FALSE(w.panel->isEnabled());
}
