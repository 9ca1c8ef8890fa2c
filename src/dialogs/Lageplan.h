#pragma once
// "Lageplan": the site plan of the data set, one JPEG picture kept in a file of its own beside
// the data file, shown and replaced here and printed on a landscape page of its own. The
// picture is kept as the bytes of its file, so saving writes exactly what was loaded; the
// decoded image serves showing and printing only.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/SitePlanServices.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

class IPrinter;
class QLabel;
class QPagedPaintDevice;
class QPushButton;

class TFormLageplan : public TEditorForm, public ISitePlanServices, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    // A picture: the file's bytes and their decoded image; both empty for none.
    struct Bild {
        QByteArray bytes;
        QImage image;
        bool leer() const { return bytes.isEmpty(); }
    };

    TFormLageplan();
    ~TFormLageplan() override;

    // The data file's site plan: loading (a damaged picture is said and leaves the site plan
    // empty), writing or deleting it, and emptying it; none of them counts as a change.
    void LoadLageplan(const QString& dataFile) override;
    void SaveLageplan(const QString& dataFile) override;
    void Clear() override;
    bool changed() const override { return m_changed; }

    // A picture is stored; the editor's working copy does not count.
    bool lageplanVorhanden() const { return !ImageOrginal.leer(); }
    bool DatenVorhanden() override { return lageplanVorhanden(); }

    void SetKopieen(bool C, int Z)
    {
        Collate = C;
        Kopieen = Z == 0 ? 1 : Z;
    }
    // Its own landscape job on the device: every copy a page. False when the job could not be
    // started or finished.
    bool Drucken(QPagedPaintDevice& device);
    // The largest rectangle of the picture's proportions inside the frame, centred in it.
    static QRect eingepasst(const QSize& bild, const QRect& rahmen);
    // The pages into a started landscape job.
    void Drucken(IPrinter& P);

    void BtnLadenClick();
    void BtnLoeschenClick();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();

    const Bild& gespeichert() const { return ImageOrginal; }
    const Bild& arbeitskopie() const { return Image; }
    // The picture file read and decoded as a JPEG; false, and the picture untouched, when it
    // cannot be read or is no readable JPEG.
    static bool ladeBild(const QString& file, Bild& bild);

protected:
    // A picture loaded or removed that the data set does not hold yet.
    // The picture is the window's only value: a picker cancelled or a picture loaded again
    // changes nothing.
    bool WerteGeaendert() override { return Image.bytes != ImageOrginal.bytes; }
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void zeigeBild();
    static void meldeUnlesbar(const QString& file);

    Bild ImageOrginal;
    Bild Image;
    bool m_changed = false;
    bool Collate = false;
    int Kopieen = 1;
    QRect Rechteck1;
    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;

    QLabel* ImageView = nullptr;
    QPushButton* BtnLaden = nullptr;
    QPushButton* BtnLoeschen = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
};

extern TFormLageplan* FormLageplan;
