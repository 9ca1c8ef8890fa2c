/*
 * Gives window sweeps their ways of raising a message box and the scripted answers to it. Each way
 * starts from a zero-delay timer owned by the window, so the box is asked from the event loop and
 * not from the test's own call. BoxenZeigen swaps the global presenter and dialog runner and puts
 * the old ones back when destroyed.
 */
#include "BoxWays.h"
#include "WindowStacking.h"

#include "app/Haupt.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace kvtest {

namespace {

// Runs was from a timer of the window, as its own code would.
void ausDemTimer(QWidget* w, std::function<void()> was)
{
    // As a child of w the timer goes with the window, should that be destroyed before it fires.
    auto* timer = new QTimer(w);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, w, [timer, was] {
        was();
        timer->deleteLater();
    });
    timer->start(0);
}

} // namespace

const std::vector<BoxWeg>& boxWege()
{
    static const std::vector<BoxWeg> wege{
        {"from its timer",
         [](QWidget* w) { ausDemTimer(w, [] { TMsgBox::ShowMessageBox(QStringLiteral("Zeitgeber"), QStringLiteral("T"), 0); }); }},
        {"as a queued notice",
         [](QWidget* w) { ausDemTimer(w, [] { TMsgBox::ShowMessageBoxLater(QStringLiteral("Hinweis"), QStringLiteral("T"), 0); }); }},
        {"after a modal dialog",
         [](QWidget* w) {
             ausDemTimer(w, [w] {
                 QDialog dialog(w);
                 ModalRunner::run(dialog);
                 TMsgBox::ShowMessageBox(QStringLiteral("Danach"), QStringLiteral("T"), 0);
             });
         }},
    };
    return wege;
}

QSet<QAction*> fensterlisteSichtbar()
{
    QSet<QAction*> a;
    for (QAction* e : FormHaupt->FensterMenu->actions())
        if (e->isVisible() && !e->isSeparator())
            a.insert(e);
    return a;
}

BoxenZeigen::BoxenZeigen(const bool& watched, QPointer<QWidget>& owner, std::function<void(TMsgBox&)> unseen)
{
    // watched and owner are captured by reference: both must outlive this object, and a change to
    // watched takes effect at the next box.
    m_boxes = TMsgBox::setPresenter([&watched, &owner, unseen](TMsgBox& box) {
        if (!watched) {
            if (unseen)
                unseen(box);
            box.close();
            return box.result();
        }
        owner = box.parentWidget();
        box.show();
        (void)wirdGezeigt(&box);
        box.done(1);
        return 1;
    });
    m_dialogs = ModalRunner::install([&watched](QDialog& d) {
        if (watched) {
            d.show();
            (void)wirdGezeigt(&d);
            d.hide();
        }
        // Dialogs get 2 whether they were shown or not; only boxes are answered differently while
        // watched.
        return 2;
    });
}

BoxenZeigen::~BoxenZeigen()
{
    TMsgBox::setPresenter(m_boxes);
    ModalRunner::install(m_dialogs);
}

} // namespace kvtest
