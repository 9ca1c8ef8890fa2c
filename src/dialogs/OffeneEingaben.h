#pragma once
// Edits a window holds that are not yet taken over into the data set, and what the program's
// end does with them: before the end, each open window holding some asks its own question
// "Sollen die Daten übernommen werden ?", with "Abbrechen" besides, which keeps the program
// open with the edits where they are.

#include <QObject>

class QEvent;
class QWidget;

// A window that edits a working copy and, when closed by its close box, asks whether to take
// it over (FrageUebernehmen).
class IOffeneEingaben {
public:
    virtual ~IOffeneEingaben() = default;
    // The window holds edits not yet taken over.
    virtual bool EingabenOffen() = 0;
    // The text of the question its close asks.
    virtual int UebernehmenFrage() const { return 14404; }
};

// Notes whether the user worked in a window since it was last shown: typed into one of its
// controls, or pressed, clicked or turned one. A window that cannot compare its working copy
// with the data set tells its edits by it; it errs towards asking.
class TEingabeMerker : public QObject {
public:
    explicit TEingabeMerker(QWidget* window);
    // Forgets earlier work and watches every control the window has now.
    void beginnen();
    bool bearbeitet() const { return m_bearbeitet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beobachten(QObject* object);

    QWidget* m_window;
    bool m_bearbeitet = false;
};

// Runs before the program ends: every open window with edits, one after the other, comes to
// the front and asks its question ("Sollen die Daten übernommen werden ?") with "Ja", "Nein"
// and "Abbrechen"; "Ja" takes its edits over and "Nein" drops them, each as the window's own
// close does. False when the user chose "Abbrechen", or a window stayed open because its
// data did not pass its checks: the program then stays open.
bool OffeneEingabenVorDemEnde();
