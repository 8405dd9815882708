/*
 * Keeps the state of one autoplay template while it is edited, next to the list of stored
 * templates. LoadTemplate or NewTemplate fills the state, the score and checkout methods change it
 * and mark it changed, and Store writes it to the database. After a successful store or delete the
 * list is read again, so indexes into it from before that may no longer fit.
 */
#include "engine/games/AutoplayEditor.h"

#include "engine/games/AutoplayTemplates.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/games/QovAutoplay.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

QString TAutoplayEditor::DescriptionPrompt()
{
    return u"Enter description..."_s;
}

Result<void> TAutoplayEditor::FillTemplates()
{
    const Result<QString> file = GetAutoplayFilename();
    if (!file) {
        // An emptied list also makes CanDeleteTemplate false and every index out of range for
        // LoadTemplate.
        FTemplates.clear();
        return Failure{file.error()};
    }
    TQovUtil::FillAutoplayList(FTemplates, file.value(), false);
    return {};
}

void TAutoplayEditor::RefillTemplates()
{
    // A template was stored in the file, so the file is there; had it gone,
    // the list would only come back empty.
    static_cast<void>(FillTemplates());
}

void TAutoplayEditor::LoadTemplate(int AIndex)
{
    if (AIndex < 0 || AIndex >= FTemplates.size())
        return;
    // The list entry carries the database id in Object; AIndex is only its place in the list.
    const int id = FTemplates.at(AIndex).Object;
    TQovAutoplay autoplay;
    autoplay.Fillautoplay(id);
    FScores = autoplay.Scores();
    FEditedId = autoplay.Id();
    FTitle = autoplay.Title();
    FCheckout = autoplay.Highesout();
    FRating = autoplay.RatingText();
    FEditing = true;
    FNew = false;
    FChanged = false;
    FPanel1 = Format(u"Loaded \"%s\" for editing.."_s, {FTitle});
    FPanel0 = Format(u"%d scores"_s, {int(FScores.size())});
}

void TAutoplayEditor::NewTemplate()
{
    FTitle = DescriptionPrompt();
    FScores.clear();
    FEditedId = 0;
    FCheckout = 60;
    FRating.clear();
    FEditing = true;
    FPanel1.clear();
    FPanel0 = u"New"_s;
    // FNew lets NothingToEdit accept this editor although it has neither an id nor scores yet.
    FNew = true;
    FChanged = false;
}

Result<void> TAutoplayEditor::Save()
{
    if (FScores.isEmpty())
        return Failure{};
    if (Result<void> stored = Store(); !stored)
        return stored;
    // Reset wipes the title, scores and id, so it runs only after Store has succeeded; a failed
    // save keeps them for another try.
    RefillTemplates();
    Reset();
    return {};
}

Result<void> TAutoplayEditor::Store()
{
    TQovAutoplay autoplay;
    const Result<int> saved = autoplay.SaveAutoplay(FTitle, FScores, FEditedId, FCheckout);
    if (!saved)
        return Failure{saved.error()};
    // A new template goes in with id 0. Keeping the returned id makes a further Store pass that
    // one instead of 0.
    FEditedId = saved.value();
    FRating = autoplay.RatingText();
    return {};
}

void TAutoplayEditor::AddScore(int AScore)
{
    InsertScoreSorted(FScores, AScore);
    FChanged = true;
    CommonUpdate();
}

Result<void> TAutoplayEditor::AddCustomScore(int AScore)
{
    const Result<void> added = AddLegalScore(FScores, AScore);
    // A refused score leaves the flag alone, so it cannot cause a save offer by itself.
    if (added)
        FChanged = true;
    CommonUpdate();
    return added;
}

void TAutoplayEditor::DeleteScore(int AIndex)
{
    if (AIndex < 0 || AIndex >= FScores.size())
        return;
    FScores.removeAt(AIndex);
    FChanged = true;
    CommonUpdate();
}

void TAutoplayEditor::StepCheckout(int AStep, int AValue)
{
    // The value is brought into 20 to 170 before the step: 175 goes in as 170 and 10 as 20.
    FCheckout = StepToLegalScore(AStep, std::clamp(AValue, 20, 170));
    FChanged = true;
    // The rating depends on the checkout as well as the scores; the score count in FPanel0 is
    // unaffected.
    FRating = TQovAutoplay::RatingText(FScores, FCheckout);
}

Result<void> TAutoplayEditor::DeleteTemplate(int AIndex)
{
    if (AIndex < 0 || AIndex >= FTemplates.size() || !CanDeleteTemplate())
        return Failure{};
    if (Result<void> deleted = TQovDatabase::DeleteAutoplayTemplate(FTemplates.at(AIndex).Object); !deleted)
        return deleted;
    // The editor is emptied whichever template was loaded, so FEditedId cannot go on naming a
    // deleted one.
    Reset();
    RefillTemplates();
    return {};
}

bool TAutoplayEditor::NothingToEdit() const
{
    return FScores.isEmpty() && FEditedId == 0 && !FNew;
}

bool TAutoplayEditor::SaveOfferDue() const
{
    // A template without scores is never offered, even when changed, which matches Save refusing
    // it.
    return (FNew || FChanged) && !FScores.isEmpty();
}

Result<void> TAutoplayEditor::AnswerSaveOffer(bool ASave)
{
    if (!ASave) {
        // Only the flags are cleared; the title and scores stay until a load, a new template or
        // Reset replaces them.
        FNew = false;
        FChanged = false;
        return {};
    }
    if (Result<void> stored = Store(); !stored)
        return stored;
    // A template saved here must show in the list at once.
    RefillTemplates();
    return {};
}

void TAutoplayEditor::Reset()
{
    FTitle = DescriptionPrompt();
    FScores.clear();
    FEditedId = 0;
    FCheckout = 60;
    FRating.clear();
    FEditing = false;
    FPanel0.clear();
    FPanel1.clear();
    FNew = false;
    FChanged = false;
}

void TAutoplayEditor::CommonUpdate()
{
    // Both texts are derived from FScores, so this has to run after the list was changed.
    FPanel0 = Format(u"%d scores"_s, {int(FScores.size())});
    FRating = TQovAutoplay::RatingText(FScores, FCheckout);
}

}  // namespace qov
