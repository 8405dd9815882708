#include "ui/print/TeamCardPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/QovVersion.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/Watermark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qov {

namespace {

// A font whose characters are AHeight millimetres high at ADpi.
QFont SheetFont(double AHeight, bool ABold, bool AItalic, int ADpi)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(std::max(1, int(AHeight * ADpi / 25.4 + 0.5)));
    font.setBold(ABold);
    font.setItalic(AItalic);
    return font;
}

int AlignFlags(const TTeamSheetStep& AStep)
{
    int flags = AStep.Kind == TSheetStepKind::Block || AStep.AtTop ? Qt::AlignTop : Qt::AlignVCenter;
    switch (AStep.Align) {
    case TSheetAlign::Left:
        return flags | Qt::AlignLeft;
    case TSheetAlign::Right:
        return flags | Qt::AlignRight;
    case TSheetAlign::Centre:
        break;
    }
    return flags | Qt::AlignHCenter;
}

// Carries out the steps of a card in page pixels at ADpi.
class TeamCardPainter {
public:
    TeamCardPainter(QPainter& APainter, int ADpi) : FPainter(APainter), FDpi(ADpi) {}

    void Draw(const std::vector<TTeamSheetStep>& ASteps)
    {
        for (const TTeamSheetStep& step : ASteps)
            Draw(step);
    }

private:
    double Pix(double AMillimetres) const { return AMillimetres * FDpi / 25.4; }
    QRectF Box(const QRectF& AMillimetres) const
    {
        return QRectF(Pix(AMillimetres.left()), Pix(AMillimetres.top()), Pix(AMillimetres.width()),
                      Pix(AMillimetres.height()));
    }

    void Draw(const TTeamSheetStep& AStep)
    {
        const QRectF box = Box(AStep.Box);
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, Pix(AStep.Pen)));
        switch (AStep.Kind) {
        case TSheetStepKind::Text:
        case TSheetStepKind::Block: {
            FPainter.setFont(SheetFont(AStep.TextHeight, AStep.Bold, AStep.Italic, FDpi));
            FPainter.setPen(Qt::black);
            QString text = AStep.Text;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            FPainter.drawText(box, AlignFlags(AStep) | Qt::TextDontClip, text);
            break;
        }
        case TSheetStepKind::FilledFrame:
            FPainter.fillRect(box, AStep.Fill);
            [[fallthrough]];
        case TSheetStepKind::Frame:
            FPainter.setPen(pen);
            FPainter.setBrush(Qt::NoBrush);
            FPainter.drawRect(box);
            break;
        case TSheetStepKind::Shadow:
            FPainter.fillRect(box, Qt::black);
            break;
        case TSheetStepKind::Rule:
            FPainter.setPen(pen);
            FPainter.drawLine(box.topLeft(), box.topRight());
            break;
        case TSheetStepKind::Watermark:
            FPainter.drawImage(box, WhiteSeeThrough(WatermarkPicture()));
            break;
        }
    }

    QPainter& FPainter;
    int FDpi;
};

}  // namespace

int DrawTeamCards(TNicePreview& APreview, const std::vector<TTeamSheet>& ASheets, const TTeamCardJob& AJob)
{
    SetupCardPreview(APreview, AJob.Title);
    const int dpi = APreview.Dpi();
    const TTextWidth width = [dpi](const QString& AText, double AHeight, bool ABold) {
        return QFontMetricsF(SheetFont(AHeight, ABold, false, dpi)).horizontalAdvance(AText) * 25.4 / dpi;
    };
    int page = 0;
    for (const TTeamSheet& sheet : ASheets) {
        QPainter* painter = APreview.BeginPage();
        if (!painter)
            break;
        ++page;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        TeamCardPainter(*painter, dpi).Draw(PlanTeamSheet(sheet, page, AJob, width));
        painter->restore();
        APreview.EndPage();
    }
    return page;
}

TfrmPreview* ShowTeamCards(QMdiArea* AArea, const std::vector<TTeamSheet>& ASheets, const QString& ATitle,
                           const QString& AJobname)
{
    if (ASheets.empty())
        return nullptr;
    TfrmPreview* preview = OpenPreviewWindow(AArea);
    TTeamCardJob job;
    job.Title = ATitle;
    job.Footer = BuildPrintFooter();
    job.Copyright = GetCopyright();
    job.Date = QDate::currentDate();
    DrawTeamCards(preview->Preview(), ASheets, job);
    preview->setWindowTitle(TeamCardJobName(AJobname));
    preview->Preview().ViewWholePage();
    preview->Preview().GotoFirstPage();
    return preview;
}

}  // namespace qov
