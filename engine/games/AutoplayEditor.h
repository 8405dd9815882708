#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

// What the template editor window shows and does, without its widgets: the
// list of templates, the template being edited (title, scores in ascending
// order, highest checkout), whether it is new or changed, and the texts of
// the status panels. The window forwards each click and key to it and shows
// the state afterwards.
class TAutoplayEditor {
public:
    // The title text of an editor with nothing loaded.
    static QString DescriptionPrompt();

    // Reads the template list of the template database; the failure of
    // GetAutoplayFilename when there is none (the list is then empty).
    Result<void> FillTemplates();
    const TQovItemList& Templates() const { return FTemplates; }

    // Before another template loads, a new one starts or the window closes:
    // a new or changed template with scores is to be offered for saving
    // ("Template is not saved. Save template ?").
    bool SaveOfferDue() const;
    // The operator's answer to that offer: Yes stores the template and reads
    // the list again (a failure carries the error), No forgets the changes.
    Result<void> AnswerSaveOffer(bool ASave);
    // The template of list entry AIndex loaded for editing.
    void LoadTemplate(int AIndex);
    // An empty new template (the operator confirmed "Create new autoplay
    // template ?").
    void NewTemplate();
    // Saves a template with scores, refills the list and empties the editor.
    // A failure carries the error; one without text when there are no scores.
    Result<void> Save();
    // Whether saving can start: the template has scores.
    bool SaveEnabled() const { return !FScores.isEmpty(); }

    // The fixed buttons: the score in its place; the template changed.
    void AddScore(int AScore);
    // Nothing is being edited: "Add custom", Insert and Delete are refused
    // (the window says how to start).
    bool NothingToEdit() const;
    // "Add custom" and the Insert key: the score the operator entered, in its
    // place when it is a legal visit score other than 0 (AddLegalScore).
    Result<void> AddCustomScore(int AScore);
    // The Delete key on score AIndex, confirmed by the operator: removed.
    void DeleteScore(int AIndex);
    // The checkout spin stepped by AStep to AValue: moved on to a legal
    // checkout; the template changed.
    void StepCheckout(int AStep, int AValue);
    // A template may be deleted while the list holds two or more.
    bool CanDeleteTemplate() const { return FTemplates.size() >= 2; }
    // The Delete key on template AIndex of the list, confirmed by the
    // operator: deletes it and its scores. A failure carries the error; one
    // without text when there is no such template or it may not be deleted.
    Result<void> DeleteTemplate(int AIndex);

    // The editing controls are enabled.
    bool Editing() const { return FEditing; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    const TQovItemList& Scores() const { return FScores; }
    // The Id being edited; 0 for a new template.
    int EditedId() const { return FEditedId; }
    int Checkout() const { return FCheckout; }
    bool IsNew() const { return FNew; }
    bool IsChanged() const { return FChanged; }
    const QString& RatingText() const { return FRating; }
    const QString& Panel0() const { return FPanel0; }
    const QString& Panel1() const { return FPanel1; }

private:
    // The list read again after a template was stored or deleted.
    void RefillTemplates();
    Result<void> Store();
    void Reset();
    // The save button, the score count and the rating after a change.
    void CommonUpdate();

    TQovItemList FTemplates;
    TQovItemList FScores;
    // The name box of a window that edits nothing yet.
    QString FTitle = QStringLiteral("Enter template name...");
    int FEditedId = 0;
    int FCheckout = 60;
    bool FNew = false;
    bool FChanged = false;
    bool FEditing = false;
    QString FRating;
    QString FPanel0;
    QString FPanel1;
};

}  // namespace qov
