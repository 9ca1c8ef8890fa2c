#pragma once
// Edits a window holds that are not yet taken over into the data set, and what the program's
// end does with them: before the end, each open window holding some asks its own question
// "Sollen die Daten übernommen werden ?", with "Abbrechen" besides, which keeps the program
// open with the edits where they are.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <initializer_list>
#include <utility>
#include <vector>

class QEvent;

// A window that edits a working copy and, when closed by its close box, asks whether to take
// it over (FrageUebernehmen).
class IOffeneEingaben {
public:
    virtual ~IOffeneEingaben() = default;
    // The window holds edits not yet taken over.
    virtual bool EingabenOffen() = 0;
    // The text of the question its close asks.
    virtual int UebernehmenFrage() const { return 14404; }
    // Its close asks a question of its own (with "Abbrechen", which keeps it open), so the
    // program's end only brings it to the front and closes it.
    virtual bool FragtSelbst() const { return false; }

    // Work of the window's own that is no part of the data set (a recording): the key its
    // window is opened by, and the bytes that give the work back.
    struct EigeneArbeit {
        QString schluessel;
        QByteArray bytes;
    };
    // At a session end nobody answers the window's question: a window whose work is no part
    // of the data set gives it here; any other takes its edits over as "Ja" would.
    virtual std::optional<EigeneArbeit> EigeneArbeitSichern() { return std::nullopt; }
    // The next start gives back what the window gave, once the window is open.
    virtual void EigeneArbeitZurueck(const QByteArray& bytes) { (void)bytes; }
};

// Notes whether the user worked in a window since it was last shown: typed into one of its
// controls, or pressed, clicked or turned one; and whether a value changed. The values of the
// common controls (texts, lists, spin boxes, check boxes) are taken when the window is shown
// and compared; work in a control whose value it cannot read (a button or menu that changes
// what is drawn) counts as a change, and a window that holds such a control for editing (a
// grid, a list of items) counts as changed throughout, unless the window compares that
// control's data itself: then it gives its working data, which are taken when the window is
// shown and compared as well. It errs towards asking.
class TEingabeMerker : public QObject {
public:
    explicit TEingabeMerker(QWidget* window);
    // Forgets earlier work, watches every control the window has now and takes their values.
    void beginnen();
    bool bearbeitet() const { return m_bearbeitet; }
    // The user answered a question of the window that changed its working data (a preset
    // taken): that is work in the window as much as a key typed there.
    void durchAntwortBearbeitet() { m_bearbeitet = true; }
    // A value differs from the one shown, or the user worked a control whose value is not read.
    bool geaendert() const;
    // The window compares what this control edits itself: working in it changes nothing here,
    // nor does the value it shows (a page or a group it chooses).
    void selbstVerglichen(QWidget* control);
    // The window's working data, as bytes: taken by beginnen, and different bytes are a
    // change. The controls edit them or choose which part of them the window shows.
    void vergleichen(std::function<QByteArray()> daten, std::initializer_list<QWidget*> controls = {});
    // The window showed another part of its working data in its controls (another program or
    // group), having taken the part shown before into them: the controls' values are taken
    // anew, and a change shows in the data from now on.
    void seiteGezeigt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beobachten(QObject* object);
    std::vector<std::pair<QPointer<QWidget>, QString>> werte() const;
    // Notes work in the control: a change at once when it is one whose value is not read.
    void bearbeitetIn(QWidget* control);
    // The control lies in one whose data the window compares itself.
    bool selbst(const QWidget* w) const;
    // The window holds an editing control whose value is not read.
    bool haeltUnlesbares() const;

    QWidget* m_window;
    bool m_bearbeitet = false;
    bool m_unlesbar = false;
    bool m_ohneWerte = false;
    std::vector<std::pair<QPointer<QWidget>, QString>> m_werte;
    std::vector<QPointer<QWidget>> m_selbst;
    std::vector<std::pair<std::function<QByteArray()>, QByteArray>> m_daten;
};

// A window's working data as bytes, for TEingabeMerker::vergleichen: a record of plain values
// as it lies in memory, a pair or tuple (a record's werte()) field by field, a list or map
// by its elements. A list that grows when it is shown holds the same with default elements
// at its end, so these do not count.
template <typename T>
void alsBytes(QByteArray& out, const T& value)
{
    if constexpr (std::is_trivially_copyable_v<T>) {
        out.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        std::apply([&out](const auto&... feld) { (alsBytes(out, feld), ...); }, value);
    } else {
        using E = std::decay_t<decltype(*std::begin(value))>;
        std::vector<QByteArray> elemente;
        for (const auto& element : value) {
            QByteArray bytes;
            alsBytes(bytes, element);
            elemente.push_back(std::move(bytes));
        }
        if constexpr (std::is_default_constructible_v<E> && !requires { std::tuple_size<E>::value; }) {
            QByteArray leer;
            alsBytes(leer, E{});
            while (!elemente.empty() && elemente.back() == leer)
                elemente.pop_back();
        }
        out.append(QByteArray::number(qsizetype(elemente.size())) + ':');
        for (const QByteArray& bytes : elemente)
            out.append(bytes);
    }
}
template <typename... T>
QByteArray datenBytes(const T&... values)
{
    QByteArray out;
    (alsBytes(out, values), ...);
    return out;
}

// Runs before the program ends: every open window with edits, one after the other, comes to
// the front and asks its question ("Sollen die Daten übernommen werden ?", or the window's
// own when it asks one itself) with "Ja", "Nein" and "Abbrechen"; "Ja" takes its edits over and "Nein" drops them, each as the window's own
// close does. False when the user chose "Abbrechen", or a window stayed open because its
// data did not pass its checks: the program then stays open.
bool OffeneEingabenVorDemEnde();

// A session end (a logout or a shutdown) ends the program and nobody answers: every open
// window of the same registry keeps its edits as "Ja" to its question would, each box its
// take-over asks answered by the button it starts on and each dialog cancelled, and gives the
// work of its own that is no part of the data set. A window whose take-over is refused keeps
// its edits where they are.
std::vector<IOffeneEingaben::EigeneArbeit> OffeneEingabenBeimSitzungsende();
