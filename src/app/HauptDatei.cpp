// The main window's commands on the data set as a whole: a new data set, loading and saving
// a data file with the comment file beside it, and the bookkeeping the rest of the program
// reads (where the data set came from, its file, the caption, the program version sent to the
// controller).

#include "app/Haupt.h"
#include "app/DataSetGate.h"
#include "app/HauptLifecycle.h"
#include "app/HauptOpenersShared.h"

#include "common/AppGlobals.h"
#include "link/LinkState.h"
#include "common/DataSetOrigin.h"
#include "checks/DataSetBackup.h"
#include "checks/DataSetChecks.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "common/FileNames.h"
#include "dialogs/FormTools.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "files/ControllerName.h"
#include "files/DatenDateiBefehle.h"
#include "files/Laden_Quin.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/SitePlanServices.h"
#include "platform/WholeFile.h"

#include <algorithm>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;

namespace {

const QString kFilter = QStringLiteral("Korvalindedaten (*.kvd)");

// The comment file beside a data file.
QString kommentarDatei(const QString& datenDatei)
{
    return DeleteExtension(datenDatei) + QStringLiteral(".txt");
}

QString nameOhneEndung(const QString& file)
{
    return QFileInfo(file).completeBaseName();
}

void meldeLesefehler(const QString& file)
{
    TMsgBox::ShowMessageBox(StringTools::substResourceString(7301, QStringLiteral("{1}"), file), LoadStr(1004), MbIconError);
}

// The data set as it was before a load, so a file that cannot be read leaves it untouched.
// The reader leaves it alone for a damaged file; for one that vanished after it was opened
// and for an extension database of a newer program, it has already changed it.
class LadeSicherung {
public:
    explicit LadeSicherung(Database& db) : m_sicherung(db) {}

    void zurueck(DatenDateiErgebnis ergebnis)
    {
        m_sicherung.zurueck();
        // These two ways the reader has cleared or replaced the site plan as well.
        if (ergebnis == DatenDateiErgebnis::NichtGeoeffnet || ergebnis == DatenDateiErgebnis::NeuereVersion) {
            if (DirDatenSp != DirDatenStandard)
                LoadLageplan(DirDatenSp);
            else
                ClearLageplan();
        }
    }

private:
    DatenSicherung m_sicherung;
};

// The file dialogs of the commands. They are run through the modal runner, so a test works
// them like a user.
std::unique_ptr<QFileDialog> dateiDialog(QWidget* parent, const char* name, int titleId, QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setWindowTitle(LoadStr(titleId));
    dialog->setDirectory(DirDatenStandard);
    dialog->setNameFilter(kFilter);
    dialog->setDefaultSuffix(QStringLiteral("kvd"));
    return dialog;
}

// The chosen file; empty when the dialog was cancelled.
QString gewaehlt(QFileDialog& dialog)
{
    if (ModalRunner::run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The save dialog's list without the files that cannot be written.
class OhneSchreibgeschuetzte : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
        return info.isDir() || info.isWritable();
    }
};

// A name of nothing but an extension (".kvd") would be a hidden file that no open dialog
// lists; the dialog comes again until the user gives a name or cancels.
QString gewaehlterName(QFileDialog& dialog)
{
    for (;;) {
        const QString file = gewaehlt(dialog);
        if (file.isEmpty() || !QFileInfo(file).fileName().startsWith(u'.'))
            return file;
        TMsgBox::ShowMessageBox(5800, 1004, MbIconError);
    }
}

int kommentarLaenge()
{
    return FormKommentar ? int(FormKommentar->lines().join(QStringLiteral("\r\n")).size()) : 0;
}

} // namespace

// ---- New ----

void TFormHaupt::SpeedButtonNeuClick() { MNeuesProgrammClick(); }

void TFormHaupt::MNeuesProgrammClick()
{
    if (AndersAlles()) {
        if (!HauptLifecycle::aenderungenVersorgt(*this))
            return;
    } else if (TMsgBox::ShowMessageBox(11716, 1005, MbOkCancel | MbIconInformation | MbDefButton2) != Ok) {
        return;
    }
    NeuesProgrammSetzen();
    FrageNachFahrzeuglaenge = true;
}

void TFormHaupt::NeuesProgrammSetzen()
{
    BuildMitDemGeladeneProgrammErstelltWurde = VersionBuildNr;
    SetzeProgrammBuidVersions(Versionsnummer);
    setSteuerungGelesen(false);
    DataSetOrigin::setDatenquelle(DatenquelleNeu);

    DefAlles();
    Laden_Quin::DefAlles();
    if (FormKommentar)
        FormKommentar->setText(QString());

    DataSetOrigin::setDirDatenStandard();
    DirDatenSp = DirDatenStandard;
    SetData();
    PutPufferAlles();
    std::memcpy(CPL, CP, sizeof CP);

    GrpZahlEnter = AD.phasenzahl;
    DataSetOrigin::setNeuAnfang(true);
    SetCaption();
    ClearLageplan();
    AssembleTreeView(BaumStand::Neu);
    bDateiGeladen = false;
}

void TFormHaupt::SetStandard()
{
    DataSetOrigin::setDirDatenStandard();
}

// ---- Load ----

void TFormHaupt::MDatenLadenClick()
{
    if (AndersAlles() && !HauptLifecycle::aenderungenVersorgt(*this))
        return;
    const QString programmOrdner = Application_Dir;
    const auto dialog = dateiDialog(this, "OpenDialogDaten", 11782, QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QString file = gewaehlt(*dialog);
    QDir::setCurrent(programmOrdner);
    if (file.isEmpty())
        return;
    DatenLaden(file);
}

void TFormHaupt::DatenLadenBeimStart(const QString& file)
{
    // The file dialog offers only files that are there; a file named on the command line may
    // not be, and the user learns that rather than that it could not be read.
    if (!QFileInfo::exists(file)) {
        TMsgBox::ShowMessageBox(StringTools::substResourceString(11786, QStringLiteral("{1}"), file), LoadStr(11784),
                                MbIconError);
        return;
    }
    // A recovered set is a change: the user saves it or lets it go before the file replaces it.
    if (AndersAlles() && !HauptLifecycle::aenderungenVersorgt(*this))
        return;
    DatenLaden(file);
}

void TFormHaupt::DatenLaden(const QString& file)
{
    // A file that cannot be read leaves the data set and its file as they were, so no later
    // save can put defaults over the file.
    if (!WholeFile::isReadableFile(file)) {
        meldeLesefehler(file);
        return;
    }
    LadeSicherung sicherung(*pDatabase);
    DatenDateiErgebnis ergebnis = DatenDateiErgebnis::Ok;
    if (!AllesLaden(file, nullptr, &ergebnis)) {
        sicherung.zurueck(ergebnis);
        meldeLesefehler(file);
        return;
    }

    BuildMitDemGeladeneProgrammErstelltWurde = 0;
    Vorspann[79] = 0;
    const DatenDateiBefehle::VorspannAngaben kopf = DatenDateiBefehle::leseVorspann(Vorspann);
    if (kopf.hatVersion)
        SetzeProgrammBuidVersions(kopf.version);
    // The field holds 16 bits; a later build stays later than every repair's build.
    BuildMitDemGeladeneProgrammErstelltWurde = uint16_t(std::min<uint32_t>(kopf.build, 65535));
    DatenDateiBefehle::migriere(kopf.build);
    if (Ist_KSL48A() && AGD.KSLVersion == KSLVersionTest)
        bTestVersionGeladen = true;
    if (AGD.ATyp > ATypKSL24 && AGD.ATyp != ATypNurPlanung) {
        TMsgBox::ShowMessageBox(11783, 1001, MbIconInformation);
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 8;
    }

    DirDatenSp = file;
    const QString kommentar = kommentarDatei(file);
    // A comment that is there but is refused (too large, unreadable) is not said to be missing.
    if (!ReadKommentarPfad(kommentar))
        TMsgBox::ShowMessageBox(StringTools::substResourceString(QFileInfo::exists(kommentar) ? 9313 : 11786,
                                                                 QStringLiteral("{1}"), kommentar),
                                LoadStr(11784), MbIconError);

    DataSetOrigin::setNeuAnfang(false);
    DataSetOrigin::setDatenquelle(DatenquelleGeladen);
    GrpZahlEnter = AD.phasenzahl;
    ProgCaption = nameOhneEndung(DirDaten);

    SetData();
    PutPufferAlles();
    AssembleTreeView(BaumStand::Neu);
    if (TreeView->isEnabled())
        TreeView->setFocus();
    AlleSelectsWeg();
    InitComPortSteu();

    if (Ist_KSL12()) {
        if (EO::has(EO::FZu12)) {
            if (!HauptOpeners::groupAssignmentOneToOne())
                FrageZuAn12();
        } else {
            HauptLifecycle::stepCouldNotRun();
        }
    }
    setSteuerungGelesen(false);
    Pruefung().PruefeAlles(false);
    EditorenOeffnen(false);
    HinweisVTR8800FunkVersion7();
    bDateiGeladen = true;
}

// ---- Save and save as ----

namespace {

// The advanced mode's list of what is missing, then the dialog from which the user may still
// go on; nothing is stored here.
void fehlendeDaten(TFormHaupt& main, int callMode)
{
    TMsgBox::ShowMessageBox(main.GetFortInfo(), LoadStr(1001), MbIconError);
    QDialog* dialog = HauptLifecycle::dialog(EO::FFortgeschritten);
    auto* missing = dynamic_cast<EO::IMissingDataDialog*>(dialog);
    if (!missing)
        return;
    missing->SetCallMode(callMode);
    ModalRunner::run(*dialog);
}

// The data set gate with its cancel button; true when the user cancelled it.
bool fehlerlisteAbgebrochen(TFormHaupt& main)
{
    return main.Pruefung().PruefeAlles(true) == EO::PruefAntwort::Abbrechen;
}

// The comment goes beside the data file; a comment that did not reach its file is said, since
// the data file alone does not hold it.
void meldeKommentarFehler(const QString& file, const QString& grund)
{
    TMsgBox::ShowMessageBox(StringTools::substResourceString(7261, QStringLiteral("{1}"), file)
                                + (grund.isEmpty() ? QString() : SchreibFehlerGrund(file, grund)),
                            LoadStr(1004), MbIconError);
}

using Gespeichert = PaarErgebnis;

// Without an editor there is no comment to save, and the data set is not saved whole.
Gespeichert allesMitKommentar(const QString& datenDatei, QString& grund)
{
    const QString file = kommentarDatei(datenDatei);
    const Gespeichert ergebnis =
        FormKommentar ? AllesSpeichernMitKommentar(datenDatei, file, KommentarBytes(FormKommentar->lines()), {}, &grund)
                      : Gespeichert::KommentarFehlt;
    if (ergebnis == Gespeichert::KommentarFehlt)
        meldeKommentarFehler(file, grund);
    return ergebnis;
}

// The user chose to save before ending, and the file is written: now the program ends.
void beendenNachSpeichern(TFormHaupt& main)
{
    if (!Verlassen)
        return;
    Verlassen = false;
    Ende = true;
    if (main.BevorBeenden())
        HauptLifecycle::terminate();
}

void meldeSchreibfehler(const QString& file, const QString& grund)
{
    TMsgBox::ShowMessageBox(
        StringTools::substResourceString(11779, QStringLiteral("{1}"), DatenDateiBefehle::laufwerk(file))
            + (grund.isEmpty() ? QString() : SchreibFehlerGrund(file, grund)),
        LoadStr(1004), MbIconError);
}

} // namespace

void TFormHaupt::MDatenSpeichernClick()
{
    if (FSpeichern == 0 && !FortDatenDa()) {
        fehlendeDaten(*this, 1);
        return;
    }
    DatenSpeichern();
}

void TFormHaupt::DatenSpeichern()
{
    if (fehlerlisteAbgebrochen(*this)) {
        EditorenOeffnen(true);
        return;
    }
    if (DirDatenSp == DirDatenStandard) {
        DatenSpeichernUnter(false);
        bDateiGeladen = false;
        return;
    }
    CallUeberprog();
    if (QFileInfo::exists(DirDatenSp) && TMsgBox::ShowMessageBox(LoadStr(11778), DirDatenSp, MbYesNo | MbDefButton2) != Ja) {
        Verlassen = false;
        bDateiGeladen = false;
        return;
    }
    const QString programmOrdner = Application_Dir;
    QString grund;
    const Gespeichert ergebnis = allesMitKommentar(DirDatenSp, grund);
    if (ergebnis == Gespeichert::Ganz) {
        BuildMitDemGeladeneProgrammErstelltWurde = VersionBuildNr;
        DataSetOrigin::setNeuAnfang(false);
        DataSetOrigin::setDatenquelle(DatenquelleGespeichert);
        ProgCaption = nameOhneEndung(DirDaten);
        SetCaption();
        PutPufferAlles();
        beendenNachSpeichern(*this);
    } else if (ergebnis == Gespeichert::DateiFehlt) {
        meldeSchreibfehler(DirDatenSp, grund);
    }
    Verlassen = false;
    QDir::setCurrent(programmOrdner);
    bDateiGeladen = false;
}

void TFormHaupt::MDatenSpeichernUnterClick()
{
    if (FSpeichern == 0 && !FortDatenDa()) {
        fehlendeDaten(*this, 2);
        Verlassen = false;
        return;
    }
    DatenSpeichernUnter(true);
}

bool TFormHaupt::DatenSpeichernUnter(bool MitPruefen)
{
    const QString vorher = DirDatenSp;
    const QString programmOrdner = Application_Dir;
    bool geschrieben = false;
    if (MitPruefen && fehlerlisteAbgebrochen(*this)) {
        EditorenOeffnen(true);
        Verlassen = false;
        return false;
    }

    const auto dialog = dateiDialog(this, "SaveDialogDaten", 11780, QFileDialog::AcceptSave);
    // Every folder and the data files a save could overwrite are listed; only files the user
    // cannot write are not offered. A permission named in the model's own filter would hide
    // every entry having a permission it does not name, folders and readable files among them.
    dialog->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    dialog->setProxyModel(new OhneSchreibgeschuetzte(dialog.get()));
    if (Datenquelle == DatenquelleSteuerung) {
        dialog->selectFile(VorgeschlagenerDateiname(ProgCaption) + QStringLiteral(".kvd"));
    } else if (!NeuAnfang && QFileInfo(DirDaten).isFile()) {
        // A set that has its file is saved under another name beside it, starting from its own.
        dialog->setDirectory(QFileInfo(DirDaten).absolutePath());
        dialog->selectFile(QFileInfo(DirDaten).fileName());
    }
    const QString file = gewaehlterName(*dialog);
    if (!file.isEmpty()) {
        CallUeberprog();
        DirDatenSp = file;
        const qint64 benoetigt = qint64(kommentarLaenge()) + 1000000;
        // A volume that cannot tell its free space does not stop the save: the write itself
        // is checked and never replaces the old file half done.
        const qint64 frei = DatenDateiBefehle::freierPlatz(DirDatenSp);
        if (frei >= 0 && !(benoetigt < frei)) {
            TMsgBox::ShowMessageBox(StringTools::substResourceString(11781, QStringLiteral("{1}"),
                                                                     DatenDateiBefehle::laufwerk(DirDatenSp)),
                                    LoadStr(1004), MbIconError);
            DirDatenSp = vorher;
        } else {
            // Without its comment the data set is not saved at all: it stays changed, and a
            // program end or a replacement waiting for the save does not go ahead.
            QString grund;
            const Gespeichert ergebnis = allesMitKommentar(DirDatenSp, grund);
            geschrieben = ergebnis == Gespeichert::Ganz;
            if (geschrieben) {
                BuildMitDemGeladeneProgrammErstelltWurde = VersionBuildNr;
                DataSetOrigin::setNeuAnfang(false);
                setSteuerungGelesen(false);
                DataSetOrigin::setDatenquelle(DatenquelleGespeichert);
                ProgCaption = nameOhneEndung(DirDaten);
                SetCaption();
                DirDatenSp = DirDaten;
                PutPufferAlles();
                beendenNachSpeichern(*this);
            } else {
                if (ergebnis == Gespeichert::DateiFehlt)
                    meldeSchreibfehler(DirDatenSp, grund);
                DirDatenSp = vorher;
            }
        }
    }
    if (!geschrieben)
        Verlassen = false;
    QDir::setCurrent(programmOrdner);
    bDateiGeladen = false;
    return geschrieben;
}

// ---- Documents ----

void TFormHaupt::MHilfeClick() { Help(); }

void TFormHaupt::MBeschreibungClick() { Beschreibung(); }
