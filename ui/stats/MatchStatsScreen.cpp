/*
 * Shows the statistics of one match on a black, frameless window that stays on top. The figures
 * are computed first; only when that succeeds is the window built, filled with the texts and shown
 * maximized. The constructor creates the labels, scroller, frame pieces, logo and close picture
 * without placing them; the resize handler asks MatchStatsLayout for every box and applies it. The
 * two average labels are tied together, so fitting the font of one is always done with the other
 * at hand.
 */
#include "ui/stats/MatchStatsScreen.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovJPEGBitmap.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/stats/StatsScreenLabels.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/Scrolltext.h"

#include <QBitmap>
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
    // A new QPixmap holds undefined pixels until it is filled, so the fill comes before any
    // drawing.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::yellow, 3));
    // The ring spans 2 to 30 in both directions; with half of the 3 pixel pen outside it, it
    // reaches about 0.5 to 31.5 and is not clipped by the 32 pixel picture.
    painter.drawEllipse(2, 2, 28, 28);
    painter.drawLine(10, 10, 22, 22);
    painter.drawLine(22, 10, 10, 22);
    return picture;
}

// The frame's pieces: a yellow double line along the screen's edge, rounded
// at the corners. ACorner 0 to 3: upper left, upper right, bottom left,
// bottom right; the edges are drawn for a corner-sized piece and stretched.
constexpr int kFrameSize = 24;

// Draws whole circles and lets the picture's border cut them down to a quarter. For corner 0 the
// centre is (24, 24), so radius 18 meets the piece's edges at 6 and radius 12 at 12. For corner 1
// the centre is (0, 24) and the outer arc ends at x = 18. FrameEdge draws its lines at these same
// offsets, so a change to a radius or pen width here must be made there too.
QPixmap FrameCorner(int ACorner)
{
    QPixmap picture(kFrameSize, kFrameSize);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool right = ACorner == 1 || ACorner == 3;
    const bool bottom = ACorner >= 2;
    // The arcs' centre lies at the inner corner of the piece.
    const QPointF centre(right ? 0 : kFrameSize, bottom ? 0 : kFrameSize);
    for (const auto& [radius, width] : {std::pair{kFrameSize - 6.0, 3.0}, std::pair{kFrameSize - 12.0, 1.0}}) {
        painter.setPen(QPen(Qt::yellow, width));
        painter.drawEllipse(centre, radius, radius);
    }
    return picture;
}

QPixmap FrameEdge(bool AVertical, bool AFar)
{
    QPixmap picture(kFrameSize, kFrameSize);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (const auto& [offset, width] : {std::pair{6, 3}, std::pair{12, 1}}) {
        painter.setPen(QPen(Qt::yellow, width));
        // Far edges (bottom and right) are mirrored: offset 6 becomes 24 - 6 = 18, while offset 12
        // stays 12. The thick line thus lies on the outer side of all four edges.
        const int at = AFar ? kFrameSize - offset : offset;
        if (AVertical)
            painter.drawLine(at, 0, at, kFrameSize);
        else
            painter.drawLine(0, at, kFrameSize, at);
    }
    return picture;
}

QLabel* NewFramePiece(QWidget* AParent, const QPixmap& APicture)
{
    auto* piece = new QLabel(AParent);
    piece->setPixmap(APicture);
    // Scaling lets a 24 pixel edge piece fill the long box it gets later; its lines run along the
    // stretched direction, so they only grow longer. The pieces are opaque black, hence they go
    // below their siblings, which they would otherwise cover.
    piece->setScaledContents(true);
    piece->lower();
    return piece;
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
    // Each average passes the other one along as the partner, so both handlers can only be set
    // once both labels exist.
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
    // The height set here lasts: the resize handler reads it back as input for the layout. The 8
    // pixels are room beyond the font's own height.
    vrScroll->resize(width(), QFontMetrics(scrollFont).height() + 8);

    iLeftUpper = NewFramePiece(this, FrameCorner(0));
    iRightUpper = NewFramePiece(this, FrameCorner(1));
    iBottomLeft = NewFramePiece(this, FrameCorner(2));
    iBottomRight = NewFramePiece(this, FrameCorner(3));
    iTop = NewFramePiece(this, FrameEdge(false, false));
    iBottom = NewFramePiece(this, FrameEdge(false, true));
    iLeft = NewFramePiece(this, FrameEdge(true, false));
    iRight = NewFramePiece(this, FrameEdge(true, true));

    imgLogo = new QLabel(this);
    QImage logo;
    // Without a connection, or when loading fails, the image stays null and the built-in resource
    // is used instead.
    if (DbConnection* connection = SharedConnection())
        logo = TQovUtil::LoadPictureFromDatabase(2, *connection).valueOr(QImage());  // else the program's own
    if (logo.isNull())
        TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(u"qovlogojpg"_s, logo);
    QPixmap logoPicture = QPixmap::fromImage(logo);
    // "Transparent logo": the colour of its corner pixel lets the black show.
    if (Setting::Transstats.Read() && !logo.isNull())
        logoPicture.setMask(QBitmap::fromImage(logo.createMaskFromColor(logo.pixel(0, 0), Qt::MaskInColor)));
    imgLogo->setPixmap(logoPicture);
    // The label takes the picture's size because the layout later asks the label, not the picture,
    // how large the logo is.
    imgLogo->resize(logo.size());

    imgClose = new QLabel(this);
    imgClose->setPixmap(ClosePicture());
    imgClose->resize(32, 32);
    imgClose->setCursor(Qt::PointingHandCursor);
    imgClose->installEventFilter(this);
    move(0, 0);
}

// Only sets texts and visibility; the boxes come from the resize handler. The breaks labels stay
// hidden from construction until the first call, and the county games label is shown only when it
// has a text, so a later call without one hides it again.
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
    // Besides the window's size the layout depends on the current sizes of the scroller, logo and
    // close picture and on the header metrics of the players label. All of these are set in the
    // constructor, before Qt delivers the first resize event on showing.
    FLayout = MatchStatsLayout(width(), height(), blPlayers->HeaderHeight(), blPlayers->LabelSpacing(),
                               vrScroll->height(), imgLogo->size(), imgClose->size(), {kFrameSize, kFrameSize});
    const std::pair<QLabel*, QRect> frame[] = {
        {iLeftUpper, FLayout.LeftUpper}, {iRightUpper, FLayout.RightUpper}, {iBottomLeft, FLayout.BottomLeft},
        {iBottomRight, FLayout.BottomRight}, {iTop, FLayout.Top}, {iBottom, FLayout.Bottom},
        {iLeft, FLayout.Left}, {iRight, FLayout.Right}};
    for (const auto& [piece, box] : frame)
        piece->setGeometry(box);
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
    // The close picture is a plain label without a click signal, so its mouse release is caught
    // here, whichever button it was. Returning true ends the event's handling.
    if (AWatched == imgClose && AEvent->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// Returns null after showing the error when the figures can't be computed; no window exists then,
// so callers must check the result. Note the parameter order: the names come left then right, but
// the last two texts right then left. Filling precedes showing, so the first layout already fits
// the averages to their real texts.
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
