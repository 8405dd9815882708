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

    // The template of list entry AIndex loaded for editing, after the offer
    // to save pending changes.
    void LoadTemplate(int AIndex);
    // After the offer to save and the question "Create new autoplay
    // template ?": an empty new template. False when the operator cancelled.
    bool NewTemplate();
    // Saves a template with scores, refills the list and empties the editor.
    // False (the error shown) when it could not be stored.
    bool Save();
    // Whether saving can start: the template has scores.
    bool SaveEnabled() const { return !FScores.isEmpty(); }

    // The fixed buttons: the score in its place; the template changed.
    void AddScore(int AScore);
    // "Add custom" and the Insert key: asks for a score, unless nothing is
    // being edited.
    void AddCustomScore();
    // The Delete key on score AIndex: asks and removes, unless nothing is
    // being edited.
    void DeleteScore(int AIndex);
    // The checkout spin stepped by AStep to AValue: moved on to a legal
    // checkout; the template changed.
    void StepCheckout(int AStep, int AValue);
    // The Delete key on template AIndex of the list: asks and deletes it and
    // its scores; refused while the list holds fewer than two templates.
    void DeleteTemplate(int AIndex);
    // Closing: offers to save a new or changed template that has scores.
    void CloseQuery();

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
    // Nothing is being edited: says how to start and gives true.
    bool RefuseWhenIdle() const;
    // "Template is not saved. Save template ?" for a new or changed template
    // with scores; No forgets the changes.
    void OfferSave();
    bool Store();
    void Reset();
    // The save button, the score count and the rating after a change.
    void CommonUpdate();

    TQovItemList FTemplates;
    TQovItemList FScores;
    QString FTitle = DescriptionPrompt();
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
