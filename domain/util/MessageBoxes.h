#pragma once

#include "domain/util/Notices.h"

#include <QString>

class QObject;

namespace qov {

// The message boxes and questions of the whole program. Every window and
// record class reports and asks through these routines; they go through the
// dialog layer (platform/Dialogs.h), so tests answer them by script.

// Modal results that callers compare against.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Error box: error icon, caption "Error", one OK button.
void ShowError(const QString& AText);
// The error box of a failure; an empty text (a task the operator
// cancelled) shows nothing.
void ShowFailure(const QString& AText);
// Information box: information icon, caption "Information", one OK button.
void ShowInfo(const QString& AText);

// Each notice in its own box (error or information), in order.
void ShowNotices(const NoticeList& ANotices);

// The names the record classes use; the same routines.
inline void ShowErrorMsg(const QString& AText) { ShowError(AText); }
inline void ShowInfoMsg(const QString& AText) { ShowInfo(AText); }

// Two-button question captioned with the program title. The buttons carry the
// given captions; with ANoIsDefault the No button is the default and Esc
// presses it. Returns mrYes, mrNo, or mrCancel when the dialog was closed.
int AskYesNo(const QString& AYesCaption, const QString& ANoCaption, const QString& AText,
             bool ANoIsDefault = false);

// Three-button question captioned with the application title; Yes is the
// default. Returns mrYes, mrNo or mrCancel (also when closed).
int AskYesNoCancel(const QString& AYesCaption, const QString& ANoCaption, const QString& ACancelCaption,
                   const QString& AText);

// Asks for a number of at most three digits, starting with ANumber. Returns
// mrOk or mrCancel; on OK ANumber takes the entered number (0 for an empty
// box). On Cancel ANumber keeps its value.
int AskNumber(int& ANumber, const QString& AText, const QString& ACaption);

// Question with OK and Cancel, captioned ACaption; returns mrOk or mrCancel.
int MessageBoxOkCancel(const QString& AText, const QString& ACaption);

// Error message with one OK button, captioned ACaption.
void MessageBoxError(const QString& AText, const QString& ACaption);

// An error of a record operation: in the error box captioned "Tolvane" when
// the operation was started from a window (AHandle), else in the plain error
// box. An empty text (a task the operator cancelled) shows nothing.
void ShowRecordError(const QString& AText, QObject* AHandle);

}  // namespace qov
