/*
 * Moves the green-wave values between the grid and the controller's records. FormShow clears the
 * grid and requests a read; GrueneWelleEintragen then fills the fields, their limits and the title
 * and enables writing. GrueneWelleAusgeben packs the fields into 108 bytes and sets Gesendet,
 * which makes the base dialog ask a question on closing. The all-red bytes have no field:
 * AllrotInfo carries them from the last read to the next write.
 */
#include "online/ParaOnlineGrueneWelle.h"

#include "common/AppGlobals.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerImage.h"
#include "model/GeneralData.h"
#include "platform/CodePage1252.h"
#include "text/StringTools.h"
#include "widgets/UpDown.h"

#include <QPlainTextEdit>
#include <QPushButton>

TFormParaOnlineGrueneWelle* FormParaOnlineGrueneWelle = nullptr;

namespace {

namespace EO = EditorOpeners;

const TParaOnlineFenster::Art kGrueneWelleArt = {
    "GroupBoxGrueneWelle",
    QRect(8, 8, 770, 372),
    {QStringLiteral("Syn. 1"), QStringLiteral("Weiterzeit 1"), QStringLiteral("Syn. Verz. 1"), QStringLiteral("Syn. 2"),
     QStringLiteral("Weiterzeit 2"), QStringLiteral("Syn. Verz. 2"), QStringLiteral("Syn. Ausg. 1"),
     QStringLiteral("Syn. Ausg. 2"), QStringLiteral("Versatzzeit")},
    12,
    5810,
    5860,
    12501,
    12504,
};

using Z = TFormParaOnlineGrueneWelle::Zeile;

// The 16 bytes of one program in records 110 and 111, two bytes each from offset 2 on.
constexpr Z kPaare[7] = {Z::Syn2, Z::Weiterzeit1, Z::Weiterzeit2, Z::SynAusg1, Z::SynAusg2, Z::SynVerz1, Z::SynVerz2};
// The rows whose maximum the controller's limit byte sets.
constexpr Z kBegrenzt[6] = {Z::Syn1, Z::SynVerz1, Z::Syn2, Z::SynVerz2, Z::SynAusg1, Z::SynAusg2};

int be16(const uint8_t* at) { return at[0] * 256 + at[1]; }

// Writes the high byte first: 300 becomes 1 and 44. The values come from zahl, which keeps them
// within 0 to 65535, so two bytes suffice.
void setzeBe16(QByteArray& out, int at, int wert)
{
    out[at] = char(uint8_t(wert / 256));
    out[at + 1] = char(uint8_t(wert % 256));
}

} // namespace

TFormParaOnlineGrueneWelle::TFormParaOnlineGrueneWelle()
    : TParaOnlineFenster(EO::FOnlineAendernGrueneWelle, kGrueneWelleArt)
{
    setObjectName(QStringLiteral("FormParaOnlineGrueneWelle"));
    setWindowTitle(QStringLiteral("Parameter Grüne Welle online ändern"));
    setClientSize(786, 433);
    // These three rows get 999 as their maximum; the other six start with the base's 240 until a
    // record brings their limits.
    for (int p = 0; p < Programme; ++p) {
        for (Z r : {Z::Weiterzeit1, Z::Weiterzeit2, Z::Versatzzeit})
            feld(p, r)->setMax(999);
    }
    routeKeys();
}

TFormParaOnlineGrueneWelle::~TFormParaOnlineGrueneWelle()
{
    if (FormParaOnlineGrueneWelle == this)
        FormParaOnlineGrueneWelle = nullptr;
}

void TFormParaOnlineGrueneWelle::SetFreigaben()
{
    ButtonOk->setEnabled(!m_einErr);
    if (!InitFertig)
        return;
    const bool versatz = AGD.KSLVersion > 5;
    for (int p = 0; p < Programme; ++p) {
        for (int r = 0; r < zeilen(); ++r) {
            TDigitField* f = feld(p, r);
            const bool an = r != Z::Versatzzeit || versatz;
            f->memo()->setEnabled(an);
            // While an entry is wrong, only the focused field keeps its up-down, so no other value
            // can be stepped before the error is corrected.
            f->upDown()->setEnabled(an && (!m_einErr || f->memo()->hasFocus()));
        }
    }
}

void TFormParaOnlineGrueneWelle::FormShow()
{
    m_einErr = false;
    SetDefault();
    Gesendet = false;
    Empfangen = false;
    InitFertig = true;
    // Writing stays off until a record has come in, so that the zeros of SetDefault are not sent
    // as values.
    BitBtnSchreiben->setEnabled(false);
    SetFreigaben();
    feld(0, Z::Syn1)->memo()->setFocus();
    anfordern(5810);
}

void TFormParaOnlineGrueneWelle::GrueneWelleEintragen(const uint8_t* data, int count)
{
    // A record shorter than its layout changes nothing.
    if (!data || count < 162)
        return;
    // Block p starts at 16 * p: the all-red byte, sync point 1, then seven pairs in the order of
    // kPaare. For p = 1 and i = 2 the pair lies at 16 + 2 + 4 = 22, and its low byte at 23 is the
    // one used for Weiterzeit2.
    for (int p = 0; p < 6; ++p) {
        const uint8_t* b = data + 16 * p;
        AllrotInfo[p] = b[0];
        zeige(p, Z::Syn1, b[1]);
        for (int i = 0; i < 7; ++i) {
            // Only the low byte of the second continue time is the controller's value.
            const int wert = kPaare[i] == Z::Weiterzeit2 ? b[2 + 2 * i + 1] : be16(b + 2 + 2 * i);
            zeige(p, kPaare[i], wert);
        }
    }
    for (int p = 0; p < 6; ++p)
        zeige(p, Z::Versatzzeit, be16(data + 96 + 2 * p));
    SetP(data + 108);
    // The limits are two-byte entries from offset 150, of which the second byte is used. The last
    // one is at 150 + 10 + 1 = 161, hence the minimum of 162 bytes.
    for (int p = 0; p < 6; ++p) {
        for (Z r : kBegrenzt)
            feld(p, r)->setMax(data[150 + 2 * p + 1]);
    }
    Empfangen = true;
    SetFreigaben();
    BitBtnSchreiben->setEnabled(true);
    if (feld(0, Z::Syn1)->memo()->isEnabled() && isVisible())
        feld(0, Z::Syn1)->memo()->setFocus();
}

void TFormParaOnlineGrueneWelle::SetP(const uint8_t* data)
{
    setWindowTitle(StringTools::substResourceString(12503, QStringLiteral("{1}"), ComSteu, QStringLiteral("{2}"),
                                                    CodePage1252::toUnicode(reinterpret_cast<const char*>(data), 32)));
}

QByteArray TFormParaOnlineGrueneWelle::GrueneWelleAusgeben()
{
    // Six blocks of 16 bytes plus six offset times of two bytes: 96 + 12 = 108.
    QByteArray out(108, '\0');
    // Firmware from 6.8x on takes the all-red byte of the last read in front of sync point 1.
    const bool mitAllrot = KSL48.ALL48.QuintrelVersion >= 8;
    for (int p = 0; p < 6; ++p) {
        const int at = 16 * p;
        const int syn1 = zahl(p, Z::Syn1);
        if (mitAllrot) {
            out[at] = char(AllrotInfo[p]);
            // The all-red byte takes the first place, which leaves one byte for sync point 1.
            out[at + 1] = char(uint8_t(syn1 % 256));
        } else {
            setzeBe16(out, at, syn1);
        }
        for (int i = 0; i < 7; ++i)
            setzeBe16(out, at + 2 + 2 * i, zahl(p, kPaare[i]));
    }
    for (int p = 0; p < 6; ++p)
        setzeBe16(out, 96 + 2 * p, zahl(p, Z::Versatzzeit));
    Gesendet = true;
    return out;
}
