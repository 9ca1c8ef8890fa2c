#pragma once
// A controller line that only records: the online windows' direct telegrams (output test,
// log book) land here undoubled, one telegram per write, so tests read their bytes.

#include "link/BytePort.h"

#include <QByteArray>

#include <vector>

namespace kvtest {

class RecordingLine : public BytePort {
public:
    RecordingLine() { m_previous = BytePorts::install([this] { return this; }); }
    ~RecordingLine() override { BytePorts::install(std::move(m_previous)); }
    RecordingLine(const RecordingLine&) = delete;
    RecordingLine& operator=(const RecordingLine&) = delete;

    bool isOpen() const override { return true; }
    void write(const QByteArray& bytes) override
    {
        QByteArray t;
        for (int i = 0; i < bytes.size(); ++i) {
            t.append(bytes[i]);
            if (i >= 2 && bytes[i] == 0x02 && i + 1 < bytes.size() && bytes[i + 1] == 0x02)
                ++i;
        }
        telegrams.push_back(t);
    }
    int available() override { return 0; }
    uint8_t readByte() override { return 0; }
    void purgeInput() override {}
    void purgeOutput() override {}

    // The data of every telegram with this command byte (after the head), in order.
    std::vector<QByteArray> with(char command) const
    {
        std::vector<QByteArray> out;
        for (const QByteArray& t : telegrams) {
            if (t.size() > 4 && t[4] == command)
                out.push_back(t.mid(5));
        }
        return out;
    }
    // The texts of the log-book entries with this number.
    std::vector<QByteArray> logbook(int number) const
    {
        std::vector<QByteArray> out;
        for (const QByteArray& d : with('T')) {
            if (d.size() >= 3 && uint8_t(d[1]) * 256 + uint8_t(d[2]) == number)
                out.push_back(d.mid(3, uint8_t(d[0])));
        }
        return out;
    }

    std::vector<QByteArray> telegrams;

private:
    BytePorts::Provider m_previous;
};

} // namespace kvtest
