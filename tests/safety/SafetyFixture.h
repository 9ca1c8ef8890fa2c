#pragma once
// Shared by the monitoring editor tests: a main window that records the card total it is
// told, a data set with default monitoring, and the scripted copy and clear chooser.

#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"

#include "dialogs/CopyUeb.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/MonitoringRecords.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <vector>
#include <memory>

namespace kvtest {

class SafetyMainWindow : public EditorMainWindow {
public:
    void setKartenzahlText(const QString& text) override { kartenzahl = text; }
    QString kartenzahl;
};

class SafetyTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setMainWindowServices(&safetyMain);
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 7;
        AD.phasenzahl = 8;
        DefUeber();
    }
    void TearDown() override
    {
        delete FormCopyUeb;
        FormCopyUeb = nullptr;
        EditorTest::TearDown();
    }

    // The chooser's next showing: the kind's button (1 cards, 2 groups, 3 programs), the
    // list entries selected, then OK; none means cancelled.
    static void choose(ScriptedDialogs& dialoge, int knopf, std::vector<int> eintraege)
    {
        dialoge.expect(QStringLiteral("FormCopyUeb"), [knopf, eintraege](QDialog& d) {
            if (knopf == 0) {
                d.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
                return;
            }
            d.findChild<QPushButton*>(QStringLiteral("Button%1").arg(knopf))->click();
            auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
            for (int i : eintraege) {
                ASSERT_LT(i, liste->count());
                liste->item(i)->setSelected(true);
            }
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        });
    }

    SafetyMainWindow safetyMain;
};

// A test of one of the editors: made and shown by open(), its controls found by name.
template <typename Form>
class SafetyFormTest : public SafetyTest {
protected:
    void TearDown() override
    {
        form.reset();
        SafetyTest::TearDown();
    }
    void open()
    {
        form = std::make_unique<Form>();
        showActive(*form);
    }
    template <typename T>
    T* child(const QString& name)
    {
        T* w = form->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox* box(const char* name) { return child<QCheckBox>(QLatin1String(name)); }
    QRadioButton* radio(const char* name) { return child<QRadioButton>(QLatin1String(name)); }
    QTabBar* tabs(const char* name) { return child<QTabBar>(QLatin1String(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(QLatin1String(name)); }
    void press(const char* name) { button(name)->click(); }
    QToolButton* gruppe(int g)
    {
        return child<QToolButton>(g == 0 ? QStringLiteral("SpeedButton") : QStringLiteral("SpeedButton%1").arg(g + 1));
    }

    std::unique_ptr<Form> form;
};

} // namespace kvtest
