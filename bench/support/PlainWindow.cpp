/*
 * Builds a main window from a list of menu entries and legend lines, and turns that same list into
 * text and back, so that another process can build the window from a file. The text holds one line
 * for each menu entry, then one for each legend line, and the reader tells the two apart by their
 * field count. The window builder walks the entries in order, keeping the open bar menu and the
 * open submenu as its only state, then fills the status bar and puts the painted area in the
 * centre.
 */
#include "bench/support/PlainWindow.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

namespace qov::bench {

namespace {

// The central area: the logo at the bottom right over the area's own
// background, two bands, a version line and the legend.
class PlainMdiArea : public QMdiArea {
public:
    PlainMdiArea(const QImage& ALogo, const QStringList& ALegend) : FLogo(ALogo), FLegend(ALegend) {}

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        // The base class paints the background first; painting it later would cover the logo and
        // texts.
        QMdiArea::paintEvent(AEvent);
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        painter.drawImage(area.right() - FLogo.width(), area.bottom() - FLogo.height(), FLogo);
        // The bands come after the logo and so cover it where they overlap. With a viewport 600
        // high, bottom() is 599: this band fills rows 559 to 570 and the next one 571 to 574, with
        // no gap.
        painter.fillRect(QRect(0, area.bottom() - 40, area.width(), 12), QColor(0, 0, 128));
        painter.fillRect(QRect(0, area.bottom() - 28, area.width(), 4), QColor(192, 192, 192));
        painter.setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
        painter.drawText(QPoint(10, 20), QStringLiteral("Version 1.0.0"));
        painter.setFont(QFont(QStringLiteral("Tahoma"), 10));
        for (int row = 0; row < FLegend.size(); ++row)
            painter.drawText(QPoint(10, 40 + 16 * row), FLegend.at(row));
    }

private:
    QImage FLogo;
    QStringList FLegend;
};

}  // namespace

// A visible item "Open" with the key Ctrl+O and no hint becomes the fields 3, Open, Ctrl+O, an
// empty one, 0 and 0. Nothing is escaped, so captions, hints and legend lines must hold no tab or
// line break.
QByteArray PlainWindowText(const PlainWindowContent& AContent)
{
    QByteArray text;
    for (const PlainMenuEntry& entry : AContent.Menus) {
        const QStringList fields{QString::number(int(entry.Entry)),
                                 entry.Caption,
                                 entry.Shortcut,
                                 entry.Hint,
                                 QString::number(int(entry.Hidden)),
                                 QString::number(int(entry.Submenu))};
        text += fields.join(u'\t').toUtf8() + '\n';
    }
    for (const QString& line : AContent.Legend)
        text += "L\t" + line.toUtf8() + '\n';
    return text;
}

PlainWindowContent PlainWindowFromText(const QByteArray& AText)
{
    PlainWindowContent content;
    // The text ends in a line break, so the last piece is empty; it has a single field and matches
    // neither branch.
    for (const QByteArray& line : AText.split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.size() == 2 && fields.front() == QLatin1Char('L')) {
            content.Legend.append(fields.back());
        } else if (fields.size() == 6) {
            PlainMenuEntry entry;
            // The kind travels as its enum number, so writer and reader must agree on the order of
            // PlainMenuEntry::Kind.
            entry.Entry = PlainMenuEntry::Kind(fields.at(0).toInt());
            entry.Caption = fields.at(1);
            entry.Shortcut = fields.at(2);
            entry.Hint = fields.at(3);
            entry.Hidden = fields.at(4) == QLatin1Char('1');
            entry.Submenu = fields.at(5) == QLatin1Char('1');
            content.Menus.push_back(entry);
        }
    }
    return content;
}

std::unique_ptr<QMainWindow> PlainSameWindow(const QString& ADatabase, const PlainWindowContent& AContent)
{
    auto window = std::make_unique<QMainWindow>();
    QMenu* barMenu = nullptr;
    QMenu* subMenu = nullptr;
    for (const PlainMenuEntry& entry : AContent.Menus) {
        QMenu* parent = subMenu ? subMenu : barMenu;
        if (entry.Entry == PlainMenuEntry::Menu) {
            // Submenus go one level deep: a second one, even before an EndMenu, is added to the
            // bar menu. With no bar menu yet, the entry becomes one itself.
            const bool sub = barMenu && entry.Submenu;
            QMenu* menu = sub ? barMenu->addMenu(entry.Caption) : window->menuBar()->addMenu(entry.Caption);
            menu->menuAction()->setVisible(!entry.Hidden);
            if (sub) {
                subMenu = menu;
            } else {
                barMenu = menu;
                subMenu = nullptr;
            }
        } else if (entry.Entry == PlainMenuEntry::EndMenu) {
            // Only the submenu closes; the bar menu keeps taking entries until the next Menu entry
            // replaces it.
            subMenu = nullptr;
        } else if (!parent) {
            // Items and separators ahead of the first menu have nowhere to go and are dropped.
            continue;
        } else if (entry.Entry == PlainMenuEntry::Separator) {
            parent->addSeparator();
        } else {
            auto* action = new QAction(entry.Caption, parent);
            action->setShortcut(QKeySequence::fromString(entry.Shortcut, QKeySequence::PortableText));
            action->setStatusTip(entry.Hint);
            action->setVisible(!entry.Hidden);
            // addAction does not take ownership; the menu owns the action as the parent given at
            // its construction.
            parent->addAction(action);
        }
    }
    QStatusBar* status = window->statusBar();
    status->setSizeGripEnabled(false);
    auto* progress = new QProgressBar(status);
    progress->setVisible(false);
    status->addPermanentWidget(progress);
    auto* link = new QLabel(QStringLiteral("<a href=\"https://example.org\">example.org</a>"), status);
    link->setOpenExternalLinks(true);
    link->setFixedWidth(162);
    status->addWidget(link);
    auto* file = new QLabel(ADatabase, status);
    file->setFixedWidth(392);
    status->addWidget(file);
    auto* button = new QToolButton(status);
    button->setText(QStringLiteral("FW"));
    button->setFixedWidth(30);
    status->addWidget(button);
    // The empty label has the only stretch factor, so it takes the spare width and the fixed
    // panels stay at the left.
    status->addWidget(new QLabel(status), 1);
    QImage logo;
    logo.load(QStringLiteral(":/qovlogojpg"), "JPEG");
    if (logo.isNull())
        return nullptr;
    window->setWindowIcon(QIcon(QPixmap::fromImage(logo)));
    window->setCentralWidget(new PlainMdiArea(logo, AContent.Legend));
    return window;
}

}  // namespace qov::bench
