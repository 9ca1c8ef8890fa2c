#pragma once
// A main window over a fresh data set whose serial ports come from the test: the panel's
// type, version, group and port controls driven the way the user drives them.

#include "AppFixture.h"

#include "link/RS232Port.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;

namespace kvtest {

class PanelTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the type, firmware and group count and refreshes the window from them.
    void show(int typ, uint8_t version, int groups = 4);
    // The user picks the type's entry: the list's event, then the message it posts.
    void chooseType(int typ);
    // The user picks an entry of the KSL version list.
    void chooseVersion(const QString& text);
    // The user picks an entry of the VTR version list (entering the list first).
    void chooseVTRVersion(int index);

    static QStringList items(const QComboBox* list);
    // Every fixed record of the data set, byte for byte.
    static std::vector<uint8_t> fixedRecords();

    // What the system reports as its serial ports.
    QStringList systemPorts;
    std::unique_ptr<TFormHaupt> main;

private:
    TRS232Port::Enumerator m_previous;
};

} // namespace kvtest
