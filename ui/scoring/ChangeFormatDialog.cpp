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

namespace qov {

TfrmChangeF::TfrmChangeF(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Change format"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(342, 96);

    auto* group = new QGroupBox(QStringLiteral("Best of..."), this);
    group->setGeometry(4, 2, 334, 90);
    radLeg = new QRadioButton(QStringLiteral("Legs"), group);
    radLeg->setGeometry(8, 18, 50, 17);
    radLeg->setChecked(true);
    chkUnlimLeg = new QCheckBox(QStringLiteral("Unlimited"), group);
    chkUnlimLeg->setGeometry(60, 18, 72, 17);
    chkUnlimLeg->setChecked(true);
    spLegs = NewSpin(group);
    spLegs->setGeometry(134, 16, 40, 21);

    radSet = new QRadioButton(QStringLiteral("Sets"), group);
    radSet->setGeometry(8, 42, 50, 17);
    chkUnlimSet = new QCheckBox(QStringLiteral("Unlimited"), group);
    chkUnlimSet->setGeometry(60, 42, 72, 17);
    chkUnlimSet->setChecked(true);
    chkUnlimSet->setEnabled(false);
    spSet = NewSpin(group);
    spSet->setGeometry(134, 40, 40, 21);
    auto* legsCaption = new QLabel(QStringLiteral("Legs"), group);
    legsCaption->setGeometry(180, 42, 30, 17);
    spLegSet = NewSpin(group);
    spLegSet->setGeometry(210, 40, 40, 21);

    labFormat = new QLabel(group);
    labFormat->setAlignment(Qt::AlignCenter);
    labFormat->setGeometry(8, 66, 180, 17);

    cmdOk = new QPushButton(QStringLiteral("Ok"), group);
    cmdOk->setGeometry(256, 14, 70, 25);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), group);
    cmdCancel->setGeometry(256, 44, 70, 25);
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(2); });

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
        if (ASheet.BestOfSets() > 0)
            ADialog.spSet->SetAsInteger(ASheet.BestOfSets());
        ADialog.EnableSet(true);
        ADialog.EnableLeg(false);
    } else {
        ADialog.radLeg->setChecked(true);
        ADialog.chkUnlimLeg->setChecked(ASheet.BestOfLegs() == 0);
        if (ASheet.BestOfLegs() > 0)
            ADialog.spLegs->SetAsInteger(ASheet.BestOfLegs());
        ADialog.EnableLeg(true);
    }
    ADialog.SetTheText();
}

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
    if (Result<void> allowed = CanChangeFormat(int(ALeft.GameType())); !allowed) {
        if (!allowed.error().isEmpty())
            ShowError(allowed.error());
        return std::nullopt;
    }
    TfrmChangeF dialog;
    ShowFormat(dialog, ALeft, AFormatText);
    if (Dialogs().runDialog(dialog) != 1)
        return std::nullopt;
    TFormatChange change;
    change.MatchId = ALeft.MatchID();
    change.Gametype = int(ALeft.GameType());
    change.Matchtype = int(ALeft.MatchType());
    change.Current = {ALeft.IsSetActive(), ALeft.BestOfLegs(), ALeft.BestOfSets()};
    change.New = ChosenFormat(dialog);
    const Result<TFormatChanged> changed = ChangeRunningMatchFormat(change, AConnection);
    if (!changed) {
        if (!changed.error().isEmpty())
            ShowError(changed.error());
        return std::nullopt;
    }
    const TLegSetCounters& counters = changed.value().Counters;
    for (ScoreSheet* sheet : {&ALeft, &ARight}) {
        const bool left = sheet == &ALeft;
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
