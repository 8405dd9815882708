#include "ui/stats/StatsScreenLabels.h"

#include "engine/stats/MatchStatsScreenData.h"
#include "ui/widgets/HLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int Yellow = 0x00FFFF;
constexpr int HeaderBand = 0xEDF1F1;  // red 241, green 241, blue 237

// An audience screen stays on top of every window, so a question the program
// asks while it is up would stand behind it, and the screen could not be
// closed until the hidden question was answered. The screen steps aside while
// a modal question blocks it and comes back when the question is answered.
class AudienceScreenQuestionGuard final : public QObject {
public:
    explicit AudienceScreenQuestionGuard(QWidget& AScreen) : QObject(&AScreen), FScreen(AScreen)
    {
        AScreen.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched != &FScreen)
            return false;
        if (AEvent->type() == QEvent::WindowBlocked && FScreen.isVisible()) {
            FSteppedAside = true;
            FScreen.hide();
        } else if (AEvent->type() == QEvent::WindowUnblocked && FSteppedAside) {
            FSteppedAside = false;
            FScreen.show();
        }
        return false;
    }

private:
    QWidget& FScreen;
    bool FSteppedAside = false;
};

}  // namespace

void MakeAudienceScreen(QWidget& AScreen)
{
    AScreen.setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = AScreen.palette();
    palette.setColor(QPalette::Window, Qt::black);
    AScreen.setPalette(palette);
    AScreen.setAutoFillBackground(true);
    // The whole screen, also where no window manager maximises it.
    AScreen.move(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        AScreen.resize(screen->size());
    new AudienceScreenQuestionGuard(AScreen);
}

THLabel* NewStatsLabel(QWidget* AParent, const QString& AHeader, int AFontHeight, bool ABold)
{
    auto* label = new THLabel(AParent);
    label->SetHeaderText(AHeader);
    label->Color = 0x000000;
    label->FontColor = Yellow;
    QFont font(u"Arial"_s);
    font.setPixelSize(AFontHeight);
    font.setBold(ABold);
    label->ValueFont = font;
    if (label->Toplabel())
        label->Toplabel()->Color = HeaderBand;
    return label;
}

void FitHeaderLabelFont(THLabel& ALabel, THLabel& ATwin)
{
    ALabel.SetCaption(ALabel.Caption().toUpper());
    if (ALabel.Caption() == u"PLAYER"_s)
        return;
    QFont font = ALabel.ValueFont;
    const int size = FitHeaderFontSize(font.pixelSize(), ALabel.width(), [&font, &ALabel](int ASize) {
        QFont probe = font;
        probe.setPixelSize(ASize);
        return QFontMetrics(probe).horizontalAdvance(ALabel.Caption());
    });
    font.setPixelSize(size);
    ALabel.ValueFont = font;
    if (size < ATwin.ValueFont.pixelSize()) {
        QFont twin = ATwin.ValueFont;
        twin.setPixelSize(size);
        ATwin.ValueFont = twin;
        ATwin.update();
    }
    ALabel.update();
}

}  // namespace qov
