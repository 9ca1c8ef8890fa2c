#pragma once
// The telegram frame of the controller link: the one send buffer and its builders, the check
// bytes with their start values, the doubling of 0x02 on the wire, the assembly of received
// telegrams byte by byte, and the check of a received telegram. Works on bytes only; the
// line is reached through the installed byte port.

#include <QByteArray>
#include <QString>

#include <cstdint>

// ---- Sending ----

// The telegram being built or last sent, without doubled bytes; a resend sends it unchanged.
extern uint8_t Hipuf[256];
// Append position in Hipuf.
extern int PHipuf;
// Rolling sequence value of the command telegrams of the 48 family.
extern uint8_t SEQN_PC;

// Version texts the builders send.
extern const char S_VERS504[5];
extern const char S_VERS600[5];
extern const char S_VERS700[5];
// Sixteen four-character versions of the 48 family, "6.00" to "7.50", without separators.
extern const char S_V48[64];

// Start value of both check bytes for the planned controller type, taken at every call.
uint8_t PruefStart();
// Sum and exclusive or of n bytes, starting from the start value.
uint8_t Sumbil(const uint8_t* p, int n);
uint8_t Xorbil(const uint8_t* p, int n);

// Starts a telegram: 0x02, 0x10, a LEN placeholder and the station number.
void Kopf();
// A data record header: command byte, record, program and part number.
void KopfP(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
// A command header: the 48 family's sequence byte, else 0x7F.
void KopfBef();
// Bytes that would run past the send buffer are refused, and the telegram is then never
// sent.
void Append(const void* bytes, int n);
void AppendByte(uint8_t b);
// A 16-bit value, high byte first.
void AppendWort(uint16_t v);
// The firmware version the planned controller expects, four characters.
void AppendVers();
// The four version characters AppendVers sends: the planned firmware.
const char* GesendeteVersion();
// A date-time text of 17 characters; a shorter one is filled with blanks.
void AppendDU(const QByteArray& du);
// The program name: the one read from the controller, else the data set's; 32 characters
// for the 48 family, 8 otherwise, cut or filled with blanks.
void AppendAktProg();
// The program name a send gives the controller, before it is cut to the controller's length:
// the name read from the controller, or else the data set's.
QByteArray GesendeterProgrammname();
// Groups carried per group-indexed record: 24 for station 2, else 12.
int GrpMax();

// Appends the check bytes to what is built so far.
void BC3Bil();
// Finishes a checked telegram (the 48 family first appends DSCount) and sends it; false,
// and nothing is sent, when it does not fit the buffer.
bool Start();
// The same without the record counter.
bool StartODS();
// Finishes a short telegram without check bytes: LEN counts the bytes after 0x02.
void KurzEnde();
// Sends the telegram in Hipuf; false when there is no open line or the telegram overflowed.
bool Sende();
// At the end of a reply time: the telegram written last has not left the port, so the line
// takes nothing. What is left of it is dropped, so that it does not go out once the line
// moves again, and the wait ends as without a reply.
bool TelegrammSteckt();

// The wire form of a telegram: every 0x02 from offset 2 on is doubled.
QByteArray Verdoppelt(const uint8_t* telegram, int n);

// ---- Receiving ----

// The receive state both receivers share; its buffer is never written or read past.
struct TelegrammEmpfang {
    static constexpr int Groesse = 512;
    static constexpr int Grenze = Groesse - 50;

    enum class Ereignis { Weiter, Komplett, Ueberlauf };

    uint8_t E_Puffer[Groesse] = {};
    int E_Marke = 0;
    bool WarSTX = false;
    bool TelegrammstartEmpfangen = false;
    int EZeichenZahl = 0;
    // The values at the moment the buffer ran over, for the console lines.
    int UeberlaufMarke = 0;
    int UeberlaufZahl = 0;
    bool UeberlaufSTX = false;

    void reset();
    // One received byte. On Komplett the telegram is E_Puffer[0 .. E_Marke - 1] and EUstNum
    // holds its station byte.
    Ereignis nimm(uint8_t b);

private:
    Ereignis speichere(uint8_t b);
    Ereignis ueberlauf();
};

extern TelegrammEmpfang Empfang;

// Writes the three forced console lines of an overflow, the first one beginning with wer.
void MeldeUeberlauf(const QString& wer, const TelegrammEmpfang& e);

// The check of a stored telegram of n bytes: frame start, LEN and both check bytes; the
// station is the caller's to test.
bool Telchk(const uint8_t* p, int n);
