// The navigation tree of the program as main() builds it around a send and a read started
// from its own entries, against a controller on a pseudo-terminal that keeps what it is
// sent: the groups the technician opened, the entry and the scroll position stay, so the
// next click lands on the entry that was under the mouse, and a read that brings another
// intergreen mode gets a tree for it.

#include "StoringFixture.h"

#include "dialogs/EditorOpeners.h"
#include "link/RS232Port.h"

#include <QComboBox>

#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace baumtest {

using kvtest::Typ;
using H = TFormHaupt;

const Typ kTypen[] = {
    {"KSL 24 7.5x", ATypKSL24, 15, 4, 2, true},
    {"KSL 48", ATypKSL48, 15, 24, 6, true},
    {"VTR", ATypVTRKabel, 0, 12, 4, false},
};

// A node named by the captions from its root down.
QString pfad(const QTreeWidgetItem* node)
{
    QString p;
    for (; node; node = node->parent())
        p = node->text(0) + (p.isEmpty() ? QString() : QStringLiteral(" / ") + p);
    return p;
}

// The tree as the user sees it.
struct Ansicht {
    QStringList offen;
    QString aktuell;
    QString oben;
    int scroll = 0;
    bool operator==(const Ansicht&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ansicht& a)
{
    return os << "open {" << a.offen.join(QStringLiteral(", ")).toStdString() << "} current \""
              << a.aktuell.toStdString() << "\" top \"" << a.oben.toStdString() << "\" scroll " << a.scroll;
}

class BaumNachUebertragungTest : public kvtest::StoringTransferTest {
protected:
    BaumNachUebertragungTest() : StoringTransferTest(Fenster::Programm) {}

    void SetUp() override
    {
        kvtest::StoringTransferTest::SetUp();
        m_vorher = TRS232Port::setEnumerator([this] { return line ? QStringList{line->devicePath()} : QStringList(); });
        // The technician's setting: the data go without the list of inputs never opened.
        FSenden = 1;
    }
    void TearDown() override
    {
        kvtest::StoringTransferTest::TearDown();
        TRS232Port::setEnumerator(m_vorher);
        FSenden = 0;
    }

    // The planned controller, its port chosen in the main window's list.
    void verbinde(const Typ& t)
    {
        // The editors the last read's check opened, and those it would open next, are closed.
        CheckPhasenplan = CheckProgEin = CheckProgAus1 = false;
        main->CheckZwZUebergangsprogramm = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != main && w->isVisible())
                w->hide();
        }
        // The last controller's port went with its adapter.
        ComSteu = QStringLiteral("Keine");
        plane(t);
        main->SetItemsCOM();
        main->ComboBoxCOMSteu->setCurrentIndex(main->ComboBoxCOMSteu->findText(line->devicePath()));
        main->ComboBoxCOMSteuChange();
        ASSERT_EQ(ComSteu, line->devicePath());
        ASSERT_TRUE(main->LinkPorts.controller().active());
    }

    QTreeWidget* baum() const { return main->TreeView; }
    QTreeWidgetItem* knoten(int H::*member) const { return main->TreeNode(main->*member); }

    Ansicht ansicht() const
    {
        Ansicht a;
        for (QTreeWidgetItem* n : main->treeNodes()) {
            if (n->isExpanded())
                a.offen << pfad(n);
        }
        a.aktuell = pfad(baum()->currentItem());
        a.oben = pfad(baum()->itemAt(QPoint(1, 1)));
        a.scroll = baum()->verticalScrollBar()->value();
        return a;
    }

    QStringList beschriftungen() const
    {
        QStringList b;
        for (QTreeWidgetItem* n : main->treeNodes())
            b << pfad(n);
        return b;
    }

    // The technician's tree: the controller's entries, the basic data and the intergreens
    // open, scrolled so that "Steuerung" heads the view.
    void richteEin()
    {
        for (int H::*m : {&H::iTNSteuerung, &H::iTNGrunddaten, &H::iTNZwischenzeiten, &H::iTNProgrammerstellung,
                          &H::iTNProgrammschaltpunkte})
            knoten(m)->setExpanded(true);
        baum()->scrollToItem(knoten(&H::iTNSteuerung), QAbstractItemView::PositionAtTop);
    }

    // A click where the mouse is, as the window system delivers it.
    void klicke(const QPoint& wo)
    {

        QApplication::setActiveWindow(main);
        QTest::mouseClick(baum()->viewport(), Qt::LeftButton, {}, wo);
    }

    // The transfer the click started, taken to its end as the user does: the code, "Start",
    // "Fertig", OK; then the pump and the tick have their time.
    void bisZumEnde(bool senden)
    {
        auto* d = dynamic_cast<TFormSenden*>(EditorOpeners::existingWindow(EditorOpeners::FSend));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible()) << "the entry started no transfer";
        if (UstNum == 2)
            d->findChild<QLineEdit*>(QStringLiteral("EditCode"))->setText(QStringLiteral("ABCDEF"));
        main->IO->start();
        d->ButtonStartClick();
        ASSERT_EQ(senden ? S_Sch : E_Sch, 10) << "the entry started the other direction";
        ASSERT_TRUE(bisFertig(d)) << "the transfer ended early";
        EXPECT_EQ(DSCount, DSZahl(senden));
        d->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        QTest::qWait(1000);
        ASSERT_TRUE(QTest::qWaitFor([this] { return baum()->isEnabled(); }, 5000));
    }

private:
    TRS232Port::Enumerator m_vorher;
};

// The error list the checks of the send and of the read show, answered "Ignorieren".
void ignoriere(kvtest::ScriptedDialogs& dialogs)
{
    dialogs.expect(QStringLiteral("FormFehlerliste"), [](QDialog& list) {
        list.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
}

TEST_F(BaumNachUebertragungTest, ASendAndAReadKeepTheTreeAsTheTechnicianLeftIt)
{
    for (const Typ& t : kTypen) {
        SCOPED_TRACE(t.name);
        verbinde(t);
        planen(t);
        // Planned with computed intergreens; the controller carries only their values.
        AD.ZwiBer = 1;
        for (int g = 0; g < t.gruppen; ++g)
            VTR_KOEPFE[g] = 1;
        main->SetData();
        main->PutPufferAlles();
        richteEin();
        ASSERT_GE(baum()->verticalScrollBar()->value(), 2) << "the view scrolls";

        // The send, from its entry.
        QTreeWidgetItem* senden = knoten(&H::iTNDatensenden);
        baum()->setCurrentItem(senden, 0, QItemSelectionModel::NoUpdate);
        const Ansicht vorher = ansicht();
        const QPoint lesenBei = baum()->visualItemRect(knoten(&H::iTNDatenauslesen)).center();
        {
            kvtest::ScriptedDialogs dialogs;
            ignoriere(dialogs);
            kvtest::ScriptedMessageBoxes boxes;
            // The plan switches two of its programs by the clock.
            if (t.programme > 2)
                boxes.expectContaining(QStringLiteral("nicht für alle Schaltzeiten"), MsgBoxAnswer::Ja);
            klicke(baum()->visualItemRect(senden).center());
            bisZumEnde(true);
            EXPECT_EQ(dialogs.pending(), 0) << "the send's check found what the plan lacks";
        }
        EXPECT_EQ(ansicht(), vorher) << "after the send";

        // The read, clicked where its entry was before the send.
        {
            kvtest::ScriptedDialogs dialogs;
            ignoriere(dialogs);
            kvtest::ScriptedMessageBoxes boxes;
            boxes.expectContaining(QStringLiteral("vorher speichern"), MsgBoxAnswer::Nein);
            klicke(lesenBei);
            const Ansicht geklickt = ansicht();
            EXPECT_EQ(geklickt.aktuell.toStdString(), pfad(knoten(&H::iTNDatenauslesen)).toStdString())
                << "the click landed where the read's entry was";
            bisZumEnde(false);
            EXPECT_EQ(dialogs.pending(), 0) << "the read's check ran";
            EXPECT_EQ(ansicht(), geklickt) << "after the read";
            kvtest::saveScreenshot(main, QStringLiteral("Baum-nach-Lesen-%1").arg(&t - kTypen));
        }
        ASSERT_EQ(AD.ZwiBer, 0) << "the read brought hand-set intergreens";
        const QStringList gelesen = beschriftungen();
        main->AssembleTreeView(TFormHaupt::BaumStand::Neu);
        EXPECT_EQ(gelesen.join(u'\n').toStdString(), beschriftungen().join(u'\n').toStdString())
            << "the tree is the one of the data set read";
        main->IO->stop();
    }
}

} // namespace baumtest
