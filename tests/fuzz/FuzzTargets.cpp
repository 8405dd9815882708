#include "tests/fuzz/FuzzTargets.h"

#include "domain/games/RecordedLegs.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/stats/ScoreSplitter.h"
#include "domain/util/QovUtil.h"
#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/DbConnection.h"
#include "platform/DbEngine.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovUtilDatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qov::fuzz {

namespace {

// Many inputs hold a number on their first line (what a file or a row gives
// beside the text) and the text after it.
struct NumberAndText {
    qint64 Number = 0;
    QString Text;
};

NumberAndText SplitFirstLine(const QByteArray& AInput)
{
    const qsizetype end = AInput.indexOf('\n');
    if (end < 0)
        return {0, QString::fromUtf8(AInput)};
    return {AInput.left(end).trimmed().toLongLong(), QString::fromUtf8(AInput.mid(end + 1))};
}

QString Broken(const char* AProperty, const QString& ADetail = QString())
{
    return QString::fromUtf8(AProperty) + (ADetail.isEmpty() ? QString() : QStringLiteral(": ") + ADetail);
}

// ---- Format: the first line is the format, each further line an argument
// whose first letter gives its type (i int, l long long, u unsigned long
// long, d double, c character, b flag, s or anything else text).

QVariant FormatArgument(const QString& ALine)
{
    const QString rest = ALine.mid(1);
    switch (ALine.isEmpty() ? u's' : ALine.at(0).unicode()) {
    case u'i':
        return rest.toInt();
    case u'l':
        return rest.toLongLong();
    case u'u':
        return rest.toULongLong();
    case u'd':
        return rest.toDouble();
    case u'c':
        return rest.isEmpty() ? QChar(u' ') : rest.at(0);
    case u'b':
        return rest == QLatin1String("1");
    case u's':
        return rest;
    default:
        return ALine;
    }
}

QString RunFormat(const QByteArray& AInput)
{
    const QStringList lines = QString::fromUtf8(AInput).split(u'\n');
    QVariantList args;
    qsizetype longestArg = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        args << FormatArgument(lines[i]);
        longestArg = std::max(longestArg, lines[i].size());
    }
    const QString format = lines.first();
    const QString text = Format(format, args);
    // Each specifier gives at most the width or precision cap, a number of
    // 309 digits with separators, or an argument's text.
    const qsizetype bound = 200 + 2 * format.size() + format.count(u'%') * (1024 + 600 + longestArg);
    if (text.size() > bound)
        return Broken("the text is longer than its format can ask for",
                      QStringLiteral("%1 characters").arg(text.size()));
    return {};
}

// ---- The score-sheet text: the first line is the number of rows of the
// sheet, the rest the text. Read back and written again, the text stays
// the same.

constexpr int kMaxSheetRows = 200;

QString SheetText(int ARows, const QString& AText)
{
    ScoreSheet sheet;
    sheet.SetRows(ARows);
    sheet.InitNewLeg();
    sheet.SetTextToGrid(AText);
    return sheet.GetTextFromGrid();
}

QString RunSheetText(const QByteArray& AInput)
{
    const NumberAndText input = SplitFirstLine(AInput);
    const int rows = static_cast<int>(std::clamp<qint64>(input.Number, 0, kMaxSheetRows));
    const QString once = SheetText(rows, input.Text);
    const QString twice = SheetText(rows, once);
    if (once != twice)
        return Broken("the text read back does not give itself again", once + QStringLiteral(" -> ") + twice);
    if (once.count(u';') > 2 * std::max(rows, 1))
        return Broken("the sheet holds more cells than rows", once);
    return {};
}

// ---- The visit list ("60,45,..."): played on a fresh 501 leg against an
// opponent, checkouts taken with three darts. The points left never go
// below zero nor above the start, and match the points scored in the leg.

QString RunVisitList(const QByteArray& AInput)
{
    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    right.SetSidePos(TScoreside::ssRight);
    for (ScoreSheet* sheet : {&left, &right}) {
        sheet->InitMatch(501, 0, 0, 0, 7, 0, false, false, sheet == &left);
        sheet->InitNewLeg();
        sheet->SetAutoplayOn(true);
    }
    left.SetScoreToGrid(QString::fromUtf8(AInput));
    if (left.PointsLeft() < 0 || left.PointsLeft() > left.StartPoints())
        return Broken("points left outside the leg", QString::number(left.PointsLeft()));
    if (left.StartPoints() - left.PointsLeft() != left.TotalInLeg())
        return Broken("points left and points scored in the leg disagree",
                      QStringLiteral("%1 left, %2 scored").arg(left.PointsLeft()).arg(left.TotalInLeg()));
    left.GetScoreTextFromGrid(QStringLiteral(","));
    return {};
}

// ---- The splitter: the first line is the darts of the leg, the rest a
// stored score-sheet text, split the ways the statistics split it.

QString CheckCounters(const TQovMatchdata& AData, int ARows, const char* AWho)
{
    const QString who = QString::fromUtf8(AWho);
    for (const int value : {AData.Tons, AData.TonPlus, AData.Max, AData.Max177, AData.Darts})
        if (value < 0)
            return Broken("a negative counter", who);
    if (AData.TotalTons() > ARows)
        return Broken("more tons than visits", who);
    return {};
}

QString RunSplitter(const QByteArray& AInput)
{
    const NumberAndText input = SplitFirstLine(AInput);
    const int darts = static_cast<int>(std::clamp<qint64>(input.Number, -1000000, 1000000));
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    const auto split = [&](auto ASplit) {
        splitter.Data().Score = input.Text;
        ASplit();
        for (const auto& [data, who] : {std::pair{&splitter.Data(), "side"}, std::pair{&splitter.Player1(), "player 1"},
                                        std::pair{&splitter.Player2(), "player 2"},
                                        std::pair{&splitter.Player3(), "player 3"}})
            if (QString problem = CheckCounters(*data, splitter.Rows(), who); !problem.isEmpty())
                return problem;
        return QString();
    };
    for (const QString& problem :
         {split([&] { splitter.Splitscore(true, true); }),
          split([&] { splitter.SplitPairsScore(darts, true, true, true); }),
          split([&] { splitter.SplitTriplesscore(darts, true, true, true); }),
          split([&] { splitter.SplitPentathlonScore(501, true); })})
        if (!problem.isEmpty())
            return problem;
    TQovScoresplitter::CountRows(input.Text);
    TQovScoresplitter::GetSplittedScores(input.Text);
    return {};
}

// ---- The SQL translation of statements in the classic dialect, and the
// check of what it leaves.

QString RunJetSql(const QByteArray& AInput)
{
    const QString sql = QString::fromUtf8(AInput);
    const JetStatement translated = TranslateJetStatement(sql);
    JetFormsLeft(translated.text);
    // Each TOP adds a rank of a bounded size and copies no text that holds
    // another TOP, so the text grows linearly with the input and its TOPs,
    // never with their nesting.
    static const QRegularExpression topWord(QStringLiteral("\\bTOP\\b"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype tops = sql.count(topWord);
    if (translated.text.size() > 4 * sql.size() + 256 + 512 * tops)
        return Broken("the translation grows beyond its input", QString::number(translated.text.size()));
    return {};
}

// ---- Dates: the XML date texts, the file's date texts and DateValue in SQL.

DbConnection* DateConnection();

QString RunDates(const QByteArray& AInput)
{
    const QString text = QString::fromUtf8(AInput);
    for (const bool dateOnly : {false, true}) {
        const QDateTime value = TQovUtil::XMLDateTimeFromString(text, dateOnly);
        if (value.isValid() && dateOnly && value.time() != QTime(0, 0))
            return Broken("a date without its time has a time", value.toString(Qt::ISODate));
    }
    DbDateTimeFromText(text);
    DbConnection* connection = DateConnection();
    if (!connection)
        return Broken("the date database does not open");
    const QVariant day = connection->ScalarValue(QStringLiteral("SELECT DateValue(?)"), {text});
    if (day.isNull() || !day.isValid())
        return {};
    const QDateTime read = DbDateTimeFromText(day.toString());
    if (!read.isValid() || read.time() != QTime(0, 0) || DbDateTimeText(read) != day.toString())
        return Broken("DateValue gives no date of the file's form", day.toString());
    return {};
}

// ---- The score XML file: what the reader takes stays within the limits of
// the file, and the replay of it sends a bounded number of messages.

QString RunScoreXml(const QByteArray& AInput)
{
    const Result<TScoreXmlBody> read = ReadScoreXml(AInput);
    if (!read) {
        if (read.error().isEmpty())
            return Broken("a refused file without a reason");
        return {};
    }
    const TScoreXmlBody& body = read.value();
    if (static_cast<int>(body.Legs.size()) != body.Format.Legs || body.Format.Legs > MaxScoreXmlLegs)
        return Broken("the legs read differ from the legs given", QString::number(body.Format.Legs));
    for (const TScoreXmlLeg& leg : body.Legs)
        for (const TScoreXmlScores* side : {&leg.Left, &leg.Right}) {
            if (side->Scores.size() > MaxScoreXmlVisits || side->Codarts < 0 || side->Codarts > 3)
                return Broken("a side beyond the limits", QString::number(side->Scores.size()));
            for (const int score : side->Scores)
                if (score < 0 || score > 180)
                    return Broken("a visit score out of range", QString::number(score));
        }
    const std::size_t messages = ScoreReplayMessages(body).size();
    if (messages > 5 + body.Legs.size() * (2 + 2 * MaxScoreXmlVisits))
        return Broken("more replay messages than visits", QString::number(messages));
    return {};
}

struct Environment {
    QTemporaryDir Dir;
    std::unique_ptr<DbConnection> Connection;
};

Environment& TheEnvironment()
{
    static Environment environment;
    return environment;
}

DbConnection* DateConnection()
{
    Environment& environment = TheEnvironment();
    return environment.Connection && environment.Connection->Connected() ? environment.Connection.get() : nullptr;
}

// ---- The recorded-legs file (".mpl"): every visit read is a score of 0 to
// 180, and the legs read are written back to bytes that read as the same
// legs.

QString RunRecordedLegs(const QByteArray& AInput)
{
    const std::optional<QVector<TThelegs>> legs = ParseRecordedLegs(AInput);
    if (!legs)
        return {};
    for (const TThelegs& leg : *legs)
        for (const int visit : leg.Scores)
            if (visit < 0 || visit > 180)
                return Broken("a visit outside 0 to 180", QString::number(visit));
    const std::optional<QVector<TThelegs>> again = ParseRecordedLegs(RecordedLegsBytes(*legs));
    if (!again || again->size() != legs->size())
        return Broken("the legs written do not read back");
    for (qsizetype i = 0; i < legs->size(); ++i)
        if (again->at(i).Who != legs->at(i).Who || again->at(i).Scores != legs->at(i).Scores)
            return Broken("a leg written reads back otherwise", QString::number(i));
    return {};
}

}  // namespace

void PrepareFuzzing()
{
    // The routines warn about every bad format; thousands of inputs would
    // bury the report.
    qInstallMessageHandler([](QtMsgType AType, const QMessageLogContext&, const QString& AText) {
        if (AType != QtDebugMsg && AType != QtWarningMsg && AType != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(AText));
    });
    Environment& environment = TheEnvironment();
    UseSettingsFile(environment.Dir.filePath(QStringLiteral("settings.ini")));
    SetDialogLayer(nullptr);
    const QString file = environment.Dir.filePath(QStringLiteral("dates.qov"));
    if (DbConnection::CreateFile(file)) {
        environment.Connection = NewConnection();
        environment.Connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
        environment.Connection->Open();
        // Closed at exit before the database layer's own objects of static
        // life, which the open connection needs, are gone.
        std::atexit([] { TheEnvironment().Connection.reset(); });
    }
}

const std::vector<FuzzTarget>& FuzzTargets()
{
    static const std::vector<FuzzTarget> targets = {
        {"format", RunFormat},       {"sheet_text", RunSheetText}, {"visit_list", RunVisitList},
        {"splitter", RunSplitter},   {"jet_sql", RunJetSql},       {"dates", RunDates},
        {"recorded_legs", RunRecordedLegs}, {"score_xml", RunScoreXml},
    };
    return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view AName)
{
    const auto& targets = FuzzTargets();
    const auto found =
        std::find_if(targets.begin(), targets.end(), [&](const FuzzTarget& ATarget) { return AName == ATarget.Name; });
    return found == targets.end() ? nullptr : &*found;
}

}  // namespace qov::fuzz
