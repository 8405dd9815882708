#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qov {

class DbConnection;
class ScoreSheet;
class TValueSpinEdit;

// "Change format": legs (unlimited or best of) or sets (legs a set,
// unlimited or best of). The dialog only collects the choice.
class TfrmChangeF : public QDialog {
    Q_OBJECT

public:
    explicit TfrmChangeF(QWidget* AParent = nullptr);

    // chkUnlimLeg enabled by the argument, spLegs exactly when the box is
    // unchecked.
    void EnableLeg(bool AEnable);
    // chkUnlimSet and spLegSet enabled by the argument, spSet exactly when
    // chkUnlimSet is unchecked.
    void EnableSet(bool AEnable);
    // The format text of the controls into labFormat.
    void SetTheText();

    QRadioButton* radLeg = nullptr;
    QRadioButton* radSet = nullptr;
    QCheckBox* chkUnlimLeg = nullptr;
    TValueSpinEdit* spLegs = nullptr;
    TValueSpinEdit* spSet = nullptr;
    QCheckBox* chkUnlimSet = nullptr;
    TValueSpinEdit* spLegSet = nullptr;
    QLabel* labFormat = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    TValueSpinEdit* NewSpin(QWidget* AParent);
    // spLegs (spSet) enabled exactly when its "Unlimited" box is unchecked.
    void FollowUnlimited(TValueSpinEdit* ASpin, const QCheckBox* ABox);
};

// The score window's command: asks the new format of the running match on
// the two sheets in the format change dialog and, on Ok, rewrites the stored
// rows of the match and gives both sheets the format and the recounted legs
// and sets. Team, Six Nations and league matches keep their format (the team
// and Six Nations say why). Errors are shown. When the format changed, the
// result is the format text the dialog showed last.
std::optional<QString> ChangeFormatOfRunningMatch(ScoreSheet& ALeft, ScoreSheet& ARight, const QString& AFormatText,
                                DbConnection& AConnection);

}  // namespace qov
