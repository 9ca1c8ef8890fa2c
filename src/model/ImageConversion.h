#pragma once
// Conversions between the data set (32 groups, 12 programs) and the controller data image
// (24 groups, 6 programs plus the KSL 48 block). Each record has a pair: X_to_Steu writes the
// image fields it names from the data set, Quin_to_X writes the data set back from the image.
// Only groups 1..24 cross; a flag crosses as its lowest bit, written as 0 or 1. A conversion
// to the image writes only its own fields, so everything else in the image keeps what an
// earlier read or export put there.

struct EAP_TYP;
struct EAP_TYPE;

// The whole data set into the image, in the order the link and the export rely on.
void Tools_to_Steu();

// After a read from a controller: the data set rebuilt from the image. Everything the image
// does not carry ends at the defaults that DefAllesOTZ(true) gives; the conversions run in the
// order their dependencies need (general data first, master data before minimum greens and
// names). The extension database is cleared on the way.
void Quin_to_Tools();
// One interval program of the image (groups 1..24) into one of the data set.
void Quin_to_Intervall(EAP_TYPE& bild, EAP_TYP& satz);

// General data: ALLDAT, the general part of the KSL 48 block and Konfig from AD and AGD.
void AD_to_Steu();
void PD_to_Steu();
void EAS_to_Steu();
void EAP_to_Steu();
void Schalt_to_Steu();
void ZWI_to_Steu();
void Kopfzahlen_to_Steu();
void MIT_to_Steu();
void Melder_to_Steu();
void PWD_to_Steu();
void GRMIN_to_Steu();
void GRPBEZ_to_Steu();
void Rangier_to_Steu();
void Ueber_to_Steu();
void DVB_to_Steu();
void ProgBez_to_Steu();
void Zu12_to_Steu();
void PWVTR_to_Steu();

// Default: AGD and AD to their defaults first. AusSteu: the image was read from a controller,
// so AGD keeps the planned type and intergreen mode.
void Quin_to_AD(bool Default, bool AusSteu);
// Needs the program releases and firmware index that Quin_to_AD took from the image.
void Quin_to_PD(bool Default);
void Quin_to_EAS();
void Quin_to_EAP();
void Quin_to_Schalt();
void Quin_to_ZWI();
void Quin_to_Kopfzahlen();
void Quin_to_MIT();
void Quin_to_Melder();
void Quin_to_PWD();
void Quin_to_GRMIN();
void Quin_to_GRPBEZ();
void Quin_to_Rangier();
void Quin_to_Ueber();
void Quin_to_DVB();
void Quin_to_ProgBez();
void Quin_to_Zu12();
void Quin_to_PWVTR();
// These two take nothing from the image: what the controller does not hold is reset.
void Quin_to_ZB();
void Quin_to_Re_Erg();

