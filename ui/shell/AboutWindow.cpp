/*
 * Builds a frameless about dialog of fixed size, with all its controls created in the constructor,
 * and gives it two ways to end. The caller picks one through InitAbout: the single-shot timer or
 * the Continue button, and both lead to accept. Until that call neither is in force, because the
 * constructor leaves the timer stopped and the button hidden. The two links are plain labels; the
 * dialog is installed as their event filter and turns their mouse events into underlining and into
 * opening the address.
 */
#include "ui/shell/AboutWindow.h"

#include "domain/util/QovJPEGBitmap.h"
#include "engine/shell/StartupRoutines.h"
#include "storage/db/ProgramFolders.h"
#include "ui/shell/ProgramResources.h"

#include <QEvent>
#include <QLabel>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QUrl>

namespace qov {

namespace {

const QColor Dark(0x28, 0x28, 0x28);
const QString MailAddress = QStringLiteral("info@tolvane.org");

QLabel* LinkLabel(QWidget* AParent, const QString& AText, int ATop)
{
    auto* label = new QLabel(AText, AParent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: yellow;"));
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    // As wide as the window, so that the centred text stands in its middle; the whole row reacts
    // to the mouse, not just the letters.
    label->setGeometry(0, ATop, 471, 18);
    return label;
}

}  // namespace

QString AboutMailLink(const QString& AAddress)
{
    // Only the subject is percent-encoded, which turns each of its spaces into %20; AAddress goes
    // in unchanged.
    return QStringLiteral("mailto:") + AAddress + QStringLiteral("?subject=")
        + QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral("Tolvane darts program")));
}

TfrmA::TfrmA(QWidget* AParent) : QDialog(AParent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    LoadProgramResources();
    setObjectName(QStringLiteral("frmA"));
    setFixedSize(471, 296);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Dark);
    colours.setColor(QPalette::Base, Dark);
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 501, 159);
    Image1->setScaledContents(true);
    // Without a picture the label stays empty and the window still opens.
    if (const auto picture = TQovJPEGBitmap::GetResourceAsJpeg(QStringLiteral("qovlogojpg")))
        Image1->setPixmap(QPixmap::fromImage(*picture));

    uLab = LinkLabel(this, GetWebSiteAddress(), 166);
    uMail = LinkLabel(this, MailAddress, 186);
    for (QLabel* link : {uLab, uMail})
        link->installEventFilter(this);

    QString longVersion;
    QString version;
    GetVersionStrings(longVersion, version);
    txtInfo = new QPlainTextEdit(this);
    txtInfo->setReadOnly(true);
    txtInfo->setFrameShape(QFrame::NoFrame);
    txtInfo->setFocusPolicy(Qt::NoFocus);
    txtInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont info(QStringLiteral("Tahoma"));
    info.setBold(true);
    txtInfo->setFont(info);
    txtInfo->setPalette(colours);
    txtInfo->setGeometry(8, 208, 360, 80);
    txtInfo->setPlainText(QStringLiteral("  Version: %1\n  \n  Free darts scoring for clubs and leagues.").arg(version));

    cmdClose = new QPushButton(QStringLiteral("&Continue"), this);
    cmdClose->setGeometry(376, 258, 87, 28);
    cmdClose->setVisible(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    tmClose = new QTimer(this);
    tmClose->setInterval(3000);
    tmClose->setSingleShot(true);
    connect(tmClose, &QTimer::timeout, this, &QDialog::accept);
}

void TfrmA::InitAbout(bool bTm)
{
    // Starting a timer that already runs begins its 3000 ms anew, and stopping one that is idle
    // does nothing, so the mode can be set repeatedly.
    if (bTm)
        tmClose->start();
    else
        tmClose->stop();
    cmdClose->setVisible(!bTm);
}

// QDialog calls this for the Escape key and when the window is closed, which is why overriding it
// covers those ways out too.
void TfrmA::reject()
{
    // Closed in any way, the window has been seen.
    accept();
}

bool TfrmA::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* link = qobject_cast<QLabel*>(AWatched);
    if (link && (link == uLab || link == uMail)) {
        if (AEvent->type() == QEvent::Enter || AEvent->type() == QEvent::Leave) {
            QFont font = link->font();
            font.setUnderline(AEvent->type() == QEvent::Enter);
            link->setFont(font);
        } else if (AEvent->type() == QEvent::MouseButtonRelease) {
            // The label's text is also the target: the web label shows its address without the
            // scheme, which is added here, so a change to a shown text changes what opens.
            ShellExecute(link == uLab ? QStringLiteral("https://") + link->text() : AboutMailLink(link->text()),
                         TQovShellOperation::soOpen);
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmA::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), 16, 16);
    // The mask is cut from the current rectangle, hence its place in the resize handler; pixels
    // outside it are neither drawn nor clickable.
    setMask(QRegion(corners.toFillPolygon().toPolygon()));
}

}  // namespace qov
