/*
 * Builds a fixed-size, frameless window with the logo and the version. The constructor prepares
 * both ways of closing, the timer and the button, but activates neither; until InitAbout picks
 * one, the window does not close itself and shows no button. Both ways end in accept().
 */
#include "shell/ui/AboutWindow.h"

#include "core/util/QovJPEGBitmap.h"
#include "shell/StartupRoutines.h"
#include "shell/ui/ProgramResources.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qov {

TfrmA::TfrmA(QWidget* AParent) : QDialog(AParent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Must come before the logo is looked up by its resource name below.
    LoadProgramResources();
    setFixedSize(471, 296);
    setStyleSheet(QStringLiteral("background-color: #282828; color: white;"));

    auto* logo = new QLabel(this);
    // Without a picture the label stays empty and the window still opens.
    if (const auto picture = TQovJPEGBitmap::GetResourceAsJpeg(QStringLiteral("qovlogojpg")))
        logo->setPixmap(QPixmap::fromImage(*picture));
    logo->setAlignment(Qt::AlignCenter);

    QString longVersion;
    QString version;
    GetVersionStrings(longVersion, version);
    auto* txtInfo = new QLabel(QStringLiteral("  Version: %1").arg(version), this);
    QFont font = txtInfo->font();
    font.setBold(true);
    txtInfo->setFont(font);

    cmdClose = new QPushButton(QStringLiteral("&Continue"), this);
    cmdClose->setVisible(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    tmClose = new QTimer(this);
    tmClose->setInterval(3000);
    tmClose->setSingleShot(true);
    connect(tmClose, &QTimer::timeout, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo);
    layout->addWidget(txtInfo);
    layout->addStretch();
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
}

void TfrmA::InitAbout(bool bTm)
{
    // Stopping matters when the same window was set to close itself before: a running timer would
    // otherwise end it within its 3000 ms.
    if (bTm)
        tmClose->start();
    else
        tmClose->stop();
    cmdClose->setVisible(!bTm);
}

}  // namespace qov
