#pragma once
// The short telegrams of the online windows: the status, version and signal-safety polls
// that the send step machine or the windows send, the unchecked commands that await no
// reply (live data, keys, output test, record polls, log book entries), the CPU simulation
// state and the command record with data. The windows set the values below before a poll.

#include <QByteArray>

#include <cstdint>
#include <vector>

// Test mode of the connected controller requested.
extern bool Testbetrieb;
// The continue key of the test mode was pressed; every status poll clears it.
extern bool Weiter;
// Cycle count of the online tests.
extern uint8_t Zyklen;
// Command of the monitoring buttons (1..6) for the next status poll, which clears it.
extern uint8_t Speichern;
// Group, card, signal state and test kind of the output test and the signal-safety test.
extern uint8_t GRP_TEST;
extern uint8_t KA_TEST;
extern uint8_t SB_TEST;
extern uint8_t SPZ_TEST;
extern uint8_t GRP_TEST2;
extern uint8_t KA_TEST2;
extern uint8_t SB_TEST2;
extern uint8_t SPZ_TEST2;
// Monitoring switch settings of the PC side.
extern char UeSchalterPC[4];
// Which version the version window asks for.
extern char VersNr;
// Position of the activity spinner, 0..3.
extern char DSym;

// One lamp card as the simulated CPU expects it from the field.
struct CardState {
    uint8_t error = 0;
    uint8_t state = 0;
};

// Checked polls; false when nothing was sent.
bool SendpollAus();
bool SendpollSisiTest();
bool SendpollVers();

// Unchecked telegrams; none waits for a reply.
bool SendeAktDaten();
bool SendeTaste(uint8_t k);
bool SendeTestEA(uint8_t a, uint8_t b);
bool PollDaten(uint8_t n);
// The entry number t and its text s; a text too long for the length byte is not sent.
bool SendeTagebuch(uint16_t t, const QByteArray& s);

// Record 113: 48 cards (missing ones as zero bytes, extra ones left out), buttons, program.
bool SendDS113(const std::vector<CardState>& cards, uint8_t buttons, uint8_t program);
// Record 114: a command with up to 255 data bytes.
bool SendDS114(uint8_t command, const uint8_t* data, int n);

// The next character of the activity spinner: - \ | / in turn.
char Drehen();
