// The register window ("Add players and teams") opened for singles on a file
// of 2,048 players (and 8,192, to show the growth) until it is shown and
// painted: its tool bar, pages and lists, the men listed to pick from; beside
// it a plain window of bare Qt widgets, the same controls with the same
// texts, filled through the sqlite3 C API with the same rows and drawn alike.
// The plain window builds the pages that are not shown when they are first
// shown.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PaintedWindow.h"
#include "bench/support/PlainSql.h"
#include "bench/support/StatementCount.h"
#include "platform/Dialogs.h"
#include "ui/players/RegisterWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <sqlite3.h>

using namespace qov;
using qov::bench::FillRegister;
using qov::bench::MatchFile;
using namespace Qt::StringLiterals;

namespace {

// The men of a register of APlayers, the players listed on opening.
int ListedMen(int APlayers)
{
    // Rounds up, so a last, incomplete group of four still counts one man: 2,048 players give 2051
    // / 4 = 512, and 5 players give 2.
    return (APlayers + 3) / 4;
}

// The plain window's list items: a picture at the left, the first letter
// bold in red, the rest in black, the delete picture at the right; odd rows
// pale mint.
class PlainItemPainter final : public QStyledItemDelegate {
public:
    PlainItemPainter(const QPixmap& ALeft, const QPixmap& ARight, QObject* AParent)
        : QStyledItemDelegate(AParent), FLeft(ALeft), FRight(ARight)
    {
    }

    // Draws from left to right and moves the left edge of rect past each piece, so that every
    // later piece and its elision work with the width that remains. The save and restore pair
    // keeps the font and pen set here from leaking into the next row.
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const bool selected = AOption.state.testFlag(QStyle::State_Selected);
        QRect rect = AOption.rect;
        APainter->save();
        APainter->setFont(AOption.font);
        // The order of the tests matters: selection wins over the stripe, so a selected odd row is
        // yellow and not mint. Rows count from 0, so the second row is the first one striped.
        APainter->fillRect(rect, selected                ? QColor(0xFF, 0xE8, 0xA3)
                                 : AIndex.row() % 2 != 0 ? QColor(0xE8, 0xF8, 0xF4)
                                                         : QApplication::palette().color(QPalette::Base));
        if (selected || AOption.state.testFlag(QStyle::State_HasFocus)) {
            APainter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // An outline drawn with a one pixel pen reaches one pixel past the width and height of
            // its rectangle, so the rectangle is made smaller to keep the right and bottom lines
            // inside the row.
            APainter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        rect.setRight(rect.right() - 1);
        APainter->drawPixmap(rect.topLeft(), FLeft);
        rect.setLeft(rect.left() + FLeft.width());
        const QString text = AIndex.data(Qt::DisplayRole).toString();
        QFont font = APainter->font();
        font.setBold(true);
        APainter->setFont(font);
        APainter->setPen(Qt::red);
        // The text must not be empty, because first(1) here and sliced(1) below need at least one
        // character. FillPlayers keeps to this, since its texts contain at least the comma and
        // space between the names.
        const QString first = text.first(1);
        APainter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           APainter->fontMetrics().elidedText(first, Qt::ElideRight, rect.width()));
        // Measured while the bold font is still set on the painter. After the change to the normal
        // font the width would be too small and the rest would run into the first letter.
        rect.setLeft(rect.left() + APainter->fontMetrics().horizontalAdvance(first));
        font.setBold(false);
        APainter->setFont(font);
        APainter->setPen(Qt::black);
        APainter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           APainter->fontMetrics().elidedText(text.sliced(1), Qt::ElideRight, rect.width()));
        // Drawn last, so it covers the end of a text that reaches this far. For a row 200 pixels
        // wide from x = 0, right() is 199, then 198 after the step above, and a 16 pixel picture
        // starts at 182.
        APainter->drawPixmap(QPoint(rect.right() - FRight.width(), rect.top()), FRight);
        APainter->restore();
    }

    // A row is at least as high as its pictures.
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
        // The base hint covers only the text, so both pictures are compared too. With a small font
        // the 16 pixel pictures decide the height.
        size.setHeight(std::max({size.height(), FLeft.height(), FRight.height()}));
        return size;
    }

private:
    QPixmap FLeft;
    QPixmap FRight;
};

// AMaxLength also applies to AText, as setMaxLength cuts a longer starting text. The edit belongs
// to AParent, so callers need not delete it.
QLineEdit* PlainEdit(QWidget* AParent, int AMaxLength, const QString& AText = {})
{
    auto* edit = new QLineEdit(AText, AParent);
    edit->setMaxLength(AMaxLength);
    return edit;
}

// The button does not take ownership of AMenu. Callers must give the menu a parent of its own, as
// they do with the window or the page, or it would outlive the button.
QToolButton* PlainMenuButton(QWidget* AParent, const QString& AText, QMenu* AMenu,
                             QToolButton::ToolButtonPopupMode AMode)
{
    auto* button = new QToolButton(AParent);
    button->setText(AText);
    button->setMenu(AMenu);
    button->setPopupMode(AMode);
    return button;
}

// A width above 0 makes a panel of that fixed size, and 0 makes one that takes the remaining
// space. {120, 120, 0} gives two panels of 120 pixels and a third that fills the bar.
QStatusBar* PlainStatusBar(QWidget* AParent, std::initializer_list<int> AWidths)
{
    auto* bar = new QStatusBar(AParent);
    bar->setSizeGripEnabled(false);
    for (const int width : AWidths) {
        auto* panel = new QLabel(bar);
        if (width > 0)
            panel->setFixedWidth(width);
        else
            panel->setSizePolicy(QSizePolicy::Ignored, panel->sizePolicy().verticalPolicy());
        bar->addWidget(panel, width > 0 ? 0 : 1);
    }
    // The progress bar of a long task, hidden until then.
    auto* progress = new QProgressBar(bar);
    progress->setFixedWidth(150);
    progress->setTextVisible(false);
    progress->setVisible(false);
    bar->addPermanentWidget(progress);
    return bar;
}

// The register window of bare Qt widgets on the engine's connection ADb: the
// tool bar and its menus, the singles page, the tabs of the other two pages,
// the men to pick from and the counts.
class PlainRegisterWindow final : public QWidget {
public:
    // Builds all the controls first and fills them afterwards. The order is needed because
    // EntryPage creates Teams and FTourFilters, which FillTeams and FillTourFilters write to, and
    // the count is right only after FillPlayers. ADb must be open and stay open during
    // construction, when all the queries run.
    explicit PlainRegisterWindow(sqlite3* ADb) : FDb(ADb)
    {
        setWindowTitle(u"Add players and teams"_s);
        setWindowFlag(Qt::WindowStaysOnTopHint);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        layout->addWidget(ToolBar());
        auto* body = new QHBoxLayout;
        body->setContentsMargins(4, 0, 4, 0);
        FPages = new QTabWidget(this);
        FPages->addTab(EntryPage(), u"Singles"_s);
        // An empty widget without a layout marks a page that is still to be built; BuildPage looks
        // for exactly that.
        FPages->addTab(new QWidget, u"Download -Import"_s);
        FPages->addTab(new QWidget, u"BICC"_s);
        // Connected after the tabs are added, so adding the first one, which makes it current,
        // does not call BuildPage.
        connect(FPages, &QTabWidget::currentChanged, this, [this](int APage) { BuildPage(APage); });
        body->addWidget(FPages, 3);
        Players = new QListWidget(this);
        Players->setDragEnabled(true);
        Players->setToolTip(u"Click to select a player to edit.\r\nTo delete a player permanently, select\r\n"
                            "player by a single click and then press the DEL\r\nkey on your keyboard."_s);
        const int size = 16;
        // A view does not take ownership of its delegate, so the painter gets the list as its
        // parent and goes when the list goes.
        Players->setItemDelegate(new PlainItemPainter(style()->standardIcon(QStyle::SP_FileIcon).pixmap(size, size),
                                                      style()->standardIcon(QStyle::SP_TrashIcon).pixmap(size, size),
                                                      Players));
        body->addWidget(Players, 2);
        layout->addLayout(body, 1);
        QStatusBar* status = PlainStatusBar(this, {120, 120, 0});
        // Gives the first label in the bar, which is the left panel of 120 pixels. Adding another
        // label ahead of it in PlainStatusBar would move the count there.
        FCount = status->findChild<QLabel*>();
        layout->addWidget(status);
        resize(640, 470);

        FillTeams();
        FillTourFilters();
        FillPlayers();
        FCount->setText(u"%1 players"_s.arg(Players->count()));
    }

    // Public because the benchmark reads its count to check that the men were listed. Null until
    // the constructor has made the list.
    QListWidget* Players = nullptr;
    // Made by EntryPage and filled by FillTeams, so it must not be used before the singles page
    // exists.
    QComboBox* Teams = nullptr;

private:
    // Widgets added to the bar pass to it, while the menus belong to the window. Only the controls
    // matter here: apart from Close, the actions have no handler.
    QToolBar* ToolBar()
    {
        auto* bar = new QToolBar(this);
        bar->addAction(u"Close"_s, this, &QWidget::close);
        bar->addAction(u"New/clear"_s);
        bar->addAction(u"Save"_s)->setShortcut(QKeySequence(u"Ctrl+S"_s));
        bar->addAction(u"Add pair"_s)->setEnabled(false);
        bar->addSeparator();
        auto* sorts = new QMenu(this);
        const QString sortTexts[] = {u"Lastname, Firstname - Teamname"_s,
                                     u"Firstname, Lastname - Teamname"_s,
                                     u"Teamname - Lastname, Firstname"_s,
                                     u"Teamname - Firstname, Lastname"_s,
                                     u"Shortteam - Lastname, Firstname"_s,
                                     u"Shortteam - Firstname, Lastname"_s,
                                     u"Sort by entry number"_s};
        for (int sort = 0; sort < 7; ++sort) {
            // Separators before 2, 4 and 6 group the orders as two by last or first name, two by
            // team, two by short team and the entry number alone.
            if (sort == 2 || sort == 4 || sort == 6)
                sorts->addSeparator();
            QAction* item = sorts->addAction(sortTexts[sort]);
            item->setCheckable(true);
            // The items are not in an action group, so checking one does not clear the others;
            // only the first starts checked.
            item->setChecked(sort == 0);
        }
        QToolButton* sort = PlainMenuButton(bar, u"Sort"_s, sorts, QToolButton::InstantPopup);
        sort->setToolTip(u"Sort order - Players"_s);
        bar->addWidget(sort);
        auto* teamTypes = new QComboBox(bar);
        teamTypes->addItems({u"Teams and countries"_s, u"Counties - BICC"_s, u"All"_s});
        bar->addWidget(teamTypes);
        QLineEdit* filter = PlainEdit(bar, 10, u"*"_s);
        filter->setMaximumWidth(90);
        filter->setToolTip(u"Type the first characters of the team or name and press Enter.\r\n"
                           "Double click to turn the filter off."_s);
        bar->addWidget(filter);
        auto* filters = new QMenu(this);
        for (const QString& text : {u"Filter by team"_s, u"Filter by last name"_s}) {
            QAction* item = filters->addAction(text);
            item->setCheckable(true);
            item->setChecked(text == u"Filter by team"_s);
        }
        // With MenuButtonPopup only the arrow opens the menu and the button itself can be clicked,
        // unlike the Sort button, where InstantPopup opens the menu on any click.
        QToolButton* filterButton = PlainMenuButton(bar, u"Filter"_s, filters, QToolButton::MenuButtonPopup);
        filterButton->setToolTip(u"Click to run filter"_s);
        bar->addWidget(filterButton);
        bar->addWidget(PlainMenuButton(bar, u"Options"_s, OptionsMenu(), QToolButton::InstantPopup));
        bar->addAction(u"Add players"_s);
        bar->addAction(u"Help"_s);
        return bar;
    }

    QMenu* OptionsMenu()
    {
        auto* menu = new QMenu(this);
        QMenu* teamNames = menu->addMenu(u"Team names"_s);
        for (const QString& text : {u"Add new team/country"_s, u"Add multiple teams"_s, u"Edit selected team name"_s,
                                    u"Delete selected team"_s})
            teamNames->addAction(text);
        menu->addAction(u"Renumber entries"_s);
        menu->addSeparator();
        menu->addAction(u"Capitalize names"_s)
            ->setToolTip(u"First letter in first and last name to upper case, the rest to lower case"_s);
        menu->addAction(u"Convert all names to upper case"_s)
            ->setToolTip(u"Thw whole name is converted to upper case"_s);
        menu->addAction(u"Capitalize first name, last name in uppercase"_s);
        menu->addSeparator();
        for (const QString& text :
             {u"Import players from BDO Super League XML file"_s, u"Import players from Qov export file"_s,
              u"Import players from CSV file"_s, u"Export players to CSV file"_s})
            menu->addAction(text);
        menu->addSeparator();
        // Takes menu by value, which copies only the pointer. Each submenu is created by menu and
        // so is deleted with it. The calls below run in display order, because addMenu appends.
        const auto subMenu = [menu](const QString& ATitle, std::initializer_list<QString> AItems) {
            QMenu* sub = menu->addMenu(ATitle);
            for (const QString& item : AItems)
                sub->addAction(item);
        };
        subMenu(u"Print"_s, {u"Print alpha list of listed players"_s,
                             u"Print alpha list of listed players including the \"Paid\" status"_s,
                             u"Print listed players ordered by entry number"_s,
                             u"Print listed players including \"Paid\" status ordered by entry number"_s,
                             u"Print list of players with non \"Paid\" status ordered by entry number"_s});
        subMenu(u"Save to PDF"_s, {u"Save alpha list of listed players to PDF"_s,
                                   u"Save alpha list of listed players including the \"Paid\" status to PDF"_s,
                                   u"Save listed players ordered by entry number to PDF"_s,
                                   u"Save listed players including \"Paid\" status ordered by entry number to PDF"_s,
                                   u"Save list of players with non \"Paid\" status ordered by entry number to PDF"_s});
        subMenu(u"FTP listed players"_s, {u"FTP alpha list of listed players"_s,
                                          u"FTP alpha list of listed players including the \"Paid\" status"_s,
                                          u"FTP listed players ordered by entry number"_s,
                                          u"FTP listed players including \"Paid\" status ordered by entry number"_s,
                                          u"FTP list of players with non \"Paid\" status ordered by entry number"_s});
        menu->addAction(u"Open players in Excel"_s);
        return menu;
    }

    // The singles page as it shows: type, player type, team, full name, the
    // two name boxes, entry number and paid, suffix, player id, sound file,
    // tour filter and birth date.
    QWidget* EntryPage()
    {
        // Made without a parent; addTab in the constructor takes it over.
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setVerticalSpacing(3);
        int row = 0;
        // Puts one line of controls in the second column and moves row on. It holds row by
        // reference, so rows added directly to the grid between calls keep the same count. Only
        // the first control gets stretch 1: in {Teams, defaultTeam} the combo box widens and the
        // check box keeps its size. A null ALabel leaves the first column empty.
        const auto addRow = [&](QWidget* ALabel, std::initializer_list<QWidget*> AControls) {
            auto* line = new QHBoxLayout;
            for (QWidget* control : AControls)
                line->addWidget(control, control == *AControls.begin() ? 1 : 0);
            if (ALabel)
                grid->addWidget(ALabel, row, 0);
            grid->addLayout(line, row++, 1);
        };
        auto* types = new QComboBox(page);
        types->addItems({u"Singles"_s, u"Pairs"_s, u"Triples"_s, u"Team of 4"_s, u"Six Nations"_s, u"Super League"_s,
                         u"County"_s, u"Celtic Cup"_s, u"Super League Pairs"_s});
        addRow(new QLabel(u"Type"_s, page), {types});
        auto* playerTypes = new QComboBox(page);
        for (int type = 0; const QString& text : {u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s})
            playerTypes->addItem(text, type++);
        addRow(new QLabel(u"Player type"_s, page), {playerTypes});
        Teams = new QComboBox(page);
        auto* defaultTeam = new QCheckBox(page);
        defaultTeam->setToolTip(u"Default team"_s);
        defaultTeam->setChecked(true);
        addRow(new QLabel(u"Team"_s, page), {Teams, defaultTeam});
        addRow(new QLabel(u"Full name"_s, page), {PlainEdit(page, 50)});
        // These two rows go straight into the grid, so they must advance row themselves; the label
        // uses it first and the box moves it on.
        for (const QString& caption : {u"First name"_s, u"Last name"_s}) {
            QLineEdit* box = PlainEdit(page, 40);
            box->setAcceptDrops(true);
            grid->addWidget(new QLabel(caption, page), row, 0);
            grid->addWidget(box, row++, 1);
        }
        auto* paid = new QCheckBox(u"Paid"_s, page);
        paid->setChecked(true);
        QLineEdit* entry = PlainEdit(page, 6, u"0"_s);
        entry->setToolTip(u"Entry number - This value is set by the program"_s);
        addRow(nullptr, {new QLabel(u"Entry"_s, page), entry, paid});

        auto* singles = new QWidget(page);
        auto* fields = new QGridLayout(singles);
        fields->setContentsMargins(0, 0, 0, 0);
        QLineEdit* playerId = PlainEdit(singles, 9);
        playerId->setToolTip(u"BICC/Super League unique player Id."_s);
        QLineEdit* sound = PlainEdit(singles, 20);
        sound->setToolTip(u"WAV filename for this player. Leave out the \".wav\" part"_s);
        FTourFilters = new QComboBox(singles);
        FTourFilters->setToolTip(u"Set tournament filter - Singles only"_s);
        auto* addFilter = new QToolButton(singles);
        addFilter->setText(u"+"_s);
        auto* birthdate = new QDateEdit(singles);
        birthdate->setDisplayFormat(u"dd.MM.yyyy"_s);
        birthdate->setCalendarPopup(true);
        birthdate->setMinimumDate(QDate(1900, 1, 1));
        // Qt shows this text in place of the date while the date equals the minimum. Setting 1
        // January 1900 below therefore makes the box look blank, and the minimum must be set
        // before that.
        birthdate->setSpecialValueText(u" "_s);
        birthdate->setDate(birthdate->minimumDate());
        // The order here is the order of the rows. FTourFilters must already be made, because its
        // pointer is copied into the table and compared in the loop to place the + button beside
        // it.
        const std::pair<QString, QWidget*> captions[] = {{u"Suffix"_s, PlainEdit(singles, 4)},
                                                         {u"Player Id"_s, playerId},
                                                         {u"Sound file *"_s, sound},
                                                         {u"Tour filter"_s, FTourFilters},
                                                         {u"Birthdate"_s, birthdate}};
        int fieldRow = 0;
        for (const auto& [caption, field] : captions) {
            fields->addWidget(new QLabel(caption, singles), fieldRow, 0);
            fields->addWidget(field, fieldRow, 1);
            if (field == FTourFilters)
                fields->addWidget(addFilter, fieldRow, 2);
            ++fieldRow;
        }
        // After the five captions fieldRow is 5, so the note stands below them, across the
        // caption, field and button columns.
        fields->addWidget(new QLabel(u"* Name of the player's wave file in the sound folder"_s, singles), fieldRow, 0,
                          1, 3);
        grid->addWidget(singles, row++, 0, 1, 2);
        // The singles block took row 7, so row is now 8, an empty row that takes all the spare
        // height and keeps the controls together at the top.
        grid->setRowStretch(row, 1);
        return page;
    }

    // A page not shown on opening, made when it is first shown.
    void BuildPage(int APage)
    {
        QWidget* page = FPages->widget(APage);
        // The layout shows whether a page is built: the QVBoxLayout made below attaches itself to
        // the page, so a second visit returns here. Without the test each visit would add the
        // controls again.
        if (APage == 0 || page->layout())
            return;
        auto* layout = new QVBoxLayout(page);
        if (APage == 1) {
            auto* bar = new QToolBar(page);
            // The empty menu is given the page as its parent, since the button does not own it.
            bar->addWidget(PlainMenuButton(bar, u"Import"_s, new QMenu(page), QToolButton::InstantPopup));
            bar->addAction(u"Save"_s);
            bar->addAction(u"Check"_s);
            bar->addWidget(new QLabel(u" Filter "_s, bar));
            bar->addWidget(PlainMenuButton(bar, u"Filter"_s, new QMenu(page), QToolButton::MenuButtonPopup));
            bar->addWidget(PlainEdit(bar, 20, u"*"_s));
            layout->addWidget(bar);
            auto* grid = new QTableWidget(0, 4, page);
            grid->setHorizontalHeaderLabels({u"No"_s, QString(), u"Name"_s, u"Team"_s});
            layout->addWidget(grid, 1);
            layout->addWidget(PlainStatusBar(page, {120, 0}));
        } else {
            layout->addWidget(new QLabel(u"BICC - Attendance and venue"_s, page));
            layout->addWidget(new QPlainTextEdit(page));
            layout->addWidget(new QLineEdit(u"0"_s, page));
            layout->addWidget(new QLineEdit(u"0"_s, page));
            layout->addWidget(new QPushButton(u"Save"_s, page));
        }
    }

    void FillTeams()
    {
        // Data 0 marks the entry that stands for no choice; the rows below carry the Id of their
        // team.
        Teams->addItem(u"<select team from list>"_s, 0);
        sqlite3_stmt* teams = bench::Prepare(FDb, "SELECT Id,Name FROM Teams WHERE County IN (0,2) ORDER BY Name");
        // The loop ends on any result other than a row, so an error while reading looks like the
        // end of the list.
        while (sqlite3_step(teams) == SQLITE_ROW)
            Teams->addItem(bench::ColumnText(teams, 1), sqlite3_column_int(teams, 0));
        // Needed before the connection is closed, since sqlite3_close refuses while a statement is
        // still open.
        sqlite3_finalize(teams);
    }

    void FillTourFilters()
    {
        FTourFilters->addItem(u"<select filter>"_s, 0);
        sqlite3_stmt* filters =
            bench::Prepare(FDb, "SELECT Id,Name FROM Tourfilter WHERE Filter=0 ORDER BY TheDate DESC,Id DESC");
        while (sqlite3_step(filters) == SQLITE_ROW)
            FTourFilters->addItem(bench::ColumnText(filters, 1), sqlite3_column_int(filters, 0));
        sqlite3_finalize(filters);
    }

    // "Last, First - Team Suffix" of every man, by last and first name.
    void FillPlayers()
    {
        // The inner join leaves out a man whose Team has no row in Teams. Such a man would make
        // the count fall short of ListedMen.
        sqlite3_stmt* men = bench::Prepare(FDb, "SELECT P.Id,P.Firstname,P.Lastname,P.Suf,T.Name FROM Players AS P "
                                                "INNER JOIN Teams AS T ON P.Team=T.Id WHERE P.Playertype=0 "
                                                "ORDER BY P.Lastname,P.Firstname");
        while (sqlite3_step(men) == SQLITE_ROW) {
            // Columns follow the SELECT: 1 is the first name, 2 the last name, 3 the suffix, 4 the
            // team. John Smith of Club 7 with suffix Jr becomes "Smith, John - Club 7 Jr".
            QString text = bench::ColumnText(men, 2) + u", "_s + bench::ColumnText(men, 1);
            const QString team = bench::ColumnText(men, 4);
            // Compared in upper case, so any spelling of "No team" leaves the team part out and
            // the suffix follows the name directly.
            if (team.toUpper() != u"NO TEAM"_s)
                text += u" - "_s + team;
            // The length is 0 both for NULL and for an empty suffix, so neither leaves a trailing
            // space.
            if (sqlite3_column_bytes(men, 3) > 0)
                text += u' ' + bench::ColumnText(men, 3);
            // Made without a parent, as addItem hands it to the list, which deletes it. The Id is
            // stored on the item because the text alone does not identify a player.
            auto* item = new QListWidgetItem(text);
            item->setData(Qt::UserRole, sqlite3_column_int(men, 0));
            Players->addItem(item);
        }
        sqlite3_finalize(men);
    }

    // Borrowed: the benchmark opens and closes it, and the window never does.
    sqlite3* FDb;
    QTabWidget* FPages = nullptr;
    QComboBox* FTourFilters = nullptr;
    QLabel* FCount = nullptr;
};

// The window opened as the main window's command opens it, until shown and
// painted (kept out of line, so that a profile can single it out).
[[gnu::noinline]] std::unique_ptr<TfrmRegPl> OpenRegisterWindow()
{
    // The unique_ptr takes over the returned window, so the caller decides when it is destroyed
    // and can keep that out of the timed part.
    std::unique_ptr<TfrmRegPl> window(OpenPlayerRegister(nullptr, nullptr, 0, 0));
    bench::ShowPainted(*window);
    return window;
}

// Times only the opening and painting. Closing the window, draining its events and reading the
// count all happen while the timer and both counters are held, so the figures stay per opening.
void BM_RegisterWindowOpens(benchmark::State& AState)
{
    const int players = int(AState.range(0));
    MatchFile file;
    if (!FillRegister(file.Db(), players)) {
        AState.SkipWithError("no register");
        return;
    }
    // The previous dialog layer is kept and put back at the end. From here on the function must
    // not return early, which is why the loop leaves with break; the return above comes before the
    // exchange.
    std::unique_ptr<DialogLayer> dialogs = SetDialogLayer(std::make_unique<bench::OperatorAnswers>());
    bench::StatementCount statements;
    statements.Watch(file.Db());
    bench::PaintCounter paints;
    for (auto _ : AState) {
        std::unique_ptr<TfrmRegPl> window = OpenRegisterWindow();
        AState.PauseTiming();
        paints.Pause();
        statements.Stop();
        // Read before reset destroys the window, and compared only after the timer runs again.
        const int listed = window->lstPlayers->count();
        window.reset();
        // Handles events left over from the closed window now, or they would be counted in the
        // next timed opening.
        QCoreApplication::processEvents();
        // Watching starts again before the timer does, so the first statement of the next opening
        // is counted.
        statements.Watch(file.Db());
        paints.Resume();
        AState.ResumeTiming();
        if (listed != ListedMen(players)) {
            AState.SkipWithError("players not listed");
            break;
        }
    }
    // Needed after a normal end and after break alike, since each pass leaves the watch running.
    statements.Stop();
    statements.Report(AState);
    paints.Report(AState);
    SetDialogLayer(std::move(dialogs));
}
// The two sizes must list 512 and 2,048 men, four times as many, which shows how the cost grows
// with the register.
BENCHMARK(BM_RegisterWindowOpens)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond);

// Gets a connection that is already open, so opening the database is not part of the time.
[[gnu::noinline]] std::unique_ptr<PlainRegisterWindow> OpenPlainRegisterWindow(sqlite3* ADb)
{
    auto window = std::make_unique<PlainRegisterWindow>(ADb);
    bench::ShowPainted(*window);
    return window;
}

// Goes through the same steps in the same order as BM_RegisterWindowOpens, so the two results can
// be set side by side. A change to what is timed or counted in one belongs in the other too.
void BM_RegisterWindowOpensPlain(benchmark::State& AState)
{
    const int players = int(AState.range(0));
    MatchFile file;
    if (!FillRegister(file.Db(), players)) {
        AState.SkipWithError("no register");
        return;
    }
    sqlite3* db = nullptr;
    // A second connection to the same file, for reading only; it sees just what the filling has
    // committed. The temporary UTF-8 name lives until the call returns, which is long enough.
    if (sqlite3_open_v2(file.Db().FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        AState.SkipWithError("no engine connection");
        return;
    }
    bench::StatementCount statements;
    statements.Watch(db);
    bench::PaintCounter paints;
    for (auto _ : AState) {
        std::unique_ptr<PlainRegisterWindow> window = OpenPlainRegisterWindow(db);
        AState.PauseTiming();
        paints.Pause();
        statements.Stop();
        const int listed = window->Players->count();
        // The window goes before the connection it points to, which is closed only after the loop.
        window.reset();
        QCoreApplication::processEvents();
        statements.Watch(db);
        paints.Resume();
        AState.ResumeTiming();
        if (listed != ListedMen(players)) {
            AState.SkipWithError("players not listed");
            // Leaves with break and not return, so that the connection below is still closed.
            break;
        }
    }
    statements.Stop();
    statements.Report(AState);
    paints.Report(AState);
    sqlite3_close(db);
}
BENCHMARK(BM_RegisterWindowOpensPlain)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond);

}  // namespace
