/*
 * Compares the planned type in AGD.ATyp with STEU_TYP and, on a mismatch, names the planned type
 * to the user.
 */
#include "link/ControllerTypeCheck.h"

#include "common/MessageHook.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "text/Texts.h"

bool AnTypOk()
{
    // With version 0, or when Ist_KSL48A() says no, the types are not compared and the answer is
    // yes.
    if (AGD.KSLVersion == 0 || !Ist_KSL48A())
        return true;
    // A master plan may go to a controller that runs master and slave.
    if (AGD.ATyp == ATypKSL12Master && STEU_TYP == ATypKSL12MasterSlave)
        return true;
    return AGD.ATyp == STEU_TYP;
}

void MeldeFalscherTyp()
{
    QString text = LoadStr(14414);
    switch (AGD.ATyp) {
    case ATypKSL48:
        text += LoadStr(14416);
        break;
    case ATypKSL12Master:
        text += LoadStr(14417);
        break;
    case ATypKSL12MasterSlave:
        text += LoadStr(14418);
        break;
    case ATypKSL24:
        text += LoadStr(14415);
        break;
    // A type without a case shows the opening text alone.
    default:
        break;
    }
    S_Sch = 0;
    MessageHook::show(text, LoadStr(1004), MbIconError);
}
