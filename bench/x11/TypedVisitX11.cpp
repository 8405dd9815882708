// A typed visit end to end through an X server, in the classic score window
// beside the plain window with the same widgets: the keys go in through the
// X server with XTest, as a keyboard's do, and the visit ends with the last
// part of the window the X server was told to show again (XDamage). Run it
// on a display of its own: `xvfb-run -a build/bench/bench_visit_x11`.
//
// Each visit of 60 is typed as the operator types it: the digits untimed,
// then the Return, timed from the moment it is sent to the X server to the
// last damage of the window. Beside the time: arrive_ms, from the Return
// sent to its key press reaching the window; key_ms, to the end of that key
// press; paint_ms, from there to the last damage; the paint events, the
// damage rectangles and their area. Instruction counts of the key handling
// alone (the key presses of the Returns, the checkouts' too):
// `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*DeliverReturn*'`.

#include "bench/support/PaintedWindow.h"
#include "bench/support/TypedVisitWindows.h"
#include "storage/db/DatabaseFile.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sqlite3.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace qov;
using qov::bench::MatchFile;
using qov::bench::OpenClassicWindow;
using qov::bench::PaintCounter;
using qov::bench::PlainScoreWindow;
using qov::bench::TurnReader;
using qov::bench::TypeIntoClassicWindow;
using qov::bench::TypeIntoPlainWindow;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long the window must stay without damage after a step for the step to
// be over, and how long a step may take at most.
constexpr auto kQuiet = 40ms;
constexpr auto kGiveUp = 5s;

constexpr xcb_keysym_t kReturnKeysym = 0xff0d;

double Milliseconds(Clock::duration ADuration)
{
    return std::chrono::duration<double, std::milli>(ADuration).count();
}

// The application of the benchmark: notes when the key press of a Return
// reaches the window and when the window has handled it.
class VisitApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* AReceiver, QEvent* AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(AEvent)->key() != Qt::Key_Return
            || FDepth > 0)
            return QApplication::notify(AReceiver, AEvent);
        ReturnArrived = Clock::now();
        const bool handled = DeliverReturn(AReceiver, AEvent);
        ReturnHandled = Clock::now();
        return handled;
    }

    Clock::time_point ReturnArrived;
    Clock::time_point ReturnHandled;

private:
    // The key press of a Return from the X server, delivered to the window
    // (a function of its own for callgrind's --toggle-collect).
    [[gnu::noinline]] bool DeliverReturn(QObject* AReceiver, QEvent* AEvent)
    {
        ++FDepth;
        const bool handled = QApplication::notify(AReceiver, AEvent);
        --FDepth;
        return handled;
    }

    int FDepth = 0;
};

// The benchmark's own connection to the X server: types keys with XTest,
// and hears the damage of the window in a thread of its own that stamps
// every damage rectangle the moment it arrives.
class XServerSide {
public:
    explicit XServerSide(xcb_window_t AWindow)
    {
        FConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConnection))
            return;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(FConnection, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(FConnection, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present)
            return;
        FDamageNotify = uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(FConnection, xcb_damage_query_version(FConnection, 1, 1), nullptr));
        if (!ReadKeycodes())
            return;
        FDamage = xcb_generate_id(FConnection);
        xcb_damage_create(FConnection, FDamage, AWindow, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_set_input_focus(FConnection, XCB_INPUT_FOCUS_POINTER_ROOT, AWindow, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
        FListener = std::thread([this] { Listen(); });
        FReady = true;
    }
    ~XServerSide()
    {
        FStop = true;
        if (FListener.joinable())
            FListener.join();
        xcb_disconnect(FConnection);
    }
    XServerSide(const XServerSide&) = delete;
    XServerSide& operator=(const XServerSide&) = delete;

    bool Ready() const { return FReady; }

    // Presses and releases the key of AKeysym, sent at once.
    void Type(xcb_keysym_t AKeysym)
    {
        const xcb_keycode_t code = FKeycodes[AKeysym];
        xcb_test_fake_input(FConnection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(FConnection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(FConnection);
    }
    void TypeNumber(int ANumber)
    {
        for (const QChar digit : QString::number(ANumber))
            Type(xcb_keysym_t(digit.unicode()));
    }

    Clock::time_point LastDamage() const { return Clock::time_point(Clock::duration(FLastDamage.load())); }
    long long Damages() const { return FDamages.load(); }
    long long DamagedArea() const { return FArea.load(); }

private:
    // The keycodes of the digits and of Return in the server's keyboard map.
    bool ReadKeycodes()
    {
        const xcb_setup_t* setup = xcb_get_setup(FConnection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            FConnection, xcb_get_keyboard_mapping(FConnection, setup->min_keycode, uint8_t(count)), nullptr);
        if (!map)
            return false;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map);
        for (int code = 0; code < count; ++code) {
            const xcb_keysym_t keysym = keysyms[code * map->keysyms_per_keycode];
            if (((keysym >= '0' && keysym <= '9') || keysym == kReturnKeysym) && !FKeycodes.count(keysym))
                FKeycodes[keysym] = xcb_keycode_t(setup->min_keycode + code);
        }
        std::free(map);
        return FKeycodes.size() == 11;
    }

    void Listen()
    {
        pollfd socket{xcb_get_file_descriptor(FConnection), POLLIN, 0};
        while (!FStop) {
            poll(&socket, 1, 10);
            while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
                if ((event->response_type & 0x7f) == FDamageNotify) {
                    const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                    FArea += notify->area.width * notify->area.height;
                    ++FDamages;
                    FLastDamage = Clock::now().time_since_epoch().count();
                }
                std::free(event);
            }
        }
    }

    xcb_connection_t* FConnection = nullptr;
    uint8_t FDamageNotify = 0;
    xcb_damage_damage_t FDamage = 0;
    std::map<xcb_keysym_t, xcb_keycode_t> FKeycodes;
    std::thread FListener;
    std::atomic<bool> FStop = false;
    std::atomic<Clock::rep> FLastDamage = 0;
    std::atomic<long long> FDamages = 0;
    std::atomic<long long> FArea = 0;
    bool FReady = false;
};

// Runs the event loop until ADone holds, the window has been damaged since
// ASince and has stayed without damage for kQuiet; false after kGiveUp.
bool Settle(const XServerSide& AServer, Clock::time_point ASince, const std::function<bool()>& ADone)
{
    QEventLoop loop;
    QTimer check;
    bool done = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        const Clock::time_point now = Clock::now();
        const Clock::time_point damaged = AServer.LastDamage();
        if (damaged > ASince && now - damaged > kQuiet && ADone()) {
            done = true;
            loop.quit();
        } else if (now - ASince > kGiveUp) {
            loop.quit();
        }
    });
    check.start(5);
    loop.exec();
    return done;
}

// Visits of 60 typed into AWindow through the X server, each timed from its
// Return to the last damage of the window. A leg near its end is checked
// out first, untimed. ATurn gives the side to throw and its points left,
// which every visit changes.
void TypeVisits(benchmark::State& AState, QWidget& AWindow, const TurnReader& ATurn)
{
    AWindow.activateWindow();
    XServerSide server(AWindow.winId());
    if (!server.Ready()) {
        AState.SkipWithError("no X server with XTest and XDamage (run under xvfb-run -a)");
        return;
    }
    auto& application = static_cast<VisitApplication&>(*QCoreApplication::instance());
    const auto typed = [](int ANumber) {
        const auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return box && box->text() == QString::number(ANumber);
    };
    const auto type = [&](int ANumber) {
        const Clock::time_point since = Clock::now();
        server.TypeNumber(ANumber);
        return Settle(server, since, [&] { return typed(ANumber); });
    };
    const auto enter = [&](const std::pair<int, int>& ABefore) {
        const Clock::time_point since = Clock::now();
        server.Type(kReturnKeysym);
        return Settle(server, since, [&] { return ATurn() != ABefore; });
    };
    PaintCounter paints;
    paints.Pause();
    double keyMs = 0;
    double arriveMs = 0;
    double paintMs = 0;
    long long damages = 0;
    long long area = 0;
    for (auto _ : AState) {
        if (const int left = ATurn().second; left < 100 && !(type(left) && enter(ATurn()))) {
            AState.SkipWithError("the checkout was not entered");
            break;
        }
        const std::pair<int, int> before = ATurn();
        if (!type(60)) {
            AState.SkipWithError("the digits were not typed");
            break;
        }
        const long long damagesBefore = server.Damages();
        const long long areaBefore = server.DamagedArea();
        paints.Resume();
        const Clock::time_point sent = Clock::now();
        server.Type(kReturnKeysym);
        if (!Settle(server, sent, [&] { return ATurn() != before; })) {
            AState.SkipWithError("the typed visit was not entered");
            break;
        }
        paints.Pause();
        const Clock::time_point end = server.LastDamage();
        AState.SetIterationTime(std::chrono::duration<double>(end - sent).count());
        keyMs += Milliseconds(application.ReturnHandled - sent);
        arriveMs += Milliseconds(application.ReturnArrived - sent);
        paintMs += Milliseconds(end - application.ReturnHandled);
        damages += server.Damages() - damagesBefore;
        area += server.DamagedArea() - areaBefore;
    }
    paints.Report(AState);
    const auto perVisit = [](double AValue) { return benchmark::Counter(AValue, benchmark::Counter::kAvgIterations); };
    AState.counters["key_ms"] = perVisit(keyMs);
    AState.counters["paint_ms"] = perVisit(paintMs);
    AState.counters["arrive_ms"] = perVisit(arriveMs);
    AState.counters["damages"] = perVisit(double(damages));
    AState.counters["damaged_px"] = perVisit(double(area));
}

// The rows of the match AMatchId that ASelect gives (the match bound to its
// one parameter), in the order of their ids: every column but the ids of the
// row and the match and the times of the writes, as its type and text.
using StoredRows = std::vector<std::map<std::string, std::string>>;
StoredRows MatchRows(MatchFile& AFile, const char* ASelect, int AMatchId)
{
    static const std::set<std::string> skipped{"Id", "MatchId", "FMatchId", "Matchdate", "TheDate"};
    StoredRows rows;
    sqlite3* db = AFile.Db().handle()->db;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, ASelect, -1, &select, nullptr);
    sqlite3_bind_int(select, 1, AMatchId);
    while (sqlite3_step(select) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(select); ++column) {
            const std::string name = sqlite3_column_name(select, column);
            const unsigned char* text = sqlite3_column_text(select, column);
            if (!skipped.count(name))
                row[name] = std::to_string(sqlite3_column_type(select, column)) + ':'
                            + (text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(select);
    return rows;
}

// What a visit and a leg end store: the backup row, the players' statistics
// rows, both sides of the saved legs, the checkouts and the result.
constexpr std::pair<const char*, const char*> kStoredRows[] = {
    {"backup", "SELECT * FROM Restore WHERE MatchId=? ORDER BY Id"},
    {"statistics", "SELECT * FROM SingleStats WHERE MatchId=? ORDER BY PlayerId"},
    {"saved leg", "SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY Id"},
    {"checkout", "SELECT * FROM DartsOut WHERE MatchId=? ORDER BY Id"},
    {"result", "SELECT LegSetL,LegSetR FROM Matchlog WHERE Id=?"},
};

std::vector<StoredRows> StoredMatchRows(MatchFile& AFile, int AMatchId)
{
    std::vector<StoredRows> stored;
    for (const auto& [name, select] : kStoredRows)
        stored.push_back(MatchRows(AFile, select, AMatchId));
    return stored;
}

// The same visits entered in both windows, two legs won among them, leave the
// same rows: false, with the columns that differ, when they do not.
bool SameStoredRows()
{
    const auto visits = [](const std::function<std::pair<int, int>()>& ATurn, const std::function<void(int)>& AEnter) {
        const int opening[] = {100, 100, 140, 140, 180, 180};
        for (int visit = 0; visit < 30; ++visit) {
            const int left = ATurn().second;
            AEnter(visit < 6 ? opening[visit] : left <= 60 ? left : 60);
        }
    };
    std::vector<StoredRows> ours;
    {
        MatchFile file;
        OpenClassicWindow window(file);
        visits([&window] { return std::pair(int(window.Frm->Side()), window.PointsToThrow()); },
               [&window](int AScore) { window.Enter(AScore); });
        ours = StoredMatchRows(file, window.Frm->strScore1->Sheet().MatchID());
    }
    std::vector<StoredRows> plain;
    {
        MatchFile file;
        const int match = file.NewMatch();
        PlainScoreWindow window(file.Db().handle()->db, match);
        visits([&window] { return std::pair(window.Turn(), window.PointsToThrow()); },
               [&window](int AScore) { window.Enter(AScore); });
        plain = StoredMatchRows(file, match);
    }
    bool same = true;
    for (std::size_t table = 0; table < ours.size(); ++table) {
        const char* name = kStoredRows[table].first;
        if (ours[table].empty() || ours[table].size() != plain[table].size()) {
            std::fprintf(stderr, "%s rows: ours %zu, plain %zu\n", name, ours[table].size(), plain[table].size());
            same = false;
            continue;
        }
        for (std::size_t row = 0; row < ours[table].size(); ++row)
            for (const auto& [column, value] : ours[table][row])
                if (plain[table][row][column] != value) {
                    std::fprintf(stderr, "%s row %zu column %s: ours %s, plain %s\n", name, row, column.c_str(),
                                 value.c_str(), plain[table][row][column].c_str());
                    same = false;
                }
    }
    return same;
}

void BM_TypedVisitX11(benchmark::State& AState)
{
    TypeIntoClassicWindow(AState, TypeVisits);
}
BENCHMARK(BM_TypedVisitX11)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// The same visits in the plain window.
void BM_TypedVisitX11Plain(benchmark::State& AState)
{
    TypeIntoPlainWindow(AState, TypeVisits);
}
BENCHMARK(BM_TypedVisitX11Plain)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("bench_visit_x11 needs an X display: xvfb-run -a bench_visit_x11\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    VisitApplication application(argc, argv);
    // A blinking cursor would damage the window between the visits.
    QApplication::setCursorFlashTime(0);
    if (!SameStoredRows()) {
        std::fputs("the plain window does not store the rows the classic window stores\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetSharedConnection(nullptr);
    return 0;
}
