/*
 * Edits the two texts of the live page in a small modal dialog. EditLiveScoreTexts fills the
 * public fields, runs the dialog and reads the fields back, which works because the dialog lives
 * on its stack until it returns. The dialog itself stores nothing but its size.
 */
#include "ui/publishing/DlgLiveScore.h"

#include "engine/publishing/QovLivescore.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov {

TfrmDlgLiveScore::TfrmDlgLiveScore(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Live Scoring"));
    // CustomizeWindowHint switches off the default title bar buttons, so the bar shows the title
    // alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    txtTitle = new QLineEdit(this);
    txtTitle->setMaxLength(200);
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLiveUrl = new QLineEdit(this);
    txtLiveUrl->setReadOnly(true);
    cmdOk = new QPushButton(QStringLiteral("Save"), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Title"), this));
    layout->addWidget(txtTitle);
    layout->addWidget(new QLabel(QStringLiteral("Message"), this));
    layout->addWidget(txtMsg, 1);
    layout->addWidget(new QLabel(QStringLiteral("WWW live score URL"), this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(txtLiveUrl, 1);
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);

    // The size comes back under the keys that done() writes; 474 x 255 is the fallback for each
    // value.
    auto registry = NewRegistry(QStringLiteral("*"));
    resize(registry->Read(QStringLiteral("LiveW"), 474), registry->Read(QStringLiteral("LiveH"), 255));
}

TfrmDlgLiveScore::~TfrmDlgLiveScore() = default;

// Save, Cancel and Escape all end here through accept or reject, so the size is kept whichever way
// the dialog is left, while the texts are not touched.
void TfrmDlgLiveScore::done(int AResult)
{
    auto registry = NewRegistry(QStringLiteral("*"));
    registry->Write(QStringLiteral("LiveW"), width());
    registry->Write(QStringLiteral("LiveH"), height());
    QDialog::done(AResult);
}

bool EditLiveScoreTexts(QWidget* AParent)
{
    TfrmDlgLiveScore dialog(AParent);
    TQovLivescorecfg texts;
    texts.Filltext();
    dialog.txtTitle->setText(texts.Header);
    dialog.txtMsg->setPlainText(texts.MsgText);
    dialog.txtLiveUrl->setText(GetLiveScoreLink());
    // Leaving before the registry is opened for writing keeps the stored texts as they were on
    // Cancel.
    if (Dialogs().runDialog(dialog) != QDialog::Accepted)
        return false;
    // The texts belong to "Settings", unlike the dialog's size, which is written under "*".
    auto registry = NewRegistry(QStringLiteral("Settings"));
    registry->Write(QStringLiteral("FTPHeader"), dialog.txtTitle->text());
    registry->Write(QStringLiteral("FTPText"), dialog.txtMsg->toPlainText());
    return true;
}

}  // namespace qov
