/*
 * Puts the open and save questions for one kind of file to the user and remembers the answer. A
 * file kind selects a row of a static table, whose filter list and default extension are copied
 * into three setups: open, save and picture. Open and Save pass one of these setups to Run, which
 * turns it into a FileRequest and, once a name is chosen, writes that name back into all three.
 * The last folder of a purpose goes through the settings separately, so a caller reads it before
 * the question and writes it after a successful one, as AskPdfFile does.
 */
#include "ui/widgets/QovDialog.h"

#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

#include <QFileInfo>

namespace qov {

namespace {

struct FiletypeInfo {
    const char16_t* filter;
    const char16_t* defaultExt;
};

// The kind's numeric value is the index into the table, so the rows must stay in the order of
// TQovFiletypes; a new kind needs its row at the same position.
const FiletypeInfo& Info(TQovFiletypes AFiletype)
{
    static const FiletypeInfo infos[] = {
        {u"Comma separated files (*.csv)|*.csv|All files (*.*)|*.*", u"*.csv"},
        {u"Tolvane database (*.qov)|*.qov|All files (*.*)|*.*", u"*.qov"},
        {u"Text file (*.txt)|*.txt|All files (*.*)|*.*", u"*.txt"},
        {u"BDO Super League database (*.sld)|*.sld|All files (*.*)|*.*", u"*.sld"},
        {u"XML file (*.xml)|*.xml|All files (*.*)|*.*", u"*.xml"},
        {u"PDF Files (*.pdf)|*.pdf|All files (*.*)|*.*", u"*.pdf"},
        {u"All (*.gif;*.jpg;*.bmp;*.emf;*.wmf)|*.gif;*.jpg;*.bmp;*.emf;*.wmf|GIF Image (*.gif)|*.gif|"
         u"JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|"
         u"Metafiles (*.wmf)|*.wmf",
         u"*.jpg;*.bmp;*.gif;"},
        {u"Score Export Files (*.sce)|*.sce|All files (*.*)|*.*", u"*.sce"},
        {u"Language ini file (*.ini)|*.ini|All files (*.*)|*.*", u"*.ini"},
        {u"Qov Draw file (*.dre)|*.dre|All files (*.*)|*.*", u"*.dre"},
        {u"HTML file (*.html)|*.html|All files (*.*)|*.*", u"*.html"},
        {u"HTML file (*.html;*.htm)|*.html;*.htm|Zip file (*.zip)|*.zip|All files (*.*)|*.*", u"*.html"},
    };
    // A value outside the table falls back to row 0, the CSV kind, instead of reading past the
    // end.
    const int index = static_cast<int>(AFiletype);
    return infos[index >= 0 && index < int(std::size(infos)) ? index : 0];
}

// "*.jpg;*.bmp;*.gif;" -> "jpg"; "*.*" and "" -> "".
QString SuffixOf(const QString& ADefaultExt)
{
    // Of several patterns the first one counts, and the checks below strip "*." or a lone dot from
    // it.
    QString first = ADefaultExt.section(QLatin1Char(';'), 0, 0).trimmed();
    if (first.startsWith(QLatin1String("*.")))
        first.remove(0, 2);
    else if (first.startsWith(QLatin1Char('.')))
        first.remove(0, 1);
    // "*.*" has become "*" by now; a wildcard is no usable suffix, so it gives an empty one.
    return first.contains(QLatin1Char('*')) ? QString() : first;
}

}  // namespace

QString FiletypeFilter(TQovFiletypes AFiletype)
{
    return QString::fromUtf16(Info(AFiletype).filter);
}

QString FiletypeDefaultExt(TQovFiletypes AFiletype)
{
    return QString::fromUtf16(Info(AFiletype).defaultExt);
}

QString DialogFilter(const QString& AFilterList)
{
    const QStringList parts = AFilterList.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in twos, description then patterns. A last description without patterns is
    // dropped, and an empty list gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // The dialog reads the patterns from the parenthesis at the end.
        if (description.endsWith(QLatin1Char(')'))) {
            // The old pattern list is cut off because a new one is appended below: "HTML file
            // (*.html;*.htm)" with "*.html;*.htm" becomes "HTML file (*.html *.htm)".
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // Qt matches "*.*" literally, so names without a dot would be hidden; "*" shows every
            // file.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

TQovDialog::TQovDialog(TQovFiletypes AFiletype)
{
    SetInitdir(ProgramFolder());
    FFilepath = ProgramFolder();
    SetFiletype(AFiletype);
}

void TQovDialog::SetFiletype(TQovFiletypes AValue)
{
    FFiletype = AValue;
    if (AValue == TQovFiletypes::ftPics)
        FPicture.Filter = FiletypeFilter(AValue);
    else
        FOpen.Filter = FiletypeFilter(AValue);
    FOpen.DefaultExt = FiletypeDefaultExt(AValue);
    FOpen.FilterIndex = 1;
    // The save setup copies the open setup, so the open fields have to be set first.
    FSave.Filter = FOpen.Filter;
    FSave.DefaultExt = FOpen.DefaultExt;
    FSave.FilterIndex = FOpen.FilterIndex;
}

// All three setups get the same folder, which is why Initdir() can answer from FOpen alone.
void TQovDialog::SetInitdir(const QString& AValue)
{
    FOpen.InitDir = AValue;
    FSave.InitDir = AValue;
    FPicture.InitDir = AValue;
}

void TQovDialog::SetFilename(const QString& AValue)
{
    FFilename = AValue;
    FOpen.FileName = AValue;
    FSave.FileName = AValue;
    FPicture.FileName = AValue;
}

QString TQovDialog::Fileext() const
{
    if (FFilename.isEmpty())
        return {};
    // The part after the last dot counts: "a.tar.gz" gives ".gz".
    const QString suffix = QFileInfo(FFilename).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// The request is filled completely before anything is stored. ADialog refers to one of this
// object's own setups, and SetFilename below changes that setup's FileName.
bool TQovDialog::Run(const DialogSetup& ADialog, bool ASave)
{
    FileRequest request;
    request.save = ASave;
    request.caption = FTitle;
    request.filter = DialogFilter(ADialog.Filter);
    request.initialDir = ADialog.InitDir;
    request.fileName = ADialog.FileName;
    request.defaultExt = SuffixOf(ADialog.DefaultExt);
    const QStringList chosen = Dialogs().fileNames(request);
    // An empty list and an empty first name both count as cancelled, and nothing has been changed
    // up to here.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    SetFilename(chosen.first());
    // Derived from FFilename, so it must follow SetFilename.
    FFilepath = WithTrailingSeparator(QFileInfo(FFilename).absolutePath());
    return true;
}

bool TQovDialog::Open()
{
    return Run(FFiletype == TQovFiletypes::ftPics ? FPicture : FOpen, false);
}

bool TQovDialog::Save()
{
    return Run(FSave, true);
}

QString TQovDialog::Getlastpath(const QString& ARegKey) const
{
    return TQovRegistry().Read(ARegKey, Initdir());
}

void TQovDialog::Writepath(const QString& APath, const QString& ARegKey) const
{
    TQovRegistry().Write(ARegKey, APath);
}

QString AskPdfFile(const QString& AName, const QString& AFolderKey)
{
    TQovDialog dialog(TQovFiletypes::ftPDF);
    // The export folder is set first because Getlastpath falls back to Initdir when the settings
    // hold no value; the next line then replaces it with the kept folder, if there is one.
    dialog.SetInitdir(GetExportFolder(false));
    dialog.SetInitdir(dialog.Getlastpath(AFolderKey));
    dialog.SetFilename(AName);
    if (!dialog.Save())
        return {};
    // Reached after a confirmed save question, so cancelling leaves the kept folder as it was.
    dialog.Writepath(dialog.Filepath(), AFolderKey);
    return dialog.Filename();
}

}  // namespace qov
