// The plain side of the peak memory at start: a minimal Qt program that does
// what the program's start shows, linked to Qt Widgets and sqlite3 only. It
// shows the program's main window made with bare Qt calls and opens the
// program's database file with the sqlite3 C API and reads one table, then
// prints its peak memory and its loaded libraries.
//
//     bench_plain_start <database file> <window content file>

#include "bench/support/PlainWindow.h"
#include "bench/support/ProcessFigures.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>

#include <sqlite3.h>

#include <memory>

namespace {

// The connection to the database file, open while the window shows.
struct Connection {
    explicit Connection(const QString& AFile)
    {
        if (sqlite3_open_v2(QFile::encodeName(AFile).constData(), &Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_stmt* statement = nullptr;
        Read = sqlite3_prepare_v2(Db, "SELECT COUNT(*) FROM Players", -1, &statement, nullptr) == SQLITE_OK
               && sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
    }
    ~Connection() { sqlite3_close(Db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Db = nullptr;
    // One row of the players' table was read.
    bool Read = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString database = QFile::decodeName(argv[1]);
    QFile content(QFile::decodeName(argv[2]));
    if (!content.open(QIODevice::ReadOnly))
        return 1;
    const std::unique_ptr<QMainWindow> window =
        qov::bench::PlainSameWindow(database, qov::bench::PlainWindowFromText(content.readAll()));
    const Connection connection(database);
    if (!window || !connection.Read)
        return 1;
    // Maximised, as the program shows its window with the default settings.
    window->setWindowState(Qt::WindowMaximized);
    window->show();
    QApplication::processEvents();
    return qov::bench::PrintStartFigures();
}
