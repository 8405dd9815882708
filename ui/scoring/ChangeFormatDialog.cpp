/*
 * Asks for a new format of a running match and applies it. ChangeFormatOfRunningMatch first checks
 * that a change is allowed, fills the dialog from the left sheet, and turns the controls into a
 * format with ChosenFormat. The old and new formats then go to ChangeRunningMatchFormat, and the
 * sheets are changed only after that succeeds. Inside the dialog, a click first settles which
 * controls are enabled and then rebuilds the text in labFormat. A limit of 0 stands for unlimited.
 */
#include "ui/scoring/ChangeFormatDialog.h"

#include "domain/scoring/FormatDialogRules.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/play/FormatChange.h"
#include "platform/Dialogs.h"
#include "ui/widgets/ValueSpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace qov {

TfrmChangeF::TfrmChangeF(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Change format"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(QStringLiteral("Best of..."), this);
    radLeg = new QRadioButton(QStringLiteral("Legs"), group);
    radLeg->setChecked(true);
    chkUnlimLeg = new QCheckBox(QStringLiteral("Unlimited"), group);
    chkUnlimLeg->setChecked(true);
    spLegs = NewSpin(group);

    radSet = new QRadioButton(QStringLiteral("Sets"), group);
    chkUnlimSet = new QCheckBox(QStringLiteral("Unlimited"), group);
    chkUnlimSet->setChecked(true);
    chkUnlimSet->setEnabled(false);
    spSet = NewSpin(group);
    auto* legsCaption = new QLabel(QStringLiteral("Legs"), group);
    spLegSet = NewSpin(group);

    labFormat = new QLabel(group);
    labFormat->setAlignment(Qt::AlignCenter);

    cmdOk = new QPushButton(QStringLiteral("Ok"), group);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), group);

    // The designed places (client 342 x 96), moved right where a caption
    // needs more room in the font at hand, so that no caption is cut.
    const int radioWidth = std::max({50, radLeg->sizeHint().width(), radSet->sizeHint().width()});
    const int checkWidth = std::max({72, chkUnlimLeg->sizeHint().width(), chkUnlimSet->sizeHint().width()});
    const int captionWidth = std::max(30, legsCaption->sizeHint().width());
    const int buttonWidth = std::max({70, cmdOk->sizeHint().width(), cmdCancel->sizeHint().width()});
    // With the smallest widths (50, 72, 30, 70) the lefts come to 60, 134, 180, 210 and 256. The
    // group then needs 256 + 70 + 8 = 334, its least width, and the window is 342 wide. A wider
    // caption pushes everything to its right along.
    const int checkLeft = 8 + radioWidth + 2;
    const int spinLeft = checkLeft + checkWidth + 2;
    const int captionLeft = spinLeft + 46;
    const int legSetLeft = captionLeft + captionWidth;
    const int buttonLeft = legSetLeft + 46;
    radLeg->setGeometry(8, 18, radioWidth, 17);
    chkUnlimLeg->setGeometry(checkLeft, 18, checkWidth, 17);
    spLegs->setGeometry(spinLeft, 16, 40, 21);
    radSet->setGeometry(8, 42, radioWidth, 17);
    chkUnlimSet->setGeometry(checkLeft, 42, checkWidth, 17);
    spSet->setGeometry(spinLeft, 40, 40, 21);
    legsCaption->setGeometry(captionLeft, 42, captionWidth, 17);
    spLegSet->setGeometry(legSetLeft, 40, 40, 21);
    labFormat->setGeometry(8, 66, buttonLeft - 14, 17);
    cmdOk->setGeometry(buttonLeft, 14, buttonWidth, 25);
    cmdCancel->setGeometry(buttonLeft, 44, buttonWidth, 25);
    const int groupWidth = std::max(334, buttonLeft + buttonWidth + 8);
    group->setGeometry(4, 2, groupWidth, 90);
    setFixedSize(groupWidth + 8, 96);
    // The caller tests for 1 alone. Cancel gives 2 and closing the window gives QDialog's own 0,
    // so both leave the format as it was.
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(2); });

    // clicked is not emitted by setChecked, so ShowFormat can select a radio button without this
    // handler ticking "Unlimited" again. For the same reason ShowFormat has to call EnableLeg,
    // EnableSet and SetTheText itself.
    connect(radLeg, &QRadioButton::clicked, this, [this] {
        chkUnlimLeg->setChecked(true);
        EnableSet(false);
        EnableLeg(true);
        SetTheText();
    });
    connect(radSet, &QRadioButton::clicked, this, [this] {
        chkUnlimSet->setChecked(true);
        EnableSet(true);
        EnableLeg(false);
        SetTheText();
    });
    connect(chkUnlimLeg, &QCheckBox::clicked, this, [this] {
        FollowUnlimited(spLegs, chkUnlimLeg);
        SetTheText();
    });
    connect(chkUnlimSet, &QCheckBox::clicked, this, [this] {
        FollowUnlimited(spSet, chkUnlimSet);
        SetTheText();
    });
    SetTheText();
}

TValueSpinEdit* TfrmChangeF::NewSpin(QWidget* AParent)
{
    auto* spin = new TValueSpinEdit(AParent);
    // Counting in twos from 5 between 3 and 99 meets odd numbers only, so a best of cannot end
    // level: best of 5 is won with 3.
    spin->MinValue = 3;
    spin->MaxValue = 99;
    spin->Increment = 2;
    spin->EditorEnabled = false;
    spin->setMaxLength(2);
    spin->SetAsInteger(5);
    spin->setEnabled(false);
    spin->OnTopClick = [this](TValueSpinEdit&) { SetTheText(); };
    spin->OnBottomClick = [this](TValueSpinEdit&) { SetTheText(); };
    return spin;
}

void TfrmChangeF::FollowUnlimited(TValueSpinEdit* ASpin, const QCheckBox* ABox)
{
    ASpin->setEnabled(!ABox->isChecked());
}

void TfrmChangeF::EnableLeg(bool AEnable)
{
    chkUnlimLeg->setEnabled(AEnable);
    FollowUnlimited(spLegs, chkUnlimLeg);
}

void TfrmChangeF::EnableSet(bool AEnable)
{
    chkUnlimSet->setEnabled(AEnable);
    spLegSet->setEnabled(AEnable);
    FollowUnlimited(spSet, chkUnlimSet);
}

void TfrmChangeF::SetTheText()
{
    labFormat->setText(ChangeFormatText(radLeg->isChecked(), chkUnlimLeg->isChecked(), spLegs->AsInteger(),
                                        chkUnlimSet->isChecked(), spSet->AsInteger(), spLegSet->AsInteger()));
}

namespace {

// The dialog filled with the sheet's format, as the score window shows it.
void ShowFormat(TfrmChangeF& ADialog, const ScoreSheet& ASheet, const QString& AFormatText)
{
    ADialog.labFormat->setText(AFormatText);
    if (ASheet.IsSetActive()) {
        ADialog.radSet->setChecked(true);
        ADialog.chkUnlimSet->setChecked(ASheet.BestOfSets() == 0);
        ADialog.spLegSet->SetAsInteger(ASheet.BestOfLegs());
        // A limit of 0 is shown by the ticked box alone. The spin then keeps the 5 from NewSpin,
        // which is what the operator starts from after unticking the box.
        if (ASheet.BestOfSets() > 0)
            ADialog.spSet->SetAsInteger(ASheet.BestOfSets());
        // Must follow the setting of chkUnlimSet, because EnableSet reads its tick to decide
        // whether spSet is enabled.
        ADialog.EnableSet(true);
        ADialog.EnableLeg(false);
    } else {
        ADialog.radLeg->setChecked(true);
        ADialog.chkUnlimLeg->setChecked(ASheet.BestOfLegs() == 0);
        if (ASheet.BestOfLegs() > 0)
            ADialog.spLegs->SetAsInteger(ASheet.BestOfLegs());
        // The set controls need no call in this branch, since the constructor leaves them
        // disabled.
        ADialog.EnableLeg(true);
    }
    ADialog.SetTheText();
}

// The fields are the sets flag, the best of legs and the best of sets. Unlimited legs give {false,
// 0, 0}; 3 legs a set and best of 7 sets give {true, 3, 7}. The legs of a set have no unlimited
// choice.
TMatchFormat ChosenFormat(const TfrmChangeF& ADialog)
{
    if (ADialog.radLeg->isChecked())
        return {false, ADialog.chkUnlimLeg->isChecked() ? 0 : ADialog.spLegs->AsInteger(), 0};
    return {true, ADialog.spLegSet->AsInteger(), ADialog.chkUnlimSet->isChecked() ? 0 : ADialog.spSet->AsInteger()};
}

}  // namespace

std::optional<QString> ChangeFormatOfRunningMatch(ScoreSheet& ALeft, ScoreSheet& ARight, const QString& AFormatText,
                                DbConnection& AConnection)
{
    // An empty error text is a refusal without a message; the caller then just gets no result.
    if (Result<void> allowed = CanChangeFormat(int(ALeft.GameType())); !allowed) {
        if (!allowed.error().isEmpty())
            ShowError(allowed.error());
        return std::nullopt;
    }
    TfrmChangeF dialog;
    // The left sheet speaks for the match here; the right one is only written to, further down.
    ShowFormat(dialog, ALeft, AFormatText);
    if (Dialogs().runDialog(dialog) != 1)
        return std::nullopt;
    TFormatChange change;
    change.MatchId = ALeft.MatchID();
    change.Gametype = int(ALeft.GameType());
    change.Matchtype = int(ALeft.MatchType());
    change.Current = {ALeft.IsSetActive(), ALeft.BestOfLegs(), ALeft.BestOfSets()};
    change.New = ChosenFormat(dialog);
    // The stored match is changed before the sheets. On a failure the function leaves while both
    // sheets still hold the old format, legs and sets.
    const Result<TFormatChanged> changed = ChangeRunningMatchFormat(change, AConnection);
    if (!changed) {
        if (!changed.error().isEmpty())
            ShowError(changed.error());
        return std::nullopt;
    }
    const TLegSetCounters& counters = changed.value().Counters;
    for (ScoreSheet* sheet : {&ALeft, &ARight}) {
        const bool left = sheet == &ALeft;
        // Taken from the result and not from change.Gametype, so that a game type altered along
        // with the format reaches both sheets.
        sheet->SetGameType(TGameType(changed.value().Gametype));
        sheet->SetSetActive(change.New.Sets);
        sheet->SetBestOfLegs(change.New.BestOfLegs);
        sheet->SetBestOfSets(change.New.BestOfSets);
        sheet->SetLegsWon(left ? counters.LegsLeft : counters.LegsRight);
        sheet->SetSetsWon(left ? counters.SetsLeft : counters.SetsRight);
    }
    return dialog.labFormat->text();
}

}  // namespace qov
