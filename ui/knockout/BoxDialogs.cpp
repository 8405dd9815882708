/*
 * Builds the three small dialogs of a draw box in code and turns what the operator entered into a
 * plain value. Each Ask function creates an InfoDialog on the stack, adds its own fields as
 * children, runs it through the dialog layer and reads the fields only after Accepted; every other
 * outcome gives nullopt or doCancel. The box is only read here, so applying the answer is left to
 * the caller.
 */
#include "ui/knockout/BoxDialogs.h"

#include "domain/util/LegalResult.h"
#include "platform/Dialogs.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/widgets/ShownText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

namespace {

// A dialog of the information kind: its icon at the top left, a message
// beside it, and OK and Cancel along the bottom.
class InfoDialog : public QDialog {
public:
    // The size is fixed, so every position is worked out from AWidth and AHeight. With a width of
    // 330, OK covers 85 to 160 and Cancel starts at 170, ten pixels apart around the middle. All
    // widgets have the dialog as parent and are deleted with it.
    InfoDialog(const QString& ACaption, const QString& AMessage, int AWidth, int AHeight, QWidget* AParent)
        : QDialog(AParent)
    {
        setWindowTitle(ACaption);
        setFixedSize(AWidth, AHeight);
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
        icon->setGeometry(10, 14, 32, 32);
        auto* message = PlainLabel(AMessage, this);
        message->setObjectName(QStringLiteral("Message"));
        message->setGeometry(59, 14, AWidth - 59 - 50, 18);
        Ok = new QPushButton(QStringLiteral("OK"), this);
        Ok->setObjectName(QStringLiteral("OK"));
        Ok->setDefault(true);
        Ok->setGeometry(AWidth / 2 - 80, AHeight - 36, 75, 25);
        Cancel = new QPushButton(QStringLiteral("Cancel"), this);
        Cancel->setObjectName(QStringLiteral("Cancel"));
        Cancel->setGeometry(AWidth / 2 + 5, AHeight - 36, 75, 25);
        // AskBoxResult takes this very connection away again, so signal and slot here must stay
        // the same as in its disconnect.
        connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Open to the Ask functions, which place OK last in the tab order, rewire it or move both
    // buttons.
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

constexpr int StandardWidth = 250;

}  // namespace

int KnockoutAutoWins(bool AAutoset, int ABestOf)
{
    // A best of 0 gives 0 just like the option switched off, so callers need only the one test for
    // a limit above 0.
    return AAutoset && ABestOf > 0 ? WinsNeeded(ABestOf) : 0;
}

std::optional<TEditedResult> AskBoxResult(const TCustomDrawLabel& ABox, bool ALimit, TBoxPosition APos,
                                          QWidget* AParent)
{
    // Sets go before legs: a box with best of 3 sets and best of 5 legs is asked for sets, and the
    // numbers in Legs1 and Legs2 are then sets.
    const bool sets = ABox.BestOfSets() > 0;
    const int bestOf = sets ? ABox.BestOfSets() : ABox.BestOfLegs();
    const int limit = KnockoutAutoWins(ALimit, bestOf);
    const int width = StandardWidth + 80;
    InfoDialog dialog(QStringLiteral("Edit result..."), ABox.Player1(), width, 110, AParent);
    dialog.setObjectName(QStringLiteral("EditResult"));
    auto* format = new QLabel(QStringLiteral("Best of ") + QString::number(bestOf)
                                  + (sets ? QStringLiteral(" sets") : QStringLiteral(" legs")),
                              &dialog);
    format->setObjectName(QStringLiteral("BestOf"));
    format->setGeometry(59, 0, width - 100, 14);
    auto* lower = PlainLabel(ABox.Player2(), &dialog);
    lower->setObjectName(QStringLiteral("Lower"));
    lower->setGeometry(59, 37, width - 109, 18);
    TNumberEdit* fields[2];
    const int values[2] = {ABox.Legs1(), ABox.Legs2()};
    for (int i = 0; i < 2; ++i) {
        fields[i] = new TNumberEdit(&dialog);
        fields[i]->setObjectName(i == 0 ? QStringLiteral("L1") : QStringLiteral("L2"));
        fields[i]->setAlignment(Qt::AlignRight);
        // With the width of 330 the fields stand at x 294 and at y 14 and 36, level with the two
        // names.
        fields[i]->setGeometry(width - 10 - 26, 14 + i * 22, 26, 20);
        fields[i]->SetiValue(values[i]);
        // 0 means no automatic result, not a highest value of 0, so the field then keeps its own
        // maximum.
        if (limit > 0)
            fields[i]->SetMaxValue(limit);
    }
    QWidget::setTabOrder(fields[0], fields[1]);
    QWidget::setTabOrder(fields[1], dialog.Ok);
    // OK and Enter take a legal result only; with the limit the loser's legs
    // fill in the winner's.
    QObject::disconnect(dialog.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Needs the disconnect above: with the direct accept still in place, a click on OK would close
    // the dialog whatever the fields hold. bestOf counts sets or legs, as chosen at the top.
    new TResultFields(dialog, *fields[0], *fields[1], *dialog.Ok, TResultFormat{bestOf}, limit);
    // Every position other than bpUpper leads to the lower field. Its text is selected so that the
    // first digit typed replaces the old number.
    TNumberEdit* focused = fields[APos == TBoxPosition::bpUpper ? 0 : 1];
    focused->setFocus();
    focused->selectAll();
    if (qov::Dialogs().runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return TEditedResult{fields[0]->iValue(), fields[1]->iValue()};
}

std::optional<TEditedBoardTime> AskBoxBoardTime(const TCustomDrawLabel& ABox, QWidget* AParent)
{
    const int width = StandardWidth + 20;
    InfoDialog dialog(QStringLiteral("Board and board time"), QStringLiteral("Time"), width, 100, AParent);
    dialog.setObjectName(QStringLiteral("EditBoard"));
    auto* time = new QLineEdit(ABox.Time(), &dialog);
    time->setObjectName(QStringLiteral("Time"));
    // Qt also cuts text that is already in the field to this length, so the limit applies to the
    // box's own time as well as to typing.
    time->setMaxLength(10);
    time->setGeometry(width - 20 - 50, 10, 50, 20);
    auto* board = new QLineEdit(ABox.Board(), &dialog);
    board->setObjectName(QStringLiteral("Board"));
    board->setMaxLength(10);
    board->setGeometry(width - 20 - 50, 32, 50, 20);
    auto* boardLabel = new QLabel(QStringLiteral("Board"), &dialog);
    boardLabel->setGeometry(58, 34, 40, 18);
    QWidget::setTabOrder(time, board);
    QWidget::setTabOrder(board, dialog.Ok);
    time->setFocus();
    time->selectAll();
    if (qov::Dialogs().runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The struct has Board first although the time is the upper field. Both are QString, so
    // swapped values would still compile.
    return TEditedBoardTime{board->text(), time->text()};
}

TDrawOperation AskBoxOperation(int AMatchtype, const QString& AMatch, const QString& ACaption, QWidget* AParent)
{
    // Only the caption depends on the match type. Both captions return doAssignmentCard, so the
    // caller has to look at the match type again to tell a match sheet from a card.
    const QString sixth = AMatchtype == 4 ? QStringLiteral("Print match sheet")
                                          : QStringLiteral("Create assigment card for this match");
    const QStringList captions{QStringLiteral("Remove player from draw"), QStringLiteral("Move player to next match"),
                               QStringLiteral("Start the match"),         QStringLiteral("View scoresheets from match"),
                               QStringLiteral("Show game format"),        sixth};
    // The group is as wide as its longest caption with its radio button.
    int longest = 0;
    const QFontMetrics metrics(QApplication::font());
    for (const QString& caption : captions)
        longest = std::max(longest, metrics.horizontalAdvance(caption));
    // A longest caption of 200 pixels leaves the group at 290 and the dialog at 350; one of 260
    // gives 320 and 380.
    const int groupWidth = std::max(290, longest + 60);
    const int width = groupWidth + 60;
    constexpr int height = 260;
    InfoDialog dialog(QStringLiteral("What to do..."), QString(), width, height, AParent);
    dialog.setObjectName(QStringLiteral("BoxOperation"));
    auto* group = new QGroupBox(MenuItemText(ACaption), &dialog);
    group->setObjectName(QStringLiteral("Operations"));
    group->setGeometry(width - groupWidth - 10, 0, groupWidth, 170);
    auto* items = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(&dialog);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions[i], group);
        items->addWidget(item);
        // The id is the index in captions and later the index in chosen, so the two lists must
        // keep the same order.
        buttons->addButton(item, i);
    }
    // Preselects "View scoresheets from match".
    buttons->button(3)->setChecked(true);
    auto* match = PlainLabel(AMatch, &dialog);
    match->setObjectName(QStringLiteral("Match"));
    match->setAlignment(Qt::AlignCenter);
    match->setGeometry(0, height - 20, width, 18);
    // InfoDialog put the buttons at height - 36, which is 224 to 249 here and would run into the
    // match line at 240. Moved to 210, they end at 235.
    dialog.Ok->move(dialog.Ok->x(), height - 50);
    dialog.Cancel->move(dialog.Cancel->x(), height - 50);
    if (qov::Dialogs().runDialog(dialog) != QDialog::Accepted)
        return TDrawOperation::doCancel;
    // A table and not a cast, because the enum values do not follow the items: item 4 is
    // doShowFormat with the value 6, while the value 4 is doClearMatchId, which has no item.
    static constexpr TDrawOperation chosen[] = {TDrawOperation::doDeletePlayer, TDrawOperation::doMoveTonextMatch,
                                                TDrawOperation::doStartMatch,   TDrawOperation::doViewMatch,
                                                TDrawOperation::doShowFormat,   TDrawOperation::doAssignmentCard};
    const int item = buttons->checkedId();
    // checkedId is -1 when no button is checked; the range test keeps that from indexing the
    // table.
    return item >= 0 && item < 6 ? chosen[item] : TDrawOperation::doCancel;
}

}  // namespace qov
