#pragma once
// The editor of the data set's free-text comment, and the holder of that text: the comment
// lives only in the editor's memo. The comment file is read into it after a data file was
// loaded and written from it after one was saved; the main window prints it through it.

#include "dialogs/OffeneEingaben.h"
#include "model/CommentFile.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class IPrinter;
class QPlainTextEdit;
class QPushButton;

// The comment editor, modeless; one instance, FormKommentar.
class TFormKommentar : public QWidget, public IOffeneEingaben {
    Q_OBJECT
public:
    explicit TFormKommentar(QWidget* parent = nullptr);
    ~TFormKommentar() override;

    // The memo's lines: a line end at the very end starts no further line.
    QStringList lines() const;
    // Sets the memo's whole text; CR LF, CR and LF each end a line.
    void setText(const QString& text);

    // Pages one copy needs (0 when there are no lines or all are empty); sets Zeilen and
    // Seiten for the next Drucken.
    int GetSeiten();
    // Collated (copy after copy) or not (each page n times), and the number of copies.
    void SetKopieen(bool C, int Z);
    // Prints the comment into the started document of P, as the last GetSeiten counted it.
    void Drucken(IPrinter& P);

    void ButtonOkClick();
    void ButtonAbbruchClick();
    void ButtonClearClick();
    // The memo differs from the comment it showed when it opened.
    bool EingabenOffen() override { return memoText() != TextAlt; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString memoText() const;
    void takeEdits();
    void dropEdits();
    void printPage(IPrinter& P);
    void PZeile(IPrinter& P, int Z);
    void SetCourier(IPrinter& P);
    bool handleKey(QKeyEvent* event);

    QPlainTextEdit* EditMemo = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;

    QString TextAlt;
    QRect Rechteck1;
    QRect Rechteck2;
    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;
    int Sp1TA = 0;
    int Zeilen = 0;
    int Seiten = 0;
    int SeitenGes = 0;
    int PIZ = 0;
    int SCount = 0;
    int SCountGes = 0;
    int Kopieen = 1;
    const int ZA = 34;
    bool Collate = true;
    bool OkAb = false;
    // The lines being printed, taken when a print starts.
    QStringList m_printLines;
};

// The one comment editor, created at program start; null before.
extern TFormKommentar* FormKommentar;

// Fills the comment editor from the comment file; false when the file could not be read,
// and then the editor is empty.
bool ReadKommentarPfad(const QString& path);
// Writes the comment editor's text to the comment file. False when it could not be written
// (the old file stays) or there is no editor.
bool StoreKommentarPfad(const QString& path);
