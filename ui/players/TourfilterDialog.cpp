/*
 * Keeps a small modal window in which the stored player filters are picked, added, renamed and
 * deleted. The entry chosen in the box and the FNew flag together decide what a save does: FNew
 * adds the typed name, otherwise the chosen filter is renamed. Changes of selection and text run
 * through UpdateActions, which enables Save and delete from that state. A successful save or
 * delete goes through FiltersChanged, which reads the list again, leaves add mode and tells the
 * main window; a failed one shows its error and returns.
 */
#include "ui/players/TourfilterDialog.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovList.h"
#include "storage/records/Tourfilters.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/OwnerDrawList.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

namespace {

// The name box while a new filter's name is typed.
constexpr int NewNameColour = 0xFFF4EA;
// Text of the entry meant for index 0 of the box; ChosenFilter goes by that index, not by the
// text.
const QString NoFilter = QStringLiteral("<select filter>");

}  // namespace

TfrmTourfilter::TfrmTourfilter(DbConnection& AConnection, QWidget* AOwner) : QDialog(AOwner), FConnection(AConnection)
{
    setObjectName(QStringLiteral("frmTourfilter"));
    setWindowTitle(QStringLiteral("Tourfilter"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    actClose = bar->addAction(QStringLiteral("Close"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actAdd = bar->addAction(QStringLiteral("+"));
    actAdd->setObjectName(QStringLiteral("actAdd"));
    actAdd->setToolTip(QStringLiteral("Add new filter"));
    actSave = bar->addAction(QStringLiteral("Save"));
    actSave->setObjectName(QStringLiteral("actSave"));
    actDel = bar->addAction(QStringLiteral("-"));
    actDel->setObjectName(QStringLiteral("actDel"));
    actDel->setToolTip(QStringLiteral("Delete selected filter"));
    layout->addWidget(bar);

    auto* form = new QFormLayout;
    cmbTfilter = new QComboBox(this);
    cmbTfilter->setObjectName(QStringLiteral("cmbTfilter"));
    TListItemDrawing drawing;
    drawing.HeadingLimit = 0;
    cmbTfilter->setItemDelegate(new TOwnerDrawItems(drawing, cmbTfilter));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(50);
    txtName->setPlaceholderText(QStringLiteral("Click the \"+\" to add a new filter"));
    // The hint shows whole, beside the box's frame and margins.
    txtName->setMinimumWidth(txtName->fontMetrics().horizontalAdvance(txtName->placeholderText()) + 12);
    txtName->installEventFilter(this);
    labFilters = new QLabel(this);
    labFilters->setObjectName(QStringLiteral("labFilters"));
    form->addRow(QStringLiteral("Tourfilters"), cmbTfilter);
    form->addRow(QStringLiteral("Filtername"), txtName);
    layout->addLayout(form);
    layout->addWidget(labFilters);

    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    connect(actAdd, &QAction::triggered, this, &TfrmTourfilter::actAddExecute);
    connect(actSave, &QAction::triggered, this, &TfrmTourfilter::actSaveExecute);
    connect(actDel, &QAction::triggered, this, &TfrmTourfilter::actDelExecute);
    // The signals are connected before FillFilters runs, so filling the box already calls
    // cmbTfilterChange; the widgets and actions it reaches have to exist by now.
    connect(cmbTfilter, &QComboBox::currentIndexChanged, this, &TfrmTourfilter::cmbTfilterChange);
    connect(txtName, &QLineEdit::textChanged, this, &TfrmTourfilter::UpdateActions);

    FillFilters();
    ShowCount();
}

void TfrmTourfilter::FillFilters()
{
    TQovStringList filters;
    const Result<void> filled = TQovList::FillTourfilter(FConnection, filters, TFilterlisttype::ftSingles, NoFilter);
    cmbTfilter->clear();
    for (const auto& filter : filters)
        cmbTfilter->addItem(filter.Text, filter.Id);
    // An empty result, as after a failed read, still gets an entry for index 0, which ChosenFilter
    // counts as no choice.
    if (cmbTfilter->count() == 0)
        cmbTfilter->addItem(NoFilter, 0);
    cmbTfilter->setCurrentIndex(0);
    if (!filled)
        ShowRecordError(filled.error(), this);
    UpdateActions();
}

void TfrmTourfilter::ShowCount()
{
    // A count that cannot be read shows as 0, without a message.
    const Result<int> count = CountTourfilters(FConnection);
    labFilters->setText(QString::number(count.valueOr(0)));
}

int TfrmTourfilter::ChosenFilter() const
{
    // Index 0 is the heading and -1 an empty box, so both give 0; the ids of real filters come
    // from the item data set by FillFilters.
    return cmbTfilter->currentIndex() > 0 ? cmbTfilter->currentData().toInt() : 0;
}

bool TfrmTourfilter::CanSave() const
{
    return !txtName->text().isEmpty() && (FNew || ChosenFilter() > 0);
}

void TfrmTourfilter::UpdateActions()
{
    actSave->setEnabled(CanSave());
    actDel->setEnabled(ChosenFilter() > 0);
}

void TfrmTourfilter::ColourName(bool ANew)
{
    QPalette palette = txtName->palette();
    palette.setColor(QPalette::Base, ANew ? WinColor(NewNameColour) : this->palette().color(QPalette::Base));
    txtName->setPalette(palette);
}

void TfrmTourfilter::cmbTfilterChange()
{
    // Index 0 leaves the name and FNew alone: actAddExecute sets that index after turning add mode
    // on, and a reset here would undo it.
    if (cmbTfilter->currentIndex() > 0) {
        FNew = false;
        txtName->setText(cmbTfilter->currentText());
        ColourName(false);
    }
    UpdateActions();
}

void TfrmTourfilter::actAddExecute()
{
    txtName->clear();
    // Set before the focus moves, because FocusIn in eventFilter colours the box by FNew.
    FNew = true;
    cmbTfilter->setCurrentIndex(0);
    txtName->setFocus();
    ColourName(true);
    UpdateActions();
}

void TfrmTourfilter::actSaveExecute()
{
    if (!CanSave())
        return;
    const QString name = txtName->text();
    const Result<void> saved = [&]() -> Result<void> {
        if (FNew) {
            const Result<int> added = AddTourfilter(FConnection, name);
            return added ? Result<void>{} : Result<void>{Failure{added.error()}};
        }
        return RenameTourfilter(FConnection, ChosenFilter(), name);
    }();
    if (!saved) {
        // FNew, the choice and the typed name stay, so the user can correct the name and save
        // again.
        ShowRecordError(saved.error(), this);
        return;
    }
    FiltersChanged();
}

void TfrmTourfilter::actDelExecute()
{
    const int filter = ChosenFilter();
    if (filter <= 0)
        return;
    ChoiceRequest question;
    question.caption = QStringLiteral("Tolvane");
    question.text = QStringLiteral("Delete filter from table?");
    question.buttons = {QStringLiteral("Delete"), QStringLiteral("Cancel")};
    // Cancel is both the default and the answer to a dismissed question, so just a deliberate
    // choice of index 0 goes on to delete.
    question.defaultIndex = 1;
    question.cancelIndex = 1;
    if (Dialogs().choose(question) != 0)
        return;
    if (const Result<void> deleted = DeleteTourfilter(FConnection, filter); !deleted) {
        ShowRecordError(deleted.error(), this);
        return;
    }
    FiltersChanged();
}

void TfrmTourfilter::FiltersChanged()
{
    FillFilters();
    // FillFilters put the box on index 0, which does not end add mode, so it is ended here;
    // otherwise the next name typed would be added as a new filter.
    FNew = false;
    txtName->clear();
    ColourName(false);
    ShowCount();
    UpdateActions();
    SendMessage(ProgramMainWindow(), msg::mainwindow::Command, 0, msg::mainwindow::mcPlayersChanged);
}

bool TfrmTourfilter::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == txtName) {
        // Losing the focus takes just the colour away; FNew stays, so coming back shows the add
        // colour again.
        if (AEvent->type() == QEvent::FocusIn)
            ColourName(FNew);
        else if (AEvent->type() == QEvent::FocusOut)
            ColourName(false);
        else if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            // Returning true swallows the key after a save; while CanSave is false, Enter goes on
            // to the normal handling.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && CanSave()) {
                actSaveExecute();
                return true;
            }
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

int ShowTourfilterDialog(DbConnection& AConnection, QWidget* AOwner)
{
    TfrmTourfilter dialog(AConnection, AOwner);
    return Dialogs().runDialog(dialog);
}

}  // namespace qov
