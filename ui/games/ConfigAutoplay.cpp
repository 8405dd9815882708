/*
 * Builds the template editing window and passes its input to FEditor, which holds the templates,
 * the scores and the title. Buttons, list clicks and filtered keys end in a call on FEditor
 * followed by ShowState, which rebuilds the controls from it; the controls keep no state of their
 * own beyond the selected rows. Before another template is created or loaded, and on closing, the
 * user is asked whether to save pending changes.
 */
#include "ui/games/ConfigAutoplay.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "platform/Dialogs.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/ShownText.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The checkout spin: its arrows step through the legal checkouts only, and
// its text cannot be typed over.
class CheckoutSpin final : public QSpinBox {
public:
    // AOnStep gets the direction, 1 or -1, and the value the spin would reach; the spin does not
    // change itself.
    CheckoutSpin(QWidget* AParent, std::function<void(int AStep, int AValue)> AOnStep)
        : QSpinBox(AParent), FOnStep(std::move(AOnStep))
    {
        setRange(20, 170);
        setValue(60);
        lineEdit()->setReadOnly(true);
    }

    void stepBy(int ASteps) override
    {
        // A step of any size counts as one, so Page Up moves like the arrow. From 60 a step up
        // reports (1, 61), and the number shown changes only when ShowState writes
        // FEditor.Checkout() back.
        const int step = ASteps > 0 ? 1 : -1;
        FOnStep(step, value() + step);
    }

private:
    std::function<void(int, int)> FOnStep;
};

// The button at index i adds the score at index i, so the order here is the order on screen, two
// to a row; the length must match cmdAddScores.
constexpr int kFixedScores[10] = {26, 41, 60, 100, 121, 135, 140, 180, 81, 85};

}  // namespace

TfrmConfigAutoplay::TfrmConfigAutoplay(QWidget* AParent) : QWidget(AParent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"frmConfigAutoplay"_s);
    setWindowTitle(u"Create or edit practice templates"_s);
    setFixedSize(414, 385);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    cmdClose = tools->addAction(u"Close this screen"_s, this, [this] { close(); });
    cmdNew = tools->addAction(u"New template"_s, this, [this] { NewTemplate(); });
    cmdSave = tools->addAction(u"Save template"_s, this, [this] {
        // The box is read once more before saving, so the stored title is the one on screen.
        FEditor.SetTitle(txtSettingsName->text());
        // A failed save with an empty error text is passed over without a message.
        if (const Result<void> saved = FEditor.Save(); !saved && !saved.error().isEmpty())
            ShowError(saved.error());
        ShowState();
    });
    actSaveJPG = tools->addAction(u"Save this form to JPG"_s, this, [this] { SaveJpg(); });
    layout->addWidget(tools);

    auto* body = new QGridLayout;
    layout->addLayout(body, 1);
    txtSettingsName = new QLineEdit(this);
    txtSettingsName->setMaxLength(50);
    txtSettingsName->setToolTip(u"Set or edit template name"_s);
    txtSettingsName->installEventFilter(this);
    // textEdited fires for typing but not for setText, so ShowState can write the title without
    // calling back into the editor.
    connect(txtSettingsName, &QLineEdit::textEdited, this, [this](const QString& AText) { FEditor.SetTitle(AText); });
    body->addWidget(txtSettingsName, 0, 0, 1, 2);

    rxCheckout = new CheckoutSpin(this, [this](int AStep, int AValue) {
        FEditor.StepCheckout(AStep, AValue);
        ShowState();
    });
    rxCheckout->setToolTip(u"Maximum random checkout"_s);
    body->addWidget(rxCheckout, 1, 0);
    body->addWidget(new QLabel(u"Rating - Level"_s, this), 1, 1);
    txtRating = new QLabel(this);
    body->addWidget(txtRating, 2, 1);

    lstScore = new QListWidget(this);
    // The filter sees Insert and Delete before the list does; the other keys stay with the list.
    lstScore->installEventFilter(this);
    body->addWidget(lstScore, 2, 0, 7, 1);

    cmdAddsc = new QPushButton(u"Add custom"_s, this);
    connect(cmdAddsc, &QPushButton::clicked, this, [this] { AddCustomScore(); });
    body->addWidget(cmdAddsc, 3, 1);
    auto* fixed = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(u"Add %1"_s.arg(kFixedScores[i]), this);
        button->setObjectName(u"cmdAddSc%1"_s.arg(i + 1));
        // The index is captured by value, because the loop variable is gone when the button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, i] {
            FEditor.AddScore(kFixedScores[i]);
            ShowState();
        });
        cmdAddScores[size_t(i)] = button;
        fixed->addWidget(button, i / 2, i % 2);
    }
    body->addLayout(fixed, 4, 1, 5, 1);

    lstSavePractice = new QListWidget(this);
    lstSavePractice->setToolTip(u"Click to edit a template.\r\nClick and then press the DEL key on your keyboard\r\n"
                                "to delete a template."_s);
    lstSavePractice->installEventFilter(this);
    // Reacts to clicks alone, so the setCurrentRow in ShowState does not load a template again.
    connect(lstSavePractice, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* AItem) { LoadTemplate(lstSavePractice->row(AItem)); });
    body->addWidget(lstSavePractice, 0, 2, 9, 1);

    auto* note = new QLabel(u"To remove a score from the list, click the score in the list and then press the DEL "
                            "key on your keyboard."_s,
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* status = new QWidget(this);
    auto* panels = new QHBoxLayout(status);
    panels->setContentsMargins(2, 0, 2, 0);
    stPanel0 = new QLabel(status);
    stPanel1 = PlainLabel(QString(), status);
    panels->addWidget(stPanel0);
    panels->addWidget(stPanel1, 1);
    layout->addWidget(status);

    // Filled before the first ShowState, which shows what the editor holds; after a failure the
    // window still opens.
    if (const Result<void> filled = FEditor.FillTemplates(); !filled)
        ShowError(filled.error());
    ShowState();
}

TfrmConfigAutoplay::~TfrmConfigAutoplay() = default;

// Rebuilds both lists from the editor, so pointers to their items are invalid after a call. The
// rows are remembered first, because clear() drops the selection.
void TfrmConfigAutoplay::ShowState()
{
    const int templateRow = lstSavePractice->currentRow();
    lstSavePractice->clear();
    for (const TQovListItem& item : FEditor.Templates()) {
        auto* entry = new QListWidgetItem(item.Text, lstSavePractice);
        entry->setData(Qt::UserRole, item.Object);
    }
    // A row past the end is not restored: after the last of four templates is deleted, row 3 is no
    // longer below the count of 3 and nothing is selected.
    if (templateRow < lstSavePractice->count())
        lstSavePractice->setCurrentRow(templateRow);

    const int scoreRow = lstScore->currentRow();
    lstScore->clear();
    for (const TQovListItem& item : FEditor.Scores()) {
        auto* entry = new QListWidgetItem(item.Text, lstScore);
        entry->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Here the row is clamped instead: deleting the last of five scores gives min(4, 3) = 3, so
    // Delete can be pressed again for the new last score. An empty list gives -1, no row.
    lstScore->setCurrentRow(std::min(scoreRow, lstScore->count() - 1));

    txtSettingsName->setText(FEditor.Title());
    rxCheckout->setValue(FEditor.Checkout());
    txtRating->setText(FEditor.RatingText());
    // The template list is left out, since clicking it is one way to start editing.
    const bool editing = FEditor.Editing();
    for (QWidget* control : {static_cast<QWidget*>(txtSettingsName), static_cast<QWidget*>(cmdAddsc),
                             static_cast<QWidget*>(rxCheckout), static_cast<QWidget*>(lstScore)})
        control->setEnabled(editing);
    for (QPushButton* button : cmdAddScores)
        button->setEnabled(editing);
    cmdSave->setEnabled(FEditor.SaveEnabled());
    stPanel0->setText(FEditor.Panel0());
    stPanel1->setText(FEditor.Panel1());
}

// Returning true consumes the key; returning false lets the watched control handle it as usual.
bool TfrmConfigAutoplay::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return QWidget::eventFilter(AWatched, AEvent);
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    if (AWatched == lstScore) {
        if (key == Qt::Key_Insert)
            AddCustomScore();
        else if (key == Qt::Key_Delete)
            DeleteScore(lstScore->currentRow());
        else
            return false;
        return true;
    }
    if (AWatched == lstSavePractice && key == Qt::Key_Delete) {
        // Without a selected row currentRow() is -1, which DeleteTemplate ignores.
        DeleteTemplate(lstSavePractice->currentRow());
        return true;
    }
    if (AWatched == txtSettingsName && key == Qt::Key_F1) {
        ShowInfo(u"Enter the desciption of the template in this box.\r\nThe desciption will be the displayed name "
                 "in the right hand listbox."_s);
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmConfigAutoplay::closeEvent(QCloseEvent* AEvent)
{
    // Set before SaveOfferDue is asked, so the title on screen counts in its answer.
    FEditor.SetTitle(txtSettingsName->text());
    if (FEditor.SaveOfferDue()
        && AskYesNo(u"Yes"_s, u"No"_s, u"Template is not saved. Save template ?"_s) == mrYes)
        if (const Result<void> stored = FEditor.AnswerSaveOffer(true); !stored)
            ShowError(stored.error());
    // Accepted whatever the answer, so the window closes even when the save failed and its error
    // was shown.
    AEvent->accept();
}

void TfrmConfigAutoplay::OfferSave()
{
    if (!FEditor.SaveOfferDue())
        return;
    // Both answers go to the editor, because editing goes on after this question; closeEvent
    // passes on only a yes.
    const bool save = AskYesNo(u"Yes"_s, u"No"_s, u"Template is not saved. Save template ?"_s) == mrYes;
    if (const Result<void> answered = FEditor.AnswerSaveOffer(save); !answered)
        ShowError(answered.error());
}

void TfrmConfigAutoplay::NewTemplate()
{
    // Asked before the creation question, so pending changes are dealt with even if the user then
    // cancels the new template.
    OfferSave();
    if (AskYesNo(u"Yes"_s, u"Cancel"_s, u"Create new autoplay template ?"_s) == mrYes)
        FEditor.NewTemplate();
    ShowState();
    // The focus moves only when the editor holds a new template, and after ShowState, because a
    // disabled box cannot take it.
    if (FEditor.IsNew())
        txtSettingsName->setFocus();
}

void TfrmConfigAutoplay::LoadTemplate(int AIndex)
{
    // Checked before OfferSave, so an invalid row causes no question.
    if (AIndex < 0 || AIndex >= FEditor.Templates().size())
        return;
    OfferSave();
    FEditor.LoadTemplate(AIndex);
    ShowState();
}

bool TfrmConfigAutoplay::RefuseWhenNothingToEdit() const
{
    if (!FEditor.NothingToEdit())
        return false;
    ShowInfo(u"No entries in list. Click the \"New\" button in the toolbar to create a new template"_s);
    return true;
}

void TfrmConfigAutoplay::AddCustomScore()
{
    if (RefuseWhenNothingToEdit())
        return;
    // The proposed value; AskNumber replaces it with the user's entry. A score the editor refuses
    // is reported and the list stays as FEditor has it.
    int score = 60;
    if (AskNumber(score, u"Enter score"_s, ProgramTitle()) == mrOk)
        if (const Result<void> added = FEditor.AddCustomScore(score); !added)
            ShowInfo(added.error());
    ShowState();
}

void TfrmConfigAutoplay::DeleteScore(int AIndex)
{
    if (RefuseWhenNothingToEdit())
        return;
    // With no row selected AIndex is -1 and the question is not asked.
    if (AIndex >= 0 && AIndex < FEditor.Scores().size()
        && AskYesNo(u"Delete"_s, u"Cancel"_s, u"Delete this score ?"_s) == mrYes)
        FEditor.DeleteScore(AIndex);
    ShowState();
}

void TfrmConfigAutoplay::DeleteTemplate(int AIndex)
{
    if (AIndex < 0 || AIndex >= FEditor.Templates().size())
        return;
    // Checked ahead of the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (!FEditor.CanDeleteTemplate()) {
        ShowError(u"There must be more than 1 item in the list to delete a template"_s);
        return;
    }
    if (AskYesNo(u"Delete"_s, u"Cancel"_s, u"Delete this template ?"_s) != mrYes)
        return;
    if (const Result<void> deleted = FEditor.DeleteTemplate(AIndex); !deleted)
        ShowError(deleted.error());
    ShowState();
}

void TfrmConfigAutoplay::SaveJpg()
{
    // Takes the frame around the form, not just the form's own area.
    SaveFormAsJpeg(ChildFrame(*this), {});
}

}  // namespace qov
