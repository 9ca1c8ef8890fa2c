// Feeds bytes to the public-transport configuration reader (".kvo") from memory, as the
// receiver dialog loads a file: a configuration that reads fills the dialog, and what the
// dialog then holds is written out again and must read back.
//
// Run: kvo_fuzz -max_total_time=600 -timeout=5 corpus/kvo

#include "FuzzSetup.h"

#include "model/DatabaseBase.h"
#include "online/OEPNV.h"
#include "online/OEPNVData.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QStringList>

#include <cstdlib>

namespace {

struct Dialog {
    Dialog()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        setup = std::make_unique<kvfuzz::Setup>();
        form = std::make_unique<TFormOEPNV>();
        for (int i = 0; i < form->CBEmpfangsfrequenz->count(); ++i)
            frequenzen << form->CBEmpfangsfrequenz->itemText(i);
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<kvfuzz::Setup> setup;
    std::unique_ptr<TFormOEPNV> form;
    QStringList frequenzen; // the list before any run added to it
    QByteArray saved;   // reused for every run's write-back
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Dialog d;
    TFOEPNVData& daten = *d.form->daten();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        daten.LoadBytes(bytes);
    } catch (const Exception&) {
        return 0;
    }
    // What the dialog shows after a load is what a save writes; it must load again.
    d.saved.clear();
    QBuffer out(&d.saved);
    out.open(QIODevice::WriteOnly);
    daten.SaveData(out);
    try {
        daten.LoadBytes(d.saved);
    } catch (const Exception&) {
        std::abort();
    }
    // A frequency the file brought is added to the list; the next run starts from the
    // shipped list again, as a fresh dialog would.
    QComboBox& liste = *d.form->CBEmpfangsfrequenz;
    if (liste.count() != d.frequenzen.size()) {
        liste.clear();
        liste.addItems(d.frequenzen);
    }
    return 0;
}
