/*
 * Finds numbered widgets by name among an owner's descendants and clears, enables, moves,
 * captions, fills or searches them. Each call looks its controls up afresh through Control, so
 * nothing is cached and controls may come and go between calls. The Tag links the functions:
 * FillPlayersInBoxes stores record ids in it, ClearControl resets it to 0, and IsEmpty, IsThere,
 * GetAvailable and EditTagHasValue read it to judge a box. Helpers for combo boxes and for lists
 * of controls stand beside these.
 */
#include "ui/widgets/ControlGroups.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "ui/shell/MainRoutines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qov {

namespace {

// The value is above the largest positive int, so the cast makes it negative (-16777211), and
// WinColor receives it that way.
constexpr int clWindow = int(0xFF000005u);
constexpr int DisabledEditColor = 0x00C5BBB4;
// Team type of an entry of pairs.
constexpr int PairsTeamType = 9;

// "txtPlayer" with 3 looks for "txtPlayer3". findChild searches nested containers too, so a box
// inside a panel of the owner is found. A null owner gives null, as a missing number does.
QWidget* Control(QObject* AOwner, const QString& AName, int ANumber)
{
    return AOwner ? AOwner->findChild<QWidget*>(AName + QString::number(ANumber)) : nullptr;
}

// A widget that is neither a line edit nor a label reads as empty, so IsEmpty judges it by its Tag
// alone.
QString ControlText(const QWidget* AControl)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(AControl))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(AControl))
        return label->text();
    return {};
}

// The Tag is reset together with the text, since IsEmpty counts a box with a leftover id as filled
// even when it shows nothing. Other kinds of widget lose just their Tag.
void ClearControl(QWidget* AControl)
{
    if (auto* edit = qobject_cast<QLineEdit*>(AControl))
        edit->clear();
    else if (auto* label = qobject_cast<QLabel*>(AControl))
        label->clear();
    SetWindowTag(AControl, 0);
}

void SetBaseColour(QWidget* AControl, int AColor)
{
    // palette() is read-only, so a copy is changed and set back, which keeps the widget's other
    // colours. setColor without a colour group covers the disabled state too, so the background
    // does not follow setEnabled by itself.
    QPalette palette = AControl->palette();
    palette.setColor(QPalette::Base, WinColor(AColor));
    AControl->setPalette(palette);
}

// Calls AStep for each existing control of the range.
template <typename TStep>
void ForEachControl(const QString& AName, QObject* AOwner, int AFrom, int ATo, TStep AStep)
{
    for (int n = AFrom; n <= ATo; ++n)
        if (QWidget* control = Control(AOwner, AName, n))
            AStep(n, control);
}

template <typename TControl>
void ApplyOperation(const QList<TControl*>& AControls, int AOperation)
{
    for (TControl* control : AControls) {
        if (!control)
            continue;
        // TOperation is an enum class over int, so a number without an enumerator can be cast too;
        // it ends in the default branch, which leaves at the first control because the operation
        // is the same for the whole list.
        switch (static_cast<TQovControls::TOperation>(AOperation)) {
        case TQovControls::TOperation::Hide:
            control->setVisible(false);
            break;
        case TQovControls::TOperation::Show:
            control->setVisible(true);
            break;
        case TQovControls::TOperation::Enable:
            control->setEnabled(true);
            break;
        case TQovControls::TOperation::Disable:
            control->setEnabled(false);
            break;
        default:
            return;
        }
    }
}

}  // namespace

void TQovUtil::ClearEditRange(const QString& AEditname, QObject* AOwner, int AFrom, int ATo)
{
    ForEachControl(AEditname, AOwner, AFrom, ATo, [](int, QWidget* control) { ClearControl(control); });
}

void TQovUtil::EnableEditRange(const QString& AEditname, QObject* AOwner, int AFrom, int ATo, bool AEnable,
                               bool AClear, bool AVisible)
{
    // State and background are set together because the base colour stays as last set, whatever
    // the enabled state. Clearing works on disabled and hidden boxes as well.
    ForEachControl(AEditname, AOwner, AFrom, ATo, [&](int, QWidget* control) {
        control->setEnabled(AEnable);
        SetBaseColour(control, AEnable ? clWindow : DisabledEditColor);
        control->setVisible(AVisible);
        if (AClear)
            ClearControl(control);
    });
}

void TQovUtil::EnableLabelRange(const QString& ALabelname, QObject* AOwner, int AFrom, int ATo, bool AEnable,
                                bool AVisible)
{
    ForEachControl(ALabelname, AOwner, AFrom, ATo, [&](int, QWidget* control) {
        control->setEnabled(AEnable);
        control->setVisible(AVisible);
    });
}

// Changes the enabled state alone: a background given by EnableEditRange stays, so boxes coloured
// there should be switched there.
void TQovUtil::Enable(const QList<QLineEdit*>& AEdits, bool AEnable)
{
    for (QLineEdit* edit : AEdits)
        if (edit)
            edit->setEnabled(AEnable);
}

// Text without an id and an id without text both count as filled. A range in which no control
// exists is empty.
bool TQovUtil::IsEmpty(const QString& AEditname, QObject* AOwner, int AFrom, int ATo)
{
    for (int n = AFrom; n <= ATo; ++n) {
        const QWidget* control = Control(AOwner, AEditname, n);
        if (control && (WindowTag(control) > 0 || !ControlText(control).isEmpty()))
            return false;
    }
    return true;
}

// ASkipname is a full control name with its number, such as "txtPlayer2", so the box being edited
// does not find itself. An AId of 0 matches the first cleared box, so pass a real id to look for
// an entry.
int TQovUtil::IsThere(const QString& AEditname, const QString& ASkipname, QObject* AOwner, int AFrom, int ATo,
                      int AId)
{
    for (int n = AFrom; n <= ATo; ++n) {
        const QWidget* control = Control(AOwner, AEditname, n);
        if (control && control->objectName() != ASkipname && WindowTag(control) == AId)
            return n;
    }
    return -1;
}

QLineEdit* TQovUtil::GetAvailable(const QString& AEditname, QObject* AOwner, int ATo)
{
    for (int n = 1; n <= ATo; ++n) {
        QWidget* control = Control(AOwner, AEditname, n);
        if (!control)
            return nullptr;
        auto* edit = qobject_cast<QLineEdit*>(control);
        // Both an id and a text are needed for a box to count as taken: text typed without an id,
        // or an id without text, leaves it available. With box 1 taken, box 2 disabled and box 3
        // blank, box 3 is returned.
        if (edit && (WindowTag(edit) == 0 || edit->text().isEmpty()) && edit->isEnabled())
            return edit;
    }
    return nullptr;
}

bool TQovUtil::EditTagHasValue(const QString& AEditname, QObject* AOwner, int ATo)
{
    // Starting from false makes a group without boxes answer false. Tags 12, 0, 7 stop the loop at
    // the second box, so the 7 cannot turn the answer back to true.
    bool result = false;
    for (int n = 1; n <= ATo; ++n) {
        const QWidget* control = Control(AOwner, AEditname, n);
        if (!control)
            continue;
        result = WindowTag(control) > 0;
        if (!result)
            break;
    }
    return result;
}

void TQovUtil::FillPlayersInBoxes(const TQovTeamData& ATeam, const QString& AEditname, QObject* AOwner)
{
    // The team type decides what the Tags mean afterwards: ids of pairs or ids of players. Code
    // reading them back must know which.
    const bool pairs = ATeam.Teamtype() == PairsTeamType;
    // Boxes count from 1 and members from 0. A box whose member is null, or whose number lies
    // above Players(), keeps its former text and Tag, so clear the row first when it is reused.
    for (int k = 1; k <= ATeam.Players(); ++k) {
        auto* edit = qobject_cast<QLineEdit*>(Control(AOwner, AEditname, k));
        if (!edit)
            continue;
        if (pairs) {
            if (const TQovPairs* pair = ATeam.Pair(k - 1)) {
                SetWindowTag(edit, pair->Id());
                edit->setText(pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname));
            }
        } else if (const TQovPlayer* player = ATeam.Player(k - 1)) {
            SetWindowTag(edit, player->PlayerId());
            edit->setText(player->PName());
        }
    }
}

QString TQovUtil::DoEnableEdits(int APlayers, int AMax, QObject* AOwner)
{
    const QString boxes = u"txtPlayer"_s;
    // With 4 players of at most 6, boxes 5 and 6 are disabled and boxes 3 and 4 enabled, all four
    // cleared. With 2 players the second range, 3..2, is empty and boxes 1 and 2 keep their
    // contents.
    if (APlayers < AMax)
        EnableEditRange(boxes, AOwner, APlayers + 1, AMax, false, true, true);
    EnableEditRange(boxes, AOwner, 3, APlayers, true, true, true);
    return Format(u"%d players team"_s, {APlayers});
}

void TQovUtil::ClearTagRange(QObject* AOwner, int AFrom, int ATo)
{
    if (!AOwner)
        return;
    const QList<QWidget*> controls = AOwner->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const int tag = WindowTag(control);
        // A range of -5..300 is narrowed to 0..255. Tags serve here as group numbers rather than
        // record ids, and they are left in place so that the same range can be cleared again.
        if (tag < std::max(AFrom, 0) || tag > std::min(ATo, 255))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // The line edit inside a date box belongs to the date box.
            if (qobject_cast<QDateEdit*>(edit->parentWidget()))
                continue;
            edit->setText(tag == 101 ? u"0"_s : QString());
        } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
            date->setDate(date->minimumDate());
        }
    }
}

// The shift is relative to the present position, so repeated calls add up; a call with the
// opposite sign undoes one.
void TQovUtil::MoveControls(const QString& AName, QObject* AOwner, int AFrom, int ATo, int AMoveby)
{
    ForEachControl(AName, AOwner, AFrom, ATo,
                   [AMoveby](int, QWidget* control) { control->move(control->x(), control->y() + AMoveby); });
}

void TQovUtil::SetCaptions(const QString& AName, const QString& APrefix, QObject* AOwner, int AFrom, int ATo)
{
    ForEachControl(AName, AOwner, AFrom, ATo, [&APrefix](int n, QWidget* control) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(APrefix + QString::number(n));
    });
}

void TQovUtil::CloneControlProps(QWidget* ASource, QWidget* ADest, bool ADestvisible)
{
    if (!ASource || !ADest)
        return;
    ASource->setVisible(!ADestvisible);
    // The parent comes first because geometry is relative to it, and setVisible comes last because
    // setParent hides the widget it moves.
    if (ADest->parentWidget() != ASource->parentWidget())
        ADest->setParent(ASource->parentWidget());
    ADest->setGeometry(ASource->geometry());
    ADest->setVisible(ADestvisible);
}

int TQovUtil::IntValue(const QComboBox* ACombo)
{
    if (!ACombo || ACombo->currentIndex() < 0)
        return 0;
    // Item data that is missing or not a number also gives 0, so 0 cannot be told apart from no
    // selection.
    return ACombo->currentData().toInt();
}

int TQovUtil::TextMaxWidth(const QComboBox* AList, int ADefWidth, int APicWidth)
{
    int width = ADefWidth;
    if (!AList)
        return width;
    const QFontMetrics metrics(AList->font());
    // With ADefWidth 100 and APicWidth 16, a text 120 pixels wide gives 120 + 16 + 8 = 144, while
    // one of 60 leaves the width at 100.
    for (int k = 0; k < AList->count(); ++k)
        width = std::max(width, metrics.horizontalAdvance(AList->itemText(k)) + APicWidth + 8);
    return width;
}

bool TQovUtil::DeleteTeam(QComboBox* ATeamCombo, DbConnection& AConn)
{
    // Index -1 (no selection) and index 0 (the prompt) are both turned away before the database is
    // touched.
    if (!ATeamCombo || ATeamCombo->currentIndex() <= 0) {
        ShowError(u"No team selected !"_s);
        return false;
    }
    TTeam team;
    team.SetConnection(AConn);
    if (const Result<void> deleted = team.DeleteTeam(IntValue(ATeamCombo)); !deleted) {
        ShowRecordError(deleted.error(), nullptr);
        return false;
    }
    ShowInfoMsg(u"Team name deleted from database."_s);
    // The deleted team's item stays in the combo box; refreshing the list is left to the caller.
    // After a refused deletion the Tag keeps its value.
    SetWindowTag(ATeamCombo, 0);
    return true;
}

void ClearComboObjects(QComboBox* ACombo)
{
    if (ACombo)
        ACombo->clear();
}

void TQovControls::SetOperation(const QList<QLabel*>& ALabels, int AOperation)
{
    ApplyOperation(ALabels, AOperation);
}

void TQovControls::SetOperation(const QList<QLineEdit*>& AEdits, int AOperation)
{
    ApplyOperation(AEdits, AOperation);
}

}  // namespace qov
