// The main window's export of the data set as a simulator folder: the checks of the data set,
// the choice of the folder, the overwrite question, the write test and the free-space check
// before the writer window writes it.

#include "app/Haupt.h"
#include "app/DataSetGate.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/EKommentar.h"
#include "dialogs/FMessageBox.h"
#include "common/FileNames.h"
#include "dialogs/SelDir.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "files/FormStore.h"
#include "files/DatenDateiBefehle.h"
#include "files/QuinFormat.h"
#include "files/Store_Quin.h"

#include <QDir>
#include <QFileInfo>

namespace EO = EditorOpeners;

namespace {

// Room for the record files when an export is replaced, and for a first export with its
// two large blocks.
constexpr qint64 PlatzErsetzen = 4000;
constexpr qint64 PlatzNeu = 200000;

qint64 kommentarZeichen()
{
    return FormKommentar ? FormKommentar->lines().join(QStringLiteral("\r\n")).size() : 0;
}

} // namespace

void TFormHaupt::MMorvanedatenerstellenClick()
{
    // The format holds six programs.
    if (M7P()) {
        TMsgBox::ShowMessageBox(11601, 1001, MbIconInformation);
        return;
    }
    if (!KeinDefault()) {
        TMsgBox::ShowMessageBox(11602, 1001, MbIconInformation);
        return;
    }
    if (Pruefung().PruefeAlles(true) == EditorOpeners::PruefAntwort::Abbrechen) {
        EditorenOeffnen(true);
        return;
    }
    ExportQuintrel();
}

void TFormHaupt::ExportQuintrel()
{
    TFormGetDir* getDir = EO::heldOrMade(FormGetDir, EO::FGetDir);
    if (!getDir || !FormStore)
        return;
    const QString arbeitsVerz = Application_Dir;
    getDir->SetDirTyp(1);
    getDir->PutDirectory(QFileInfo(DirDatenQuin).isDir() ? DirDatenQuin : DirDatenStandard);
    getDir->SetSubDir(DirDaten == DirDatenStandard ? QString() : Get_ProgName());
    const int gewaehlt = getDir->ShowModal();
    QDir::setCurrent(arbeitsVerz);
    if (gewaehlt != 1)
        return;

    // The folder is the export's alone: the data set is still the one of its data file, and
    // the printouts go on naming that.
    const QString ziel = getDir->TellDirectory();
    const bool alleDa = Store_Quin::AlleDa(ziel);
    if (alleDa && TMsgBox::ShowMessageBox(LoadStr(11708), ziel, MbYesNo | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    // The volume the folder lies on, asked through a file in it.
    const QString ersteDatei = QuinFormat::DateiPfad(ziel, QString::fromLatin1(QuinFormat::ALL_DAT.name));
    // A folder that cannot be written stops the export, and the user is told so.
    if (!SchreibTest(ziel)) {
        TMsgBox::ShowMessageBox(
            StringTools::substResourceString(4522, QStringLiteral("{1}"), DatenDateiBefehle::laufwerk(ersteDatei))
                + LoadStr(4524),
            LoadStr(1004), MbIconError);
        return;
    }

    const qint64 noetig = (alleDa ? PlatzErsetzen : PlatzNeu) + kommentarZeichen();
    // A volume that cannot tell its free space does not stop the export; every write is checked.
    const qint64 frei = DatenDateiBefehle::freierPlatz(ersteDatei);
    if (frei >= 0 && frei < noetig) {
        TMsgBox::ShowMessageBox(
            StringTools::substResourceString(11709, QStringLiteral("{1}"), DatenDateiBefehle::laufwerk(ersteDatei)),
            LoadStr(1004), MbIconError);
        return;
    }
    FormStore->setOrdner(ziel);
    FormStore->ShowModal();
}
