#pragma once
// "Aktuelle Fehlerliste": shows the lines of an error list it is given, lets a waiting caller
// be cancelled ("Abbrechen") and prints the list in a landscape job of its own. It runs no
// check and opens no editor itself; the caller decides what follows a cancel.

#include "checks/ErrorList.h"
#include "dialogs/EditorOpeners.h"

#include <QDialog>

#include <vector>

class IPrinter;
class QPagedPaintDevice;
class QPushButton;
class QPlainTextEdit;
class QWidget;

class TFormFehlerliste : public QDialog, public EditorOpeners::IErrorList, public EditorOpeners::IErrorListQuestion {
    Q_OBJECT
public:
    // Shows the list given, which outlives the window.
    explicit TFormFehlerliste(TFehlerListe& model, QWidget* parent = nullptr);
    ~TFormFehlerliste() override;

    TFehlerListe& Fehlerliste() override { return Model; }
    void OhneAbbrechen() override;
    void MitAbbrechen();
    EditorOpeners::PruefAntwort Fragen(bool mitAbbrechen) override;
    void FragenOffen() override;
    void Schliessen() { close(); }
    // Brings the document up to the lines now; otherwise it follows once the writer is done.
    void Abgleichen();

    void ButtonOkClick();
    void ButtonAbbruchClick();
    void ButtonDruckenClick();

    // ---- printout ----
    int GetSeiten() { return Model.GetSeiten(); }
    void SetKopieen(bool C, int Z);
    // Prints the pages counted last, in a landscape job of its own on the device; false
    // when the job could not be started or finished.
    bool Drucken(QPagedPaintDevice& device);
    // The pages into a job already started.
    void Drucken(IPrinter& P);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The close box; Escape never comes here.
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    // The model changed: the lines from first on are new, or all after -1.
    void folge(int first);
    void Drucken1Seite(IPrinter& P, const QString& Titel, int Start);
    void PZeile(IPrinter& P, int Z);
    void SetCourier(IPrinter& P);

    TFehlerListe& Model;
    // The lines as the page prints them: each longer than a printed row broken at its
    // blanks into rows of their own, so the paper keeps every word.
    TFehlerListe m_druck;
    void umbrechen(IPrinter& P);
    // How many of the lines from the start equal those the document holds.
    size_t gleicheZeilen(const std::vector<ErrorListLine>& lines) const;

    // The lines the document holds (their texts shared with the list's); the list was emptied since.
    std::vector<ErrorListLine> m_gezeigt;
    // The document is brought up to the lines for the showing itself.
    bool m_zeigtSich = false;
    bool m_neuAufbauen = false;
    bool m_abgleichGeplant = false;
    QPlainTextEdit* Liste = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonDrucken = nullptr;
    QPushButton* ButtonAbbruch = nullptr;

    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;
    int Sp1TA = 0;
    int SollZeilen = 0;
    int SollSeitenGes = 0;
    int PIZ = 0;
    int SCount = 0;
    int SCountGes = 0;
    int Kopieen = 1;
    bool Collate = false;
    // 2 after "Abbrechen" or the close box in the current showing, 0 otherwise.
    int Result = 0;
    QString Zeile;
    bool Ueberschrift = false;
};

extern TFormFehlerliste* FormFehlerliste;
