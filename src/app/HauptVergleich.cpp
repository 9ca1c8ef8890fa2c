// The hidden service function that tells whether two data files hold the same controller
// data: two files chosen one after the other are read into the two comparison records and
// one box gives the verdict. The data set in memory is not touched.

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "files/DatenVergleich.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/Database.h"

#include <QDir>
#include <QFileDialog>

#include <limits>
#include <memory>

namespace {

// The differences one box names; the next ones follow in a box of their own when the user
// asks for them, so that every one can be read.
constexpr int kZeilenJeBox = 10;

// Chooses a data file with the main window's open dialog and reads it into the comparison
// record. False when the dialog was cancelled or the file could not be read: the record then
// keeps what it held, and without both files there is no verdict.
bool dateiLesen(QWidget* parent, int titelId, SAVE_TYP& ziel, Database& datenbank)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialogDaten"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowTitle(LoadStr(titelId));
    dialog.setDirectory(DirDatenStandard);
    dialog.setNameFilter(QStringLiteral("Korvalindedaten (*.kvd)"));
    dialog.setDefaultSuffix(QStringLiteral("kvd"));
    const bool gewaehlt = ModalRunner::run(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QDir::setCurrent(Application_Dir);
    if (!gewaehlt)
        return false;

    const QString datei = dialog.selectedFiles().constFirst();
    auto gelesen = std::make_unique<SAVE_TYP>();
    if (!AllesLadenZumVergleich(datei, *gelesen, datenbank)) {
        TMsgBox::ShowMessageBox(StringTools::substResourceString(7301, QStringLiteral("{1}"), datei), LoadStr(1004),
                                MbIconError);
        return false;
    }
    ziel = *gelesen;
    return true;
}

} // namespace

void TFormHaupt::LabelStandortMouseDown(Qt::KeyboardModifiers Shift)
{
    if (Shift & Qt::ShiftModifier)
        DateiVergleich();
}

int TFormHaupt::DateiVergleich()
{
    // The extension databases of the two files, beside the data set's own.
    Database db1{Database::Vergleich{}};
    Database db2{Database::Vergleich{}};
    if (!dateiLesen(this, 11803, D1, db1) || !dateiLesen(this, 11804, D2, db2))
        return -1;
    const Unterschiede u = VergleicheDatensaetze(D1, D2, &db1, &db2, std::numeric_limits<int>::max());
    if (u.anzahl == 0) {
        TMsgBox::ShowMessageBox(11805, 1001, MbIconInformation);
        return 0;
    }
    // The technician is told where to look: how many differences there are in the first
    // line, then every one of them, ten a box.
    const qsizetype zeilen = u.ersteZeilen.size();
    for (qsizetype ab = 0;; ab += kZeilenJeBox) {
        const QStringList teil = u.ersteZeilen.mid(ab, kZeilenJeBox);
        const bool weiter = ab + kZeilenJeBox < zeilen;
        QString text = ab == 0 ? LoadStr(11806) + QStringLiteral("\r\n\r\n")
                                     + StringTools::substResourceString(14961, QStringLiteral("{1}"),
                                                                        QString::number(u.anzahl))
                               : StringTools::substPlaceholders(LoadStr(15201), {QString::number(ab + 1),
                                                                                 QString::number(ab + teil.size()),
                                                                                 QString::number(zeilen)});
        text += QStringLiteral("\r\n") + teil.join(QStringLiteral("\r\n"));
        if (weiter)
            text += QStringLiteral("\r\n\r\n") + LoadStr(15200);
        const int antwort = TMsgBox::ShowMessageBox(text, LoadStr(1004), (weiter ? MbYesNo : 0) | MbIconError);
        if (!weiter || antwort != MsgBoxAnswer::Ja)
            break;
    }
    return u.anzahl;
}
