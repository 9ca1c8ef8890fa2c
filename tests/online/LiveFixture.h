#pragma once
// A simulation CPU on a real pseudo-terminal behind the main window's controller line, for
// the windows that exchange records with it directly: the records it sends, the telegrams
// the program sent, and the pump and the windows' ticks stepped by hand.

#include "support/ControllerPeer.h"
#include "support/ManualTicks.h"
#include "support/PseudoTerminal.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "common/Settings.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "link/StepMachines.h"
#include "link/EmpfDaten.h"
#include "link/SendeDaten.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/LCDDisplay.h"
#include "text/Texts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace kvtest {

// Record 123 as the CPU sends it; the defaults describe a CPU that can simulate, with every
// group released and one card each.
struct Record123 {
    uint8_t typ = 46 + ATypKSL48;
    uint8_t simulation = 1;
    int8_t gruppen = 24;
    std::array<uint8_t, 24> karten{};
    std::array<uint8_t, 24> freigabe{};
    QByteArray name = "SIMU";
    uint8_t programm = 1;
    std::array<uint8_t, 24> typen{};

    Record123()
    {
        karten.fill(1);
        freigabe.fill(1);
    }
    QByteArray bytes() const
    {
        QByteArray d(108, '\0');
        d[0] = char(typ);
        d[1] = char(simulation);
        d[2] = char(gruppen);
        for (int g = 0; g < 24; ++g) {
            d[3 + g] = char(karten[size_t(g)]);
            d[27 + g] = char(freigabe[size_t(g)]);
            d[84 + g] = char(typen[size_t(g)]);
        }
        d.replace(51, 32, name.leftJustified(32, ' ', true));
        d[83] = char(programm);
        return d;
    }
};

// Record 122: the live state.
struct Record122 {
    uint8_t licht = 1;
    uint8_t telegramm = 0;
    QByteArray text = QByteArray(160, ' ');
    std::array<uint8_t, 24> leds{};
    std::array<uint8_t, 24> lampen{};
    std::array<uint8_t, 4> ausgaenge{};
    uint8_t fehler = 0;
    uint8_t betrieb = 0;

    QByteArray bytes() const
    {
        QByteArray d(240, '\0');
        d[0] = char(licht);
        d[1] = char(telegramm);
        d.replace(2, 160, text.leftJustified(160, ' ', true));
        for (int g = 0; g < 24; ++g) {
            d[162 + g] = char(leds[size_t(g)]);
            d[186 + g] = char(lampen[size_t(g)]);
        }
        for (int i = 0; i < 4; ++i)
            d[210 + i] = char(ausgaenge[size_t(i)]);
        d[214] = char(fehler);
        d[239] = char(betrieb);
        return d;
    }
};

// Record 124: ten characters per group name.
inline QByteArray record124(const std::vector<QByteArray>& namen)
{
    QByteArray d;
    for (int g = 0; g < 24; ++g)
        d += (size_t(g) < namen.size() ? namen[size_t(g)] : QByteArray()).leftJustified(10, ' ', true);
    return d;
}

// A row of the display as the bytes the controller sent for it.
inline QByteArray zeile(const LCDDisplay& display, int row)
{
    QByteArray r;
    if (size_t(row) < display.DisplayMatrix.Lines.size()) {
        for (uint16_t c : display.DisplayMatrix.Lines[size_t(row)])
            r += char(c);
    }
    return r;
}

class LiveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        TSettings::saveAndDeleteInstance();
        main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
        m_previous = StepMachines::install({&SendeDaten, &EmpfDaten, &EmpfDatenAllgemein});
        // The tests run the main window's tick: a check an earlier test left asked for would
        // look for an editor this program does not register.
        CheckPhasenplan = CheckProgEin = CheckProgAus1 = CheckAlles = false;
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StepMachines::install(std::move(m_previous));
        main.reset();
        S_Sch = 0;
        E_Sch = 0;
        PS_START = 255;
        DS122Da = DS123Da = DS124Da = false;
        SimuRufen = false;
        TSettings::saveAndDeleteInstance();
    }

    // A data set of the type with the firmware index, and the line open to the CPU.
    void plane(int typ, uint8_t version = 9)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = 0;
        main->SetData();
        AGD.KSLVersion = version;
        PS_START = 0;
        UstNum = 2;
        if (!peer)
            peer = std::make_unique<ControllerPeer>(line, uint8_t(UstNum), 0);
        ASSERT_TRUE(line.ok());
        if (!main->LinkPorts.controller().active()) {
            main->LinkPorts.controller().setDeviceName(line.devicePath());
            main->LinkPorts.controller().Open();
        }
        ASSERT_TRUE(main->LinkPorts.controller().active());
    }

    // The CPU sends a record; the pump takes it on its next tick.
    void sende(uint8_t nummer, const QByteArray& daten)
    {
        peer->sendInto(main->LinkPorts.controller(), peer->record(nummer, daten));
    }
    void pumpe(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            main->IOTimer();
            kvtest::afterThePump();
        }
    }
    // The payload of the next telegram the program sent: the bytes after the station, the
    // check bytes of a checked telegram left off.
    QByteArray naechstes(bool geprueft = false)
    {
        const QByteArray t = peer->nextTelegram(500);
        if (t.size() < 4)
            return {};
        return geprueft ? t.mid(4, t.size() - 6) : t.mid(4);
    }
    static QByteArray kurz(std::initializer_list<uint8_t> b)
    {
        QByteArray r;
        for (uint8_t c : b)
            r += char(c);
        return r;
    }

    std::unique_ptr<TFormHaupt> main;
    PseudoTerminal line;
    std::unique_ptr<ControllerPeer> peer;
    ManualTicks ticks;

private:
    StepMachines::Machines m_previous;
};

} // namespace kvtest
