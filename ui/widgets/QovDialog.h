#pragma once

#include <QString>

namespace qov {

// Open and save questions for one kind of file. The kind decides the filter
// list and the default extension; the object remembers the chosen file and
// its folder, and Getlastpath/Writepath keep the last folder of each purpose
// in the settings, directly under the root.

enum class TQovFiletypes {
    ftCsv = 0,
    ftDatabase = 1,
    ftTextfile = 2,
    ftSuperLeague = 3,
    ftXML = 4,
    ftPDF = 5,
    ftPics = 6,
    ftScoreExport = 7,
    ftIniFile = 8,
    ftDraw = 9,
    ftHTML = 10,
    // A file sent to the FTP server: a page, an archive or anything else.
    ftUpload = 11,
};

// The filter list of a kind, as pairs of description and pattern separated by
// "|" ("Text file (*.txt)|*.txt|All files (*.*)|*.*").
QString FiletypeFilter(TQovFiletypes AFiletype);
// The default extension of a kind, with its leading "*." ("*.txt").
QString FiletypeDefaultExt(TQovFiletypes AFiletype);
// A "|"-separated filter list in the form the file dialogs take
// ("Text file (*.txt);;All files (*)").
QString DialogFilter(const QString& AFilterList);

class TQovDialog {
public:
    // Starts in the program folder with no file chosen.
    explicit TQovDialog(TQovFiletypes AFiletype);
    virtual ~TQovDialog() = default;

    TQovDialog(const TQovDialog&) = delete;
    TQovDialog& operator=(const TQovDialog&) = delete;

    // Asks for a file to open (the picture question for ftPics). On OK keeps
    // Filename and Filepath and returns true; on Cancel changes nothing.
    bool Open();
    // Asks for a name to save under; as Open.
    bool Save();

    // The folder kept in the settings value ARegKey, or Initdir when the value
    // is missing.
    QString Getlastpath(const QString& ARegKey) const;
    // Keeps APath in the settings value ARegKey.
    void Writepath(const QString& APath, const QString& ARegKey) const;

    TQovFiletypes Filetype() const { return FFiletype; }
    void SetFiletype(TQovFiletypes AValue);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    const QString& Initdir() const { return FOpen.InitDir; }
    void SetInitdir(const QString& AValue);
    const QString& Filename() const { return FFilename; }
    void SetFilename(const QString& AValue);
    // The folder of the chosen file, with a trailing separator.
    const QString& Filepath() const { return FFilepath; }
    // The extension of Filename with its dot; empty without a file name.
    QString Fileext() const;

private:
    // What each of the three questions starts with.
    struct DialogSetup {
        QString Filter;
        QString DefaultExt;
        int FilterIndex = 1;
        QString InitDir;
        QString FileName;
    };

    bool Run(const DialogSetup& ADialog, bool ASave);

    TQovFiletypes FFiletype = TQovFiletypes::ftCsv;
    QString FTitle;
    QString FFilename;
    QString FFilepath;
    DialogSetup FOpen;
    DialogSetup FSave;
    DialogSetup FPicture;
};

// Asks for a PDF file to save under, starting in the folder kept under the
// settings value AFolderKey (the export folder until one is kept) and
// proposing AName; the chosen file's folder is kept there for the next time.
// Empty when cancelled.
QString AskPdfFile(const QString& AName, const QString& AFolderKey = QStringLiteral("SaveToPDF"));

}  // namespace qov
