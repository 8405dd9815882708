#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace qov {

// The one door through which every modal question, input and file choice of
// the program passes. Data code and windows ask it; the program installs the
// Qt implementation at start-up and tests install a scripted answerer, so
// nothing ever blocks on a dialog that nobody can answer.

enum class MsgKind { Information, Warning, Error, Confirmation };

// Mirrors the modal results of the classic message boxes.
enum class DialogResult { None = 0, Ok, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll, Close };

struct MessageRequest {
    MsgKind kind = MsgKind::Information;
    QString text;
    QString caption;                 // empty: the program title
    QVector<DialogResult> buttons;   // empty: Ok only
    DialogResult defaultButton = DialogResult::None;
    // Above 0: the box closes by itself after this many milliseconds, stays
    // on top of every window and answers None when nobody pressed a button.
    int timeoutMs = 0;
};

// A question with buttons of its own captions (e.g. "Restore"/"Cancel",
// "Left side"/"Right side"). The answer is the index of the pressed button, or
// -1 when the dialog was closed or cancelled.
struct ChoiceRequest {
    QString caption;
    QString text;
    QStringList buttons;
    int defaultIndex = 0;
    int cancelIndex = -1;
    // Called once the question is on screen (the "OnShow" of the dialog).
    std::function<void()> onShown;
};

struct TextInputRequest {
    QString caption;
    QString prompt;
    QString value;
    // A memo box: the text may run over several lines.
    bool multiLine = false;
};

struct NumberInputRequest {
    QString caption;
    QString prompt;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    // OK on an emptied box answers as Cancel (otherwise it gives 0).
    bool emptyCancels = false;
};

// The darts of a checkout: a small pop-up without a caption, with one button
// for each number of darts from the fewest the checkout needs up to three and
// a Cancel button. The keys 1, 2 and 3 (also on the number pad) press the
// buttons shown, and 3 answers also when no button is shown (a score three
// darts cannot finish); Esc cancels, and every other key (Enter too) does
// nothing.
struct DartsRequest {
    QString text;
    int fewest = 1;  // 1 to 3, or 4 for no finish
    // Called once the question is on screen.
    std::function<void()> onShown;
};

struct ItemChoiceRequest {
    QString caption;
    QString prompt;
    QStringList items;
    int current = 0;
};

struct FileRequest {
    bool save = false;
    QString caption;
    QString filter;                  // Qt filter text: "Database (*.qov);;All files (*)"
    QString selectedFilter;          // the file type shown first: an entry of filter; empty for the first
    QString initialDir;
    QString fileName;
    QString defaultExt;              // without the dot
    bool multiSelect = false;
};

// What a file dialog gave: the chosen names (empty when cancelled) and the
// file type (the entry of the request's filter) chosen in it.
struct FileChoice {
    QStringList names;
    QString filter;
};

class DialogLayer {
public:
    virtual ~DialogLayer() = default;
    virtual DialogResult message(const MessageRequest& request) = 0;
    virtual int choose(const ChoiceRequest& request) = 0;
    virtual std::optional<QString> inputText(const TextInputRequest& request) = 0;
    virtual std::optional<int> inputNumber(const NumberInputRequest& request) = 0;
    // The darts chosen (1 to 3); nullopt when cancelled or closed.
    virtual std::optional<int> chooseDarts(const DartsRequest& request) = 0;
    virtual std::optional<int> chooseItem(const ItemChoiceRequest& request) = 0;
    // Chosen file names (one unless multiSelect) and file type; no names
    // when cancelled.
    virtual FileChoice chooseFiles(const FileRequest& request) = 0;
    // The names of chooseFiles.
    QStringList fileNames(const FileRequest& request) { return chooseFiles(request).names; }
    // Runs, modally, a dialog that a window built in code (result editors,
    // number prompts, record dialogs); gives its result code (0: rejected).
    virtual int runDialog(QDialog& dialog);
    // Whether the system has a printer that a print dialog could offer; a
    // layer that cannot tell leaves the question to the print dialog (true).
    virtual bool printerInstalled();
    // Closes the question that is open now, as if it had been cancelled.
    // Does nothing when none is open.
    virtual void closeActive() = 0;
    // Whether keys held while a question was open wait to go back to where
    // they were typed (whenTypedAheadGiven runs once they are in).
    virtual bool keysTypedAhead() const { return false; }
    // Runs AThen once the keys typed ahead of the questions asked are back
    // in the boxes they were typed in: at once when none waits. A window
    // that puts a refused line back into its box does so then.
    virtual void whenTypedAheadGiven(std::function<void()> AThen) { AThen(); }
};

// The layer in force. Without an installed one, a silent layer answers every
// question with its default (and cancels inputs and file choices).
DialogLayer& Dialogs();

// Installs a layer and hands back the one it replaces.
std::unique_ptr<DialogLayer> SetDialogLayer(std::unique_ptr<DialogLayer> layer);

}  // namespace qov
