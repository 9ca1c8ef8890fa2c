#pragma once
// The gate a data set passes after it was loaded and before it is stored, sent or exported:
// the whole check into the error list it owns, which shows only when the check found
// something and, for an action that waits, asks whether that action goes on.

#include "checks/ErrorList.h"
#include "dialogs/EditorOpeners.h"

#include <functional>

class TDatensatzPruefung {
public:
    using Pruefung = std::function<void(TFehlerListe&)>;
    // vorDemZeigen runs just before the list shows.
    explicit TDatensatzPruefung(std::function<void()> vorDemZeigen = {});

    // The list the check writes and the error list window shows; the editors' checks append
    // to it as well.
    TFehlerListe& Liste() { return m_liste; }
    // The whole check into the list; nothing is shown.
    void Pruefen();
    // Whether the list's showing opens the navigation tree to its findings first. Around a
    // send or a read the tree stays as the user left it: it holds the transfer's own entries.
    enum class Baum { Oeffnen, Lassen };
    // The whole check; when it found something the list shows, offering to cancel when
    // mitAbbrechen.
    EditorOpeners::PruefAntwort PruefeAlles(bool mitAbbrechen, Baum baum = Baum::Oeffnen);
    // Puts another check in place of the whole one (a test's stand-in); empty puts the whole
    // check back.
    void setPruefung(Pruefung pruefung) { m_pruefung = std::move(pruefung); }

private:
    TFehlerListe m_liste;
    Pruefung m_pruefung;
    std::function<void()> m_vorDemZeigen;
};
