/*
 * Ties the output and parameter-list windows to the editor registry and their printouts to the
 * print registry. registerForms pairs each window key with the pointer that holds the window and a
 * factory. The print callbacks look their window up when they run, so a printout can be registered
 * before its window exists. unregisterForms first takes keys and printouts out of the registries,
 * then deletes the windows through the same pointers.
 */
#include "app/OutputForms.h"

#include "app/Haupt.h"
#include "dialogs/EditorOpeners.h"
#include "inputs/BezeichnungenParameterlisten.h"
#include "inputs/DehnzeitParameterlisten.h"
#include "inputs/OptionenParameterlisten.h"
#include "inputs/Verschieben1.h"
#include "inputs/Verschieben2.h"
#include "inputs/Zu12.h"
#include "printing/PrintContributors.h"

#include <memory>

namespace {

namespace EO = EditorOpeners;
namespace PC = PrintContributors;

// The extension-time window of the list number, as the main window keeps it.
TFormDehnzeitParameterlisten*& dehnzeitFenster(int nr)
{
    // Any number other than 1 selects the second list. FormHaupt must exist here, and the result
    // is a reference so that callers can clear the main window's own member.
    return nr == 1 ? FormHaupt->FormDehnzeit1Parameterlisten : FormHaupt->FormDehnzeit2Parameterlisten;
}

// The extension-time printout of the list number reads the open window's working copy, or
// the stored lists when it is not open or not made yet.
void addDehnzeitPrintout(const QString& key, int nr)
{
    // The copy count lives outside the window because this printout also runs without one. Both
    // callbacks share it: the dispatch sets it before printing, 0 becomes 1 and 3 stays 3.
    auto copies = std::make_shared<int>(1);
    PC::add(key, {PC::presentWhen([nr](PrintChoice) { return TFormDehnzeitParameterlisten::DatenVorhanden(dehnzeitFenster(nr), nr); }),
                  [copies](bool, int n) { *copies = n == 0 ? 1 : n; },
                  [copies, nr](IPrinter& printer, PrintChoice) {
                      TFormDehnzeitParameterlisten::Drucken(dehnzeitFenster(nr), nr, printer, *copies);
                  },
                  {},
                  {}});
}

// The options list, made when it is first needed.
TFormOptionenParameterlisten* optionen()
{
    // The unchecked cast relies on registerForms having paired this key with a
    // TFormOptionenParameterlisten factory.
    return static_cast<TFormOptionenParameterlisten*>(EO::window(EO::FParameterlistenOptionen));
}

// The output assignment and the re-routing list, made when they are first printed or opened.
TFormZu12* zu12() { return static_cast<TFormZu12*>(EO::window(EO::FZu12)); }
TFormVerschieben1* verschieben1() { return static_cast<TFormVerschieben1*>(EO::window(EO::FVerschieben1)); }

// Pointers rather than copies, since copying a QString global of another source file during static
// initialisation could read it before it is constructed. A key added in registerForms belongs here
// too, or it stays registered after its window is deleted.
const QString* const kOutputKeys[] = {&EO::FZu12,
                                      &EO::FVerschieben1,
                                      &EO::FVerschieben2,
                                      &EO::FParameterlistenBezeichnungen,
                                      &EO::FParameterlistenDehnzeit1,
                                      &EO::FParameterlistenDehnzeit2,
                                      &EO::FParameterlistenOptionen};
const QString* const kOutputPrintouts[] = {&PC::Zu12, &PC::Rangier, &PC::Dehnzeit1, &PC::Dehnzeit2,
                                           &PC::OptionenParameterlisten};

} // namespace

void OutputForms::registerForms()
{
    EO::addFormMadeOnFirstUse(EO::FZu12, FormZu12, [] { return new TFormZu12; });
    EO::addFormMadeOnFirstUse(EO::FVerschieben1, FormVerschieben1, [] { return new TFormVerschieben1; });
    EO::addFormMadeOnFirstUse(EO::FVerschieben2, FormVerschieben2, [] { return new TFormVerschieben2; });
    EO::addFormMadeOnFirstUse(EO::FParameterlistenBezeichnungen, FormBezeichnungenParameterlisten,
                              [] { return new TFormBezeichnungenParameterlisten; });
    EO::addFormMadeOnFirstUse(EO::FParameterlistenOptionen, FormOptionenParameterlisten,
                              [] { return new TFormOptionenParameterlisten; });
    // Both extension-time pointers are members of the main window, so without it dehnzeitFenster
    // would dereference null.
    if (FormHaupt) {
        EO::addFormMadeOnFirstUse(EO::FParameterlistenDehnzeit1, dehnzeitFenster(1),
                                  [] { return new TFormDehnzeitParameterlisten(1); });
        EO::addFormMadeOnFirstUse(EO::FParameterlistenDehnzeit2, dehnzeitFenster(2),
                                  [] { return new TFormDehnzeitParameterlisten(2); });
        addDehnzeitPrintout(PC::Dehnzeit1, 1);
        addDehnzeitPrintout(PC::Dehnzeit2, 2);
    }

    PC::add(PC::Zu12, {{},
                       [](bool, int copies) { zu12()->SetKopieen(copies); },
                       [](IPrinter& printer, PrintChoice) { zu12()->Drucken(printer); },
                       {},
                       {}});
    // Three collated copies arrive here as (false, 1), because the dispatch repeats the whole job
    // itself; three uncollated ones arrive as (false, 3).
    PC::add(PC::Rangier, {{},
                          [](bool collate, int copies) { verschieben1()->SetKopieen(collate, copies); },
                          [](IPrinter& printer, PrintChoice) { verschieben1()->Drucken(printer); },
                          {},
                          {}});
    auto optionenKopien = std::make_shared<int>(1);
    // Unlike the extension-time check, asking whether data is present already makes this window.
    PC::add(PC::OptionenParameterlisten,
            {PC::presentWhen([](PrintChoice) { return optionen()->DatenVorhanden(); }),
             [optionenKopien](bool, int copies) { *optionenKopien = copies == 0 ? 1 : copies; },
             [optionenKopien](IPrinter& printer, PrintChoice) { optionen()->Drucken(printer, *optionenKopien); },
             {},
             {}});
}

void OutputForms::unregisterForms()
{
    // The registrations go first, so no key or printout can lead to a window that is being
    // deleted.
    for (const QString* key : kOutputKeys)
        EO::remove(*key);
    for (const QString* key : kOutputPrintouts)
        PC::remove(*key);
    // Deleting null does nothing, so windows that were not opened need no test; clearing each
    // pointer keeps a repeated call harmless.
    delete FormOptionenParameterlisten;
    FormOptionenParameterlisten = nullptr;
    delete FormBezeichnungenParameterlisten;
    FormBezeichnungenParameterlisten = nullptr;
    // The entry dialog goes before the list its OK refreshes.
    delete FormVerschieben2;
    FormVerschieben2 = nullptr;
    delete FormVerschieben1;
    FormVerschieben1 = nullptr;
    delete FormZu12;
    FormZu12 = nullptr;
    // The two extension-time windows can only be reached while the main window still exists.
    if (!FormHaupt)
        return;
    for (int nr : {1, 2}) {
        delete dehnzeitFenster(nr);
        dehnzeitFenster(nr) = nullptr;
    }
}
