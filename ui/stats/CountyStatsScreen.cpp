/*
 * Presents both players' figures after a county match game. ShowCountyStatsScreen creates the
 * screen, loads and fills one side after the other, sets the announcement and only then shows it.
 * The constructor gives the labels starting captions, and FillSide replaces just those for which
 * there is text. Positions come from resizeEvent, which relies on the sizes the constructor gave
 * the scrolling line, the button and the logo. The two name labels are fitted as a pair, whenever
 * one changes and after each resize.
 */
#include "ui/stats/CountyStatsScreen.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovJPEGBitmap.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "ui/stats/StatsScreenLabels.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/Scrolltext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The full names of a team's members in their order.
QStringList MemberNames(const TQovTeamData* ATeam)
{
    QStringList names;
    if (!ATeam)
        return names;
    // An empty seat gives an empty string, so a name's index stays the member's position: with
    // seats 0 and 2 taken, the list starts with a name, a blank and a name. Without a team the
    // list has no entries at all.
    for (int i = 0; i < TQovTeamData::MaxMembers; ++i)
        names << (ATeam->Player(i) ? ATeam->Player(i)->PName() : QString());
    return names;
}

}  // namespace

TfrmCstats::TfrmCstats(QWidget* AParent)
    : QWidget(AParent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    MakeAudienceScreen(*this);
    setObjectName(u"frmCstats"_s);
    setWindowTitle(u"Stats"_s);

    txtPlayer1 = NewStatsLabel(this, u"PLAYER"_s, 21);
    txtPlayer2 = NewStatsLabel(this, u"PLAYER"_s, 21);
    for (THLabel* player : {txtPlayer1, txtPlayer2}) {
        player->FontColor = 0xFFFFFF;
        player->SetCaption(u"PLAYER"_s);
    }
    // Each handler passes the changed label first and its partner second. They are attached after
    // the starting captions are set, when both labels exist.
    txtPlayer1->OnChange = [this](THLabel& ASender) { FitHeaderLabelFont(ASender, *txtPlayer2); };
    txtPlayer2->OnChange = [this](THLabel& ASender) { FitHeaderLabelFont(ASender, *txtPlayer1); };
    txtLeg1 = NewStatsLabel(this, u"LEGS"_s, 45);
    txtLeg2 = NewStatsLabel(this, u"LEGS"_s, 45);
    ave1 = NewStatsLabel(this, u"Average"_s, 35);
    ave2 = NewStatsLabel(this, u"Average"_s, 35);
    // The figures' headers stand at the outer side of each column.
    const auto figure = [this](const QString& AHeader, bool ARight) {
        THLabel* label = NewStatsLabel(this, AHeader, 43);
        label->SetLabelPosition(ARight ? TTLabelPosition::lpRight : TTLabelPosition::lpLeft);
        return label;
    };
    ton1 = figure(u"TONS"_s, false);
    ton2 = figure(u"TONS"_s, true);
    tonp1 = figure(u"TON+"_s, false);
    tonp2 = figure(u"TON+"_s, true);
    max1 = figure(u"180's"_s, false);
    max2 = figure(u"180's"_s, true);
    bleg1 = figure(u"BEST LEG"_s, false);
    bleg2 = figure(u"BEST LEG"_s, true);
    bs1 = figure(u"BEST SHOT"_s, false);
    bs2 = figure(u"BEST SHOT"_s, true);

    vrScroll = new TQovScrolltext(this);
    vrScroll->SetScrollDirection(TScrollDirection::sdRightToLeft);
    vrScroll->SetPixelStep(3);
    vrScroll->SetColor(Qt::black);
    vrScroll->SetFontColor(Qt::yellow);
    QFont scrollFont(u"Arial"_s);
    scrollFont.setPixelSize(43);
    vrScroll->setFont(scrollFont);
    // The height has to be settled here, one line of the font plus 8 pixels, because the layout
    // takes it as given. The width is provisional until the first resizeEvent.
    vrScroll->resize(width(), QFontMetrics(scrollFont).height() + 8);

    cmdClose = new QPushButton(u"Close"_s, this);
    // A button outside a Qt layout is not sized by its text on its own, and the layout calculation
    // needs its size.
    cmdClose->resize(cmdClose->sizeHint());
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    imgLogo = new QLabel(this);
    QImage logo;
    TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(u"qovlogojpg"_s, logo);
    imgLogo->setPixmap(QPixmap::fromImage(logo));
    imgLogo->resize(logo.size());
    // An explicit hide() is needed, since showing the screen would otherwise show this child too.
    imgLogo->hide();

}

void TfrmCstats::FillSide(bool ARight, const QString& AName, const QString& ACountry,
                          const std::optional<TCountyStatsSide>& AFigures)
{
    THLabel* player = ARight ? txtPlayer2 : txtPlayer1;
    player->SetHeaderText(ACountry);
    player->SetCaption(AName.toUpper());
    // Name and country are already set at this point, so a player without figures is still
    // announced above the starting captions.
    if (!AFigures)
        return;
    const std::pair<THLabel*, QString> values[] = {
        {ARight ? txtLeg2 : txtLeg1, AFigures->Legs},      {ARight ? ave2 : ave1, AFigures->Average},
        {ARight ? ton2 : ton1, AFigures->Tons},            {ARight ? tonp2 : tonp1, AFigures->TonPlus},
        {ARight ? max2 : max1, AFigures->Maxs},            {ARight ? bleg2 : bleg1, AFigures->BestLeg},
        {ARight ? bs2 : bs1, AFigures->BestShot}};
    // An empty text leaves its label alone: with tons "3" and no best shot, TONS changes while
    // BEST SHOT keeps what it showed before. A second call for the same side therefore does not
    // clear older figures.
    for (const auto& [label, text] : values)
        if (!text.isEmpty())
            label->SetCaption(text);
}

void TfrmCstats::SetNextGame(const QString& ANextGame)
{
    const QString scroll = NextGameScroll(ANextGame);
    vrScroll->SetCaption(scroll);
    // The line moves only while it has text; an empty result from NextGameScroll both blanks and
    // stops it.
    vrScroll->SetActive(!scroll.isEmpty());
}

void TfrmCstats::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Works from the present sizes of the three controls, which after the first pass are those the
    // previous layout gave them. Qt holds back the resize event of a hidden widget until it is
    // shown, and the opener shows the screen last.
    FLayout = CountyStatsLayout(frameGeometry().size(), size(), vrScroll->height(), cmdClose->size(), imgLogo->size());
    const std::pair<QWidget*, QRect> boxes[] = {
        {txtLeg1, FLayout.Leg1},       {txtLeg2, FLayout.Leg2},       {ave1, FLayout.Ave1},
        {ave2, FLayout.Ave2},          {txtPlayer1, FLayout.Player1}, {txtPlayer2, FLayout.Player2},
        {ton1, FLayout.Ton1},          {tonp1, FLayout.TonP1},        {max1, FLayout.Max1},
        {bleg1, FLayout.BestLeg1},     {bs1, FLayout.BestShot1},      {ton2, FLayout.Ton2},
        {tonp2, FLayout.TonP2},        {max2, FLayout.Max2},          {bleg2, FLayout.BestLeg2},
        {bs2, FLayout.BestShot2},      {vrScroll, FLayout.Scroll},    {cmdClose, FLayout.Close},
        {imgLogo, FLayout.Logo}};
    for (const auto& [control, box] : boxes)
        control->setGeometry(box);
    // Done after the boxes are set, so that the fit meets the new label sizes, and in both
    // directions because each call takes one label as the one to fit.
    FitHeaderLabelFont(*txtPlayer2, *txtPlayer1);
    FitHeaderLabelFont(*txtPlayer1, *txtPlayer2);
}

TfrmCstats* ShowCountyStatsScreen(int AMatchId, int ALeftId, int ARightId, const TQovTeamData* ALeftTeam,
                                  const TQovTeamData* ARightTeam, const ScoreSheet& ALeft, const ScoreSheet& ARight,
                                  QWidget* AParent)
{
    auto* screen = new TfrmCstats(AParent);
    const int factor = Setting::Average3.Read() ? 3 : 1;
    // Without a connection the names and figures stay empty, but the countries and the next game
    // still appear, as they come from the score sheets and the teams.
    DbConnection* connection = SharedConnection();
    for (const bool right : {false, true}) {
        const int player = right ? ARightId : ALeftId;
        QString name;
        std::optional<TCountyStatsSide> figures;
        if (connection) {
            // The two reads do not depend on each other: a failed name is reported and the figures
            // are still tried.
            if (const Result<std::unique_ptr<TQovPlayer>> loaded = LoadPlayer(player, *connection); loaded)
                name = loaded.value()->PName();
            else
                ShowRecordError(loaded.error(), screen);
            // A read that succeeds without a value means the player has no figures in this match;
            // that is no error and gives no message.
            if (const Result<std::optional<TCountyStatsSide>> side =
                    CountyStatsSide(player, AMatchId, factor, *connection);
                side)
                figures = side.value();
            else
                ShowRecordError(side.error(), screen);
        }
        screen->FillSide(right, name, (right ? ARight : ALeft).PlayerCountry(), figures);
    }
    // The sets of both sides together tell how far the match has come: 2 and 1 make 3 played.
    const int played = ALeft.SetsWon() + ARight.SetsWon();
    screen->SetNextGame(
        NextGameText(played, ALeft.BestOfSets(), MemberNames(ALeftTeam), MemberNames(ARightTeam)).toUpper());
    screen->show();
    return screen;
}

}  // namespace qov
