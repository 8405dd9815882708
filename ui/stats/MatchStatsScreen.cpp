#include "ui/stats/MatchStatsScreen.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovJPEGBitmap.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovUtilDatabase.h"
#include "ui/stats/StatsScreenLabels.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/Scrolltext.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// A cross in a ring, the close picture.
QPixmap ClosePicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::yellow, 3));
    painter.drawEllipse(2, 2, 28, 28);
    painter.drawLine(10, 10, 22, 22);
    painter.drawLine(22, 10, 10, 22);
    return picture;
}

}  // namespace

TfrmStats::TfrmStats(QWidget* AParent)
    : QWidget(AParent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    MakeAudienceScreen(*this);
    setObjectName(u"frmStats"_s);

    blPlayers = NewStatsLabel(this, u"PLAYERS"_s, 27, true);
    labLegs = NewStatsLabel(this, u"LEGS"_s, 61);
    txtCountylegs = NewStatsLabel(this, u"TOTAL GAMES"_s, 61);
    txtCountylegs->hide();
    blAve1 = NewStatsLabel(this, u"AVERAGE"_s, 27);
    blAve2 = NewStatsLabel(this, u"AVERAGE"_s, 27);
    txtTon1 = NewStatsLabel(this, u"TONS"_s, 27);
    txtTon2 = NewStatsLabel(this, u"TONS"_s, 27);
    txtTonPl1 = NewStatsLabel(this, u"TONPLUS"_s, 27);
    txtTonpl2 = NewStatsLabel(this, u"TONPLUS"_s, 27);
    txtMax1 = NewStatsLabel(this, u"180's"_s, 27);
    txtMax2 = NewStatsLabel(this, u"180's"_s, 27);
    labLW1 = NewStatsLabel(this, u"BREAKS"_s, 27);
    labLw2 = NewStatsLabel(this, u"BREAKS"_s, 27);
    labLW1->hide();
    labLw2->hide();
    blAve1->OnChange = [this](THLabel& ASender) { FitHeaderLabelFont(ASender, *blAve2); };
    blAve2->OnChange = [this](THLabel& ASender) { FitHeaderLabelFont(ASender, *blAve1); };

    vrScroll = new TQovScrolltext(this);
    vrScroll->SetScrollDirection(TScrollDirection::sdRightToLeft);
    vrScroll->SetPixelStep(2);
    vrScroll->SetInterval(NewRegistry(u"Layout"_s)->Read(u"Tspeed"_s, 20));
    vrScroll->SetColor(Qt::black);
    vrScroll->SetFontColor(Qt::yellow);
    QFont scrollFont(u"Tahoma"_s);
    scrollFont.setPixelSize(54);
    scrollFont.setBold(true);
    vrScroll->setFont(scrollFont);
    vrScroll->resize(width(), QFontMetrics(scrollFont).height() + 8);

    imgLogo = new QLabel(this);
    QImage logo;
    if (DbConnection* connection = SharedConnection())
        logo = TQovUtil::LoadPictureFromDatabase(2, *connection);
    if (logo.isNull())
        TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(u"qovlogojpg"_s, logo);
    imgLogo->setPixmap(QPixmap::fromImage(logo));
    imgLogo->resize(logo.size());

    imgClose = new QLabel(this);
    imgClose->setPixmap(ClosePicture());
    imgClose->resize(32, 32);
    imgClose->setCursor(Qt::PointingHandCursor);
    imgClose->installEventFilter(this);
    move(0, 0);
}

void TfrmStats::Fill(const TMatchStatsFigures& AFigures)
{
    blPlayers->SetCaption(AFigures.Players);
    labLegs->SetCaption(AFigures.Legs);
    labLegs->SetHeaderText(AFigures.LegsHeader);
    txtTon1->SetCaption(AFigures.Ton1);
    txtTon2->SetCaption(AFigures.Ton2);
    txtTonPl1->SetCaption(AFigures.TonPl1);
    txtTonpl2->SetCaption(AFigures.TonPl2);
    txtMax1->SetCaption(AFigures.Max1);
    txtMax2->SetCaption(AFigures.Max2);
    labLW1->SetCaption(AFigures.LW1);
    labLw2->SetCaption(AFigures.LW2);
    labLW1->show();
    labLw2->show();
    txtCountylegs->SetCaption(AFigures.CountyGames);
    txtCountylegs->SetHideheader(true);
    txtCountylegs->setVisible(!AFigures.CountyGames.isEmpty());
    blAve1->SetCaption(AFigures.Ave1);
    blAve2->SetCaption(AFigures.Ave2);
    vrScroll->SetCaption(AFigures.Checkouts);
    vrScroll->SetActive(true);
}

void TfrmStats::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    FLayout = MatchStatsLayout(width(), height(), blPlayers->HeaderHeight(), blPlayers->LabelSpacing(),
                               vrScroll->height(), imgLogo->size(), imgClose->size());
    blPlayers->setGeometry(FLayout.Players);
    labLegs->setGeometry(FLayout.Legs);
    txtCountylegs->setGeometry(FLayout.CountyLegs);
    imgLogo->setGeometry(FLayout.Logo);
    const std::pair<THLabel*, QRect> boxes[] = {
        {blAve1, FLayout.Ave1},     {blAve2, FLayout.Ave2},       {txtTon1, FLayout.Ton1},
        {txtTon2, FLayout.Ton2},    {txtTonPl1, FLayout.TonPl1},  {txtTonpl2, FLayout.TonPl2},
        {txtMax1, FLayout.Max1},    {txtMax2, FLayout.Max2},      {labLW1, FLayout.LW1},
        {labLw2, FLayout.LW2}};
    for (const auto& [label, box] : boxes)
        label->setGeometry(box);
    vrScroll->setGeometry(FLayout.Scroll);
    imgClose->setGeometry(FLayout.Close);
    // The averages fit their new boxes from the designed size on.
    for (THLabel* average : {blAve1, blAve2})
        average->ValueFont.setPixelSize(27);
    FitHeaderLabelFont(*blAve1, *blAve2);
    FitHeaderLabelFont(*blAve2, *blAve1);
}

void TfrmStats::mouseDoubleClickEvent(QMouseEvent*)
{
    close();
}

bool TfrmStats::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == imgClose && AEvent->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

TfrmStats* ShowMatchStatsScreen(const ScoreSheet& ALeft, const QString& ALeftName, const QString& ARightName,
                                const QString& ARightLwat, const QString& ALeftLwat, QWidget* AParent)
{
    const Result<TMatchStatsFigures> figures =
        MatchStatsFigures(ALeft, ALeftName, ARightName, ARightLwat, ALeftLwat, *SharedConnection());
    if (!figures) {
        ShowError(figures.error());
        return nullptr;
    }
    auto* screen = new TfrmStats(AParent);
    screen->Fill(figures.value());
    screen->showMaximized();
    return screen;
}

}  // namespace qov
