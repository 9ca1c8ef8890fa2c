#pragma once
// The online green-wave dialog: the synchronisation points with their continue times and
// delays, the synchronisation outputs and the offset times of the signal programs of a
// running controller, read from record 110 and written with record 111.

#include "online/ParaOnlineGruenzeiten.h"

class TFormParaOnlineGrueneWelle : public TParaOnlineFenster {
    Q_OBJECT
public:
    TFormParaOnlineGrueneWelle();
    ~TFormParaOnlineGrueneWelle() override;

    // The rows of the grid.
    enum Zeile { Syn1, Weiterzeit1, SynVerz1, Syn2, Weiterzeit2, SynVerz2, SynAusg1, SynAusg2, Versatzzeit };

    void GrueneWelleEintragen(const uint8_t* data, int count);
    QByteArray GrueneWelleAusgeben();

    // ILinkOnlineValues
    void Eintragen(const uint8_t* data, int count) override { GrueneWelleEintragen(data, count); }
    QByteArray Ausgeben() override { return GrueneWelleAusgeben(); }

protected:
    void FormShow() override;
    void SetFreigaben() override;

private:
    void SetP(const uint8_t* data);

    uint8_t AllrotInfo[Programme] = {};
};

extern TFormParaOnlineGrueneWelle* FormParaOnlineGrueneWelle;
