#include "engine/games/AutoplayEditor.h"

#include "domain/util/MessageBoxes.h"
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
    const int id = FTemplates.at(AIndex).Object;
    OfferSave();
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

bool TAutoplayEditor::NewTemplate()
{
    OfferSave();
    if (AskYesNo(u"Yes"_s, u"Cancel"_s, u"Create new autoplay template ?"_s) != mrYes)
        return false;
    FTitle = DescriptionPrompt();
    FScores.clear();
    FEditedId = 0;
    FCheckout = 60;
    FRating.clear();
    FEditing = true;
    FPanel1.clear();
    FPanel0 = u"New"_s;
    FNew = true;
    FChanged = false;
    return true;
}

bool TAutoplayEditor::Save()
{
    if (FScores.isEmpty())
        return false;
    if (!Store())
        return false;
    RefillTemplates();
    Reset();
    return true;
}

bool TAutoplayEditor::Store()
{
    TQovAutoplay autoplay;
    const Result<int> saved = autoplay.SaveAutoplay(FTitle, FScores, FEditedId, FCheckout);
    if (!saved) {
        ShowError(saved.error());
        return false;
    }
    FEditedId = saved.value();
    FRating = autoplay.RatingText();
    return true;
}

void TAutoplayEditor::AddScore(int AScore)
{
    InsertScoreSorted(FScores, AScore);
    FChanged = true;
    CommonUpdate();
}

void TAutoplayEditor::AddCustomScore()
{
    if (RefuseWhenIdle())
        return;
    if (AskAndAddScore(FScores))
        FChanged = true;
    CommonUpdate();
}

void TAutoplayEditor::DeleteScore(int AIndex)
{
    if (RefuseWhenIdle())
        return;
    if (AskDeleteScore(FScores, AIndex))
        FChanged = true;
    CommonUpdate();
}

void TAutoplayEditor::StepCheckout(int AStep, int AValue)
{
    FCheckout = StepToLegalScore(AStep, std::clamp(AValue, 20, 170));
    FChanged = true;
    FRating = TQovAutoplay::RatingText(FScores, FCheckout);
}

void TAutoplayEditor::DeleteTemplate(int AIndex)
{
    if (AIndex < 0 || AIndex >= FTemplates.size())
        return;
    if (FTemplates.size() < 2) {
        ShowError(u"There must be more than 1 item in the list to delete a template"_s);
        return;
    }
    if (AskYesNo(u"Delete"_s, u"Cancel"_s, u"Delete this template ?"_s) != mrYes)
        return;
    if (const Result<void> deleted = TQovDatabase::DeleteAutoplayTemplate(FTemplates.at(AIndex).Object); !deleted) {
        ShowError(deleted.error());
        return;
    }
    Reset();
    RefillTemplates();
}

void TAutoplayEditor::CloseQuery()
{
    if ((FNew || FChanged) && !FScores.isEmpty()
        && AskYesNo(u"Yes"_s, u"No"_s, u"Template is not saved. Save template ?"_s) == mrYes)
        Store();
}

bool TAutoplayEditor::RefuseWhenIdle() const
{
    if (!FScores.isEmpty() || FEditedId != 0 || FNew)
        return false;
    ShowInfo(u"No entries in list. Click the \"New\" button in the toolbar to create a new template"_s);
    return true;
}

void TAutoplayEditor::OfferSave()
{
    if (!(FNew || FChanged) || FScores.isEmpty())
        return;
    if (AskYesNo(u"Yes"_s, u"No"_s, u"Template is not saved. Save template ?"_s) == mrYes) {
        // A template saved here must show in the list at once.
        if (Store())
            RefillTemplates();
        return;
    }
    FNew = false;
    FChanged = false;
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
    FPanel0 = Format(u"%d scores"_s, {int(FScores.size())});
    FRating = TQovAutoplay::RatingText(FScores, FCheckout);
}

}  // namespace qov
