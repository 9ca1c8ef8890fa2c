/*
 * Test helpers that bring windows of the program forward, ask the X server how the window manager
 * framed, stacked and assigned them, and wait until it has acted. Reads go through the connection
 * Qt already holds: a property is fetched by atom as 32-bit values and turned into a frame, a
 * stacking list or an owner id. Requests to the manager are client messages sent to the root
 * window, and success is judged by polling afterwards. All polling ends in one wait function,
 * whose time budget is shared by the waits of a test.
 */
#include "WindowStacking.h"

#include "app/Haupt.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QHash>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

namespace kvtest {

namespace {

// One wait ends a hang after this long; the waits of one test that ran out may take the
// second figure together, then they only look.
constexpr int kEineWarteGrenze = 60000;
constexpr qint64 kAlleWarteGrenze = 90000;
// Milliseconds spent in waits that failed during the test below; waits that succeed add nothing.
qint64 ausgeblieben = 0;
const ::testing::TestInfo* ausgebliebenIn = nullptr;

// xcb allocates replies with malloc, so they need free rather than delete. A missing reply is a
// null pointer, for which unique_ptr does not call the deleter.
struct Frei {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Antwort = std::unique_ptr<T, Frei>;

xcb_connection_t* verbindung()
{
    // Null without an application object or when Qt runs on a platform other than X11; callers
    // then give up or return an empty result.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t wurzel(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // Each lookup is a round trip to the server, and polling repeats the same names, so the
    // answers are kept for the life of the process.
    static QHash<QByteArray, xcb_atom_t> bekannt;
    const auto it = bekannt.constFind(name);
    if (it != bekannt.constEnd())
        return *it;
    const Antwort<xcb_intern_atom_reply_t> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    const xcb_atom_t wert = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    bekannt.insert(name, wert);
    return wert;
}

// The 32-bit values of the window's property; none while it is not set (or the window is gone).
std::vector<uint32_t> eigenschaft(xcb_connection_t* c, xcb_window_t w, const char* name)
{
    xcb_generic_error_t* fehler = nullptr;
    // The limit of 4096 counts 32-bit units, while the value length further down counts bytes,
    // hence its division by 4.
    const Antwort<xcb_get_property_reply_t> p(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(c, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), &fehler));
    std::free(fehler);
    if (!p || p->format != 32)
        return {};
    const auto* werte = static_cast<const uint32_t*>(xcb_get_property_value(p.get()));
    return std::vector<uint32_t>(werte, werte + xcb_get_property_value_length(p.get()) / 4);
}

std::vector<uint32_t> eigenschaft(QWidget* w, const char* name)
{
    xcb_connection_t* c = verbindung();
    return c ? eigenschaft(c, xcb_window_t(w->winId()), name) : std::vector<uint32_t>{};
}

std::optional<QRect> umrahmt(QWidget* w, const QRect& flaeche)
{
    const std::vector<uint32_t> r = eigenschaft(w, "_NET_FRAME_EXTENTS");
    // The property lists left, right, top, bottom, whereas adjusted takes left, top, right,
    // bottom. Extents 1, 1, 24, 1 around a 200x50 area at (100, 100) give 202x75 at (99, 76). Four
    // zeros count as no frame.
    if (r.size() != 4 || r[0] + r[1] + r[2] + r[3] == 0)
        return std::nullopt;
    return flaeche.adjusted(-int(r[0]), -int(r[2]), int(r[1]), int(r[3]));
}

} // namespace

bool sobald(const std::function<bool()>& bedingung, std::source_location wo)
{
    // The first wait of another test starts with a full budget again.
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info(); test != ausgebliebenIn) {
        ausgebliebenIn = test;
        ausgeblieben = 0;
    }
    // If every wait fails, the first gets 60000 ms, the second the remaining 30000 and later ones
    // 0. The lower bound matters because a wait may overrun its limit and push the difference
    // below zero.
    const qint64 frist = std::clamp<qint64>(kAlleWarteGrenze - ausgeblieben, 0, kEineWarteGrenze);
    QElapsedTimer uhr;
    uhr.start();
    if (QTest::qWaitFor(bedingung, int(frist)))
        return true;
    std::cerr << "kvtest: waited " << uhr.elapsed() << " ms in vain at " << wo.file_name() << ':' << wo.line() << std::endl;
    // Waits with a zero limit are left out, so this notice appears once per test.
    if (frist > 0 && (ausgeblieben += uhr.elapsed()) >= kAlleWarteGrenze)
        std::cerr << "kvtest: the awaited answers stopped coming; the test's later waits only look" << std::endl;
    return false;
}

bool wirdGezeigt(QWidget* w, std::source_location wo)
{
    return sobald([w] {
        // Fetched anew on each pass, since the handle is null until the native window exists.
        const QWindow* h = w->window()->windowHandle();
        return h && h->isExposed();
    }, wo);
}

bool wirdAktiv(QWidget* w, std::source_location wo)
{
    // The window itself: a window with an owner counts as active to the platform while its
    // owner is.
    return sobald([w] {
        const QWindow* h = w->window()->windowHandle();
        return h && h->isExposed() && QApplication::activeWindow() == w->window();
    }, wo);
}

namespace {

// True means only that the request was sent; whether the manager followed it has to be awaited
// separately.
bool vorholen(QWidget* w)
{
    xcb_connection_t* c = verbindung();
    if (!c)
        return false;
    xcb_client_message_event_t bitte{};
    bitte.response_type = XCB_CLIENT_MESSAGE;
    bitte.format = 32;
    bitte.window = xcb_window_t(w->window()->winId());
    bitte.type = atom(c, "_NET_ACTIVE_WINDOW");
    bitte.data.data32[0] = 2; // from the user's task bar, which the manager always follows
    bitte.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with the substructure masks, because that is where a window manager listens
    // for such requests.
    xcb_send_event(c, 0, wurzel(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&bitte));
    // xcb buffers requests, so without the flush the message could stay in the program while the
    // caller waits.
    xcb_flush(c);
    return true;
}

} // namespace

bool nachVorn(QWidget* w, std::source_location wo) { return vorholen(w) && wirdAktiv(w, wo); }

bool hauptfensterGeklickt(std::source_location wo)
{
    if (!vorholen(FormHaupt))
        return false;
    const bool aktiv = sobald([] {
        const QWindow* h = FormHaupt->windowHandle();
        return h && h->isActive();
    }, wo);
    // Activation alone does not show that the restacking is finished, so the manager is
    // synchronised with afterwards.
    return aktiv && abgeglichen(wo);
}

bool abgeglichen(std::source_location wo)
{
    xcb_connection_t* c = verbindung();
    if (!c)
        return false;
    // A window the manager never maps, asked for the frame it would give: the manager sets it
    // once it has handled everything the X server passed it before this request.
    static xcb_window_t probe = 0;
    // Created once and reused by every later call.
    if (!probe) {
        probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, wurzel(c), -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    // The answer to an earlier call would otherwise satisfy the wait at once. The deletion has to
    // precede the message, as the server handles one connection's requests in order.
    xcb_delete_property(c, probe, atom(c, "_NET_FRAME_EXTENTS"));
    xcb_client_message_event_t bitte{};
    bitte.response_type = XCB_CLIENT_MESSAGE;
    bitte.format = 32;
    bitte.window = probe;
    bitte.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, wurzel(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&bitte));
    xcb_flush(c);
    const bool beantwortet = sobald([c] { return eigenschaft(c, probe, "_NET_FRAME_EXTENTS").size() == 4; }, wo);
    // What the manager did before its answer reached the program as events: let the toolkit
    // take them (new places, activation).
    QCoreApplication::processEvents();
    return beantwortet;
}

// Only the extents come from the server here; the area is the one Qt believes in.
std::optional<QRect> rahmenVon(QWidget* w) { return umrahmt(w, w->geometry()); }

std::optional<QRect> rahmenAmServer(QWidget* w)
{
    xcb_connection_t* c = verbindung();
    if (!c)
        return std::nullopt;
    const auto id = xcb_window_t(w->winId());
    const Antwort<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    // Once the manager has put the window inside a frame, the position from the geometry reply is
    // relative to that frame. The window's origin is therefore translated to root coordinates, and
    // the geometry supplies just the size.
    const Antwort<xcb_translate_coordinates_reply_t> ort(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, wurzel(c), 0, 0), nullptr));
    if (!g || !ort)
        return std::nullopt;
    return umrahmt(w, QRect(ort->dst_x, ort->dst_y, g->width, g->height));
}

bool wirdGerahmt(QWidget* w, std::source_location wo)
{
    return sobald([w] { return rahmenVon(w).has_value(); }, wo);
}

QStringList stapel()
{
    xcb_connection_t* c = verbindung();
    QStringList ids;
    if (!c)
        return ids;
    for (const uint32_t id : eigenschaft(c, wurzel(c), "_NET_CLIENT_LIST_STACKING"))
        ids << QString::number(id);
    return ids;
}

bool ueberHaupt(QWidget* w)
{
    const QStringList s = stapel();
    const qsizetype oben = s.indexOf(QString::number(w->winId()));
    const qsizetype haupt = s.indexOf(QString::number(FormHaupt->winId()));
    // A window missing from the list has index -1 and makes the result false. The list runs bottom
    // to top, so main window at 0 and the other at 2 gives true.
    return oben >= 0 && haupt >= 0 && oben > haupt;
}

QString besitzerVon(QWidget* w)
{
    const std::vector<uint32_t> b = eigenschaft(w, "WM_TRANSIENT_FOR");
    return b.empty() || b[0] == 0 ? QString() : QString::number(b[0]);
}

} // namespace kvtest
