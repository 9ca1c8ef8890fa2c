#pragma once
// The shown editors of the switch programs: one per plan type and form, each keeping its
// view settings in the program's globals of its plan type. The step editor of a plan type
// shares raster and window size with the interval editor of that plan type.

#include "common/AppGlobals.h"
#include "switchprograms/FormEAProg.h"
#include "switchprograms/FormSchritt.h"

// The view settings of an interval editor in five globals.
template <int* Raster, int* ZeitenEin, int* Hoch, int* Breit, int* ZeigeMess>
class TEAProgVariante : public TFormEAProg {
public:
    using TFormEAProg::TFormEAProg;
    int GetRaster() override { return *Raster; }
    void PutRaster(int v) override { *Raster = v; }
    int GetZeitenEin() override { return *ZeitenEin; }
    void PutZeitenEin(int v) override { *ZeitenEin = v; }
    int GetHoch() override { return *Hoch; }
    void PutHoch(int v) override { *Hoch = v; }
    int GetBreit() override { return *Breit; }
    void PutBreit(int v) override { *Breit = v; }
    int GetZeigeMess() override { return *ZeigeMess; }
    void PutZeigeMess(int v) override { *ZeigeMess = v; }
};

template <int* Raster, int* Hoch, int* Breit>
class TSchrittVariante : public TFormSchritt {
public:
    using TFormSchritt::TFormSchritt;
    int GetRaster() override { return *Raster; }
    void PutRaster(int v) override { *Raster = v; }
    int GetHoch() override { return *Hoch; }
    void PutHoch(int v) override { *Hoch = v; }
    int GetBreit() override { return *Breit; }
    void PutBreit(int v) override { *Breit = v; }
};

class TFormEinProg : public TEAProgVariante<&RasterEin, &ZeitenEinEin, &HochEin, &BreitEin, &ZeigeMessEin> {
public:
    TFormEinProg();
};
class TFormAus1Prog : public TEAProgVariante<&RasterAus1, &ZeitenEinAus1, &HochAus1, &BreitAus1, &ZeigeMessAus1> {
public:
    TFormAus1Prog();
};
class TFormAus2Prog : public TEAProgVariante<&RasterAus2, &ZeitenEinAus2, &HochAus2, &BreitAus2, &ZeigeMessAus2> {
public:
    TFormAus2Prog();
};
class TFormEUebergangsprogramm
    : public TEAProgVariante<&RasterUebergang, &ZeitenEinUebergang, &HochUebergang, &BreitUebergang,
                             &ZeigeMessUebergang> {
public:
    TFormEUebergangsprogramm();
};

class TFormEinSchritt : public TSchrittVariante<&RasterEin, &HochEin, &BreitEin> {
public:
    TFormEinSchritt();
};
class TFormAus1Schritt : public TSchrittVariante<&RasterAus1, &HochAus1, &BreitAus1> {
public:
    TFormAus1Schritt();
};
class TFormAus2Schritt : public TSchrittVariante<&RasterAus2, &HochAus2, &BreitAus2> {
public:
    TFormAus2Schritt();
};

extern TFormEinProg* FormEinProg;
extern TFormAus1Prog* FormAus1Prog;
extern TFormAus2Prog* FormAus2Prog;
extern TFormEUebergangsprogramm* FormUebergangsprogramm;
extern TFormEinSchritt* FormEinSchritt;
extern TFormAus1Schritt* FormAus1Schritt;
extern TFormAus2Schritt* FormAus2Schritt;
