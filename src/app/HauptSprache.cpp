// The language menu: the ticks show the language stored for this program file, and choosing
// an entry stores or removes it; the change takes effect at the next start.

#include "app/Haupt.h"
#include "app/HauptLifecycle.h"

#include "app/LanguageChoice.h"
#include "dialogs/FMessageBox.h"

#include <QAction>

namespace {

void tellRestart()
{
    TMsgBox::ShowMessageBox(11600, 1001, MbIconInformation);
}

} // namespace

void TFormHaupt::SpracheMenuClick()
{
    SpracheDeutschMenu->setChecked(false);
    SpracheEnglischMenu->setChecked(false);
    SpracheSystemMenu->setChecked(true);
    const QString stored = LanguageChoice::stored();
    if (stored == LanguageChoice::English) {
        SpracheEnglischMenu->setChecked(true);
        SpracheSystemMenu->setChecked(false);
    } else if (stored == LanguageChoice::German) {
        SpracheDeutschMenu->setChecked(true);
        SpracheSystemMenu->setChecked(false);
    }
}

void TFormHaupt::SpracheDeutschMenuClick()
{
    if (LanguageChoice::stored() == LanguageChoice::German)
        return;
    if (!LanguageChoice::store(LanguageChoice::German)) {
        HauptLifecycle::meldeEinstellungenNichtGeschrieben(this);
        return;
    }
    tellRestart();
}

void TFormHaupt::SpracheEnglischMenuClick()
{
    if (LanguageChoice::stored() == LanguageChoice::English)
        return;
    if (!LanguageChoice::store(LanguageChoice::English)) {
        HauptLifecycle::meldeEinstellungenNichtGeschrieben(this);
        return;
    }
    tellRestart();
}

void TFormHaupt::SpracheSystemMenuClick()
{
    if (!LanguageChoice::sectionExists())
        return;
    if (LanguageChoice::remove())
        tellRestart();
}
