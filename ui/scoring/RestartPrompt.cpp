/*
 * Asks for a start score in a small fixed dialog and writes it to both score sheets. The left
 * sheet alone supplies the number offered, and neither sheet is touched unless the dialog ends
 * with 1.
 */
#include "ui/scoring/RestartPrompt.h"

#include "domain/scoring/ScoreSheet.h"
#include "platform/Dialogs.h"
#include "ui/widgets/NumEdit.h"

#include <QLabel>
#include <QPushButton>

namespace qov {

TfrmRestartPrompt::TfrmRestartPrompt(int AStartScore, QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Restart match"));
    // The size is fixed before width() is read below: (220 - 45) / 2 puts the field at x = 87.
    setFixedSize(220, 110);
    auto* prompt = new QLabel(QStringLiteral("Start from"), this);
    prompt->setGeometry(10, 8, 200, 17);
    prompt->setAlignment(Qt::AlignHCenter);
    txtStart = new TNumEdit(this);
    txtStart->setAlignment(Qt::AlignRight);
    txtStart->setMaxLength(5);
    txtStart->setGeometry((width() - 45) / 2, 30, 45, 21);
    // The bounds come first, so that they limit neither the start score
    // shown nor what is typed.
    txtStart->SetMinValue(201);
    txtStart->SetMaxValue(99999);
    txtStart->SetiValue(AStartScore);
    txtStart->selectAll();
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setGeometry(30, 70, 75, 25);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(115, 70, 75, 25);
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(1); });
    // Closing the dialog with Esc gives 0, not 2, so the caller tests for 1 instead of for a
    // cancel code.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(2); });
}

bool AskRestartStartScore(ScoreSheet& ALeft, ScoreSheet& ARight)
{
    TfrmRestartPrompt prompt(ALeft.GameFormat());
    if (Dialogs().runDialog(prompt) != 1)
        return false;
    const int start = prompt.txtStart->iValue();
    ALeft.SetGameFormat(start);
    ARight.SetGameFormat(start);
    return true;
}

}  // namespace qov
