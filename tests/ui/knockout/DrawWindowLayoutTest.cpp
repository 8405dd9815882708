#include "storage/knockout/WdfTables.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "tests/ui/roundrobin/RoundRobinPageFixture.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/WdfTablesPage.h"
#include "ui/roundrobin/RoundRobinPage.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The visible widgets under AWidget that overlap a visible sibling, as
// "parent: first/second". The insides of Qt's own composite controls
// (scroll areas, combo and spin boxes) are theirs; of a tab widget only the
// page shown counts.
QStringList Overlaps(const QWidget& AWidget)
{
    QStringList found;
    QList<const QWidget*> children;
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&AWidget)) {
        if (tabs->currentWidget())
            children << tabs->currentWidget();
    } else if (!qobject_cast<const QAbstractScrollArea*>(&AWidget) && !qobject_cast<const QComboBox*>(&AWidget)
               && !qobject_cast<const QAbstractSpinBox*>(&AWidget)) {
        for (const QWidget* child : AWidget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow())
                children << child;
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j)
            if (children[i]->geometry().intersects(children[j]->geometry()))
                found << AWidget.objectName() + u": "_s + children[i]->objectName() + u'/' + children[j]->objectName();
        found << Overlaps(*children[i]);
    }
    return found;
}

// The tournament window in an area of a main window 1280 pixels wide, with
// something on each page: a long tournament title on the statistics page,
// a WDF table with its teams panel open, round robins in both layouts.
class DrawWindowLayoutTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        delete Window;
        Frame = std::make_unique<QMainWindow>();
        Frame->resize(1280, 760);
        Area = new QMdiArea(Frame.get());
        Frame->setCentralWidget(Area);
        Frame->show();
        Window = OpenDrawWindow(0, 0, Area, Db());
        Pages = Window->findChild<QTabWidget*>(u"pg1"_s);
        Table = CreateWdfTable(Db(), 0, u"World Cup  2026 - Mens"_s).value();
        Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Republic of Ireland','IRL',0)"_s);
        Window->findChild<TWdfTablesPage*>()->FillWdfTableCombo();
        Window->findChild<TWdfTablesPage*>()->SelectTable(Table);
        Window->findChild<QToolButton*>(u"cmdAddTeams"_s)->click();
        // The statistics of a tournament of a long name and description.
        Window->findChild<QLabel*>(u"labTour"_s)
            ->setText(u"Northern Counties Open Championship 2026 - Men's and ladies' singles, pairs and teams"_s);
        CrossTable = NewRoundRobin(Script(), Window->RoundRobinPage(),
                                   u"Northern Counties League 2026 - Monday night division one"_s, 2, 4);
        Standings = NewRoundRobin(Script(), Window->RoundRobinPage(), u"Club RR"_s, 1, 6, true);
    }

    void TearDown() override
    {
        Frame.reset();
        DrawWindowFixture::TearDown();
    }

    QMdiSubWindow& Child() const { return *qobject_cast<QMdiSubWindow*>(Window->parentWidget()); }

    // Each page in turn, laid out at the window's present size; ACheck gets
    // the page and its name.
    template <typename TCheck>
    void ForEachPage(TCheck ACheck)
    {
        const struct {
            TDrawPage Page;
            int RoundRobin;
            QString Name;
        } pages[] = {
            {TDrawPage::Tournaments, 0, u"Tournaments"_s},
            {TDrawPage::Draw, 0, u"Draw"_s},
            {TDrawPage::Stats, 0, u"Tournament stats"_s},
            {TDrawPage::RoundRobin, CrossTable, u"Round Robin (cross table)"_s},
            {TDrawPage::RoundRobin, Standings, u"Round Robin (standings)"_s},
            {TDrawPage::WdfDraw, 0, u"WDF Draw"_s},
            {TDrawPage::Pentathlon, 0, u"Pentathlon"_s},
            {TDrawPage::WdfTables, 0, u"WDF Tables"_s},
        };
        for (const auto& page : pages) {
            Window->ShowPage(page.Page);
            if (page.RoundRobin > 0) {
                ASSERT_TRUE(Window->RoundRobinPage().SelectRoundRobin(page.RoundRobin));
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ACheck(*Pages->currentWidget(), page.Name);
        }
    }

    std::unique_ptr<QMainWindow> Frame;
    QMdiArea* Area = nullptr;
    QTabWidget* Pages = nullptr;
    int Table = 0;
    int CrossTable = 0;
    int Standings = 0;
};

// At the window's smallest size and at the size it opens with, every page
// has the room its rows need: no control is pushed over another.
TEST_F(DrawWindowLayoutTest, NoPageOverlapsItsControlsAtTheSmallestOrTheOpeningSize)
{
    ASSERT_FALSE(Window->findChild<QWidget*>(u"panTeams"_s)->isHidden());
    const QSize opening = Child().size();
    for (const QSize& size : {Child().minimumSizeHint(), opening}) {
        Child().resize(size);
        ForEachPage([&](QWidget& APage, const QString& AName) {
            EXPECT_LE(APage.minimumSizeHint().width(), APage.width()) << AName.toStdString() << " at " << size.width();
            EXPECT_EQ(Overlaps(APage), QStringList()) << AName.toStdString() << " at " << size.width();
        });
    }
    EXPECT_EQ(Overlaps(*Window), QStringList());
}

// Whether the control lies in the scrolled contents of a scroll area of the
// page.
bool Scrolled(const QWidget& AControl, const QWidget& APage)
{
    for (const QWidget* parent = AControl.parentWidget(); parent && parent != &APage; parent = parent->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return true;
    return false;
}

// Maximised in the area of a main window 1280 pixels wide, each page lies
// whole in the area: its right-most control, the teams panel's buttons too,
// is in view.
TEST_F(DrawWindowLayoutTest, MaximisedEveryPageLiesInsideTheArea)
{
    Child().showMaximized();
    const QRect area = Area->viewport()->rect();
    ForEachPage([&](QWidget& APage, const QString& AName) {
        EXPECT_TRUE(area.contains(QRect(APage.mapTo(Area->viewport(), QPoint()), APage.size()))) << AName.toStdString();
        for (const QWidget* control : APage.findChildren<QWidget*>())
            if (control->isVisible() && qobject_cast<const QAbstractButton*>(control) && !Scrolled(*control, APage)) {
                EXPECT_TRUE(area.contains(QRect(control->mapTo(Area->viewport(), QPoint()), control->size())))
                    << AName.toStdString() << ": " << control->objectName().toStdString();
            }
    });
}

}  // namespace
