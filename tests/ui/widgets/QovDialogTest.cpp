/*
 * Checks the file dialog wrapper against a script that supplies the answers and records the
 * questions. A test queues answers with Script().Files, calls Open or Save, then reads the
 * recorded requests and the dialog's own path, name and extension. An answer has to be queued
 * before the call that asks for it. Folders are kept in the settings under a name, so a later
 * dialog can start where an earlier one ended.
 */
#include "ui/widgets/QovDialog.h"

#include "platform/SettingsStore.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/storage/db/ProgramFolderFixture.h"

#include <QDir>
#include <QSettings>

using namespace qov;

namespace {

class QovDialogTest : public ProgramFolderTest {
protected:
    // Holds the file questions asked so far in the test, oldest first, so indexes run on: the
    // third question is at(2) even when another dialog asks it.
    std::vector<FileRequest> Files() { return Script().Requests<FileRequest>(); }
};

TEST_F(QovDialogTest, EveryKindHasItsFilterAndDefaultExtension)
{
    // A row holds the kind, its filter with parts divided by bars, its default extension and the
    // filter in Qt's form, or null where that form is not compared.
    const std::tuple<TQovFiletypes, const char*, const char*, const char*> cases[] = {
        {TQovFiletypes::ftCsv, "Comma separated files (*.csv)|*.csv|All files (*.*)|*.*", "*.csv",
         "Comma separated files (*.csv);;All files (*)"},
        {TQovFiletypes::ftDatabase, "Tolvane database (*.qov)|*.qov|All files (*.*)|*.*", "*.qov",
         "Tolvane database (*.qov);;All files (*)"},
        {TQovFiletypes::ftTextfile, "Text file (*.txt)|*.txt|All files (*.*)|*.*", "*.txt", nullptr},
        {TQovFiletypes::ftSuperLeague, "BDO Super League database (*.sld)|*.sld|All files (*.*)|*.*", "*.sld", nullptr},
        {TQovFiletypes::ftXML, "XML file (*.xml)|*.xml|All files (*.*)|*.*", "*.xml", nullptr},
        {TQovFiletypes::ftPDF, "PDF Files (*.pdf)|*.pdf|All files (*.*)|*.*", "*.pdf", nullptr},
        {TQovFiletypes::ftPics,
         "All (*.gif;*.jpg;*.bmp;*.emf;*.wmf)|*.gif;*.jpg;*.bmp;*.emf;*.wmf|GIF Image (*.gif)|*.gif|"
         "JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|"
         "Metafiles (*.wmf)|*.wmf",
         "*.jpg;*.bmp;*.gif;",
         "All (*.gif *.jpg *.bmp *.emf *.wmf);;GIF Image (*.gif);;JPEG Image File (*.jpg);;Bitmaps (*.bmp);;"
         "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"},
        {TQovFiletypes::ftScoreExport, "Score Export Files (*.sce)|*.sce|All files (*.*)|*.*", "*.sce", nullptr},
        {TQovFiletypes::ftIniFile, "Language ini file (*.ini)|*.ini|All files (*.*)|*.*", "*.ini", nullptr},
        {TQovFiletypes::ftDraw, "Qov Draw file (*.dre)|*.dre|All files (*.*)|*.*", "*.dre", nullptr},
        {TQovFiletypes::ftHTML, "HTML file (*.html)|*.html|All files (*.*)|*.*", "*.html", nullptr},
    };
    for (const auto& [kind, filter, ext, dialogFilter] : cases) {
        EXPECT_EQ(FiletypeFilter(kind), QString::fromLatin1(filter));
        EXPECT_EQ(FiletypeDefaultExt(kind), QString::fromLatin1(ext));
        if (dialogFilter) {
            // Qt wants ;; between entries and blanks between patterns, so only the descriptions
            // with their bracketed patterns stay: *.gif;*.jpg turns into *.gif *.jpg, and *.* into
            // *.
            EXPECT_EQ(DialogFilter(FiletypeFilter(kind)), QString::fromLatin1(dialogFilter));
        }
    }
}

TEST_F(QovDialogTest, OpenAsksWithTheKindAndKeepsTheChosenFile)
{
    TQovDialog dialog(TQovFiletypes::ftCsv);
    EXPECT_EQ(dialog.Initdir(), FProgram + QLatin1Char('/'));
    EXPECT_EQ(dialog.Filepath(), FProgram + QLatin1Char('/'));
    EXPECT_TRUE(dialog.Filename().isEmpty());
    EXPECT_TRUE(dialog.Fileext().isEmpty());

    dialog.SetTitle(QStringLiteral("Import players"));
    dialog.SetInitdir(QStringLiteral("/data/in"));
    Script().Files({QStringLiteral("/data/in/club.csv")});
    ASSERT_TRUE(dialog.Open());
    const FileRequest request = Files().at(0);
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.caption, QStringLiteral("Import players"));
    EXPECT_EQ(request.initialDir, QStringLiteral("/data/in"));
    EXPECT_EQ(request.filter, QStringLiteral("Comma separated files (*.csv);;All files (*)"));
    // The kind's *.csv loses its star and dot on the way to the question, while Fileext below
    // keeps the dot.
    EXPECT_EQ(request.defaultExt, QStringLiteral("csv"));
    EXPECT_EQ(dialog.Filename(), QStringLiteral("/data/in/club.csv"));
    EXPECT_EQ(dialog.Filepath(), QStringLiteral("/data/in/"));
    EXPECT_EQ(dialog.Fileext(), QStringLiteral(".csv"));

    // An empty answer stands for a cancelled question: Open returns false and the earlier choice
    // stays. The cancelled question is recorded too, and it had offered that choice as its file
    // name.
    Script().Files({});
    EXPECT_FALSE(dialog.Open());
    EXPECT_EQ(dialog.Filename(), QStringLiteral("/data/in/club.csv"));
    EXPECT_EQ(dialog.Filepath(), QStringLiteral("/data/in/"));
    EXPECT_EQ(Files().at(1).fileName, QStringLiteral("/data/in/club.csv"));
}

TEST_F(QovDialogTest, SaveUsesTheSaveQuestionAndChangingTheKindReplacesFilterAndExtension)
{
    TQovDialog dialog(TQovFiletypes::ftCsv);
    // The dialog was built for CSV. Both questions have to follow the new kind, which is why Save
    // and Open are both asked.
    dialog.SetFiletype(TQovFiletypes::ftPDF);
    dialog.SetFilename(QStringLiteral("draw.pdf"));
    Script().Files({QStringLiteral("/out/draw.pdf")});
    ASSERT_TRUE(dialog.Save());
    Script().Files({QStringLiteral("/out/x.pdf")});
    ASSERT_TRUE(dialog.Open());
    const FileRequest save = Files().at(0);
    EXPECT_TRUE(save.save);
    EXPECT_TRUE(save.caption.isEmpty());
    EXPECT_EQ(save.fileName, QStringLiteral("draw.pdf"));
    EXPECT_EQ(save.filter, QStringLiteral("PDF Files (*.pdf);;All files (*)"));
    EXPECT_EQ(save.defaultExt, QStringLiteral("pdf"));
    EXPECT_EQ(Files().at(1).filter, save.filter);
    EXPECT_EQ(dialog.Filepath(), QStringLiteral("/out/"));
}

TEST_F(QovDialogTest, PicturesOpenWithThePictureFilterWhileSaveKeepsTheOpenFilter)
{
    TQovDialog pictures(TQovFiletypes::ftPics);
    Script().Files({QStringLiteral("/p/logo.jpg")});
    Script().Files({QStringLiteral("/p/logo2.jpg")});
    ASSERT_TRUE(pictures.Open());
    ASSERT_TRUE(pictures.Save());
    EXPECT_EQ(Files().at(0).filter, DialogFilter(FiletypeFilter(TQovFiletypes::ftPics)));
    // The default extension goes to the open question, which the save
    // question copies; the picture question has none.
    EXPECT_TRUE(Files().at(0).defaultExt.isEmpty());
    // The picture filter belongs to the picture question alone, so Save in a dialog built for
    // pictures has none.
    EXPECT_TRUE(Files().at(1).filter.isEmpty());
    // Of *.jpg;*.bmp;*.gif; only the first pattern becomes the extension.
    EXPECT_EQ(Files().at(1).defaultExt, QStringLiteral("jpg"));

    TQovDialog mixed(TQovFiletypes::ftXML);
    // The switch to pictures leaves the XML filter of the open question in place, and Save shows
    // that one.
    mixed.SetFiletype(TQovFiletypes::ftPics);
    Script().Files({QStringLiteral("/p/a.xml")});
    ASSERT_TRUE(mixed.Save());
    EXPECT_EQ(Files().at(2).filter, QStringLiteral("XML file (*.xml);;All files (*)"));
}

TEST_F(QovDialogTest, LastPathsLiveDirectlyUnderTheRoot)
{
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    // Nothing is stored under this name yet, so the answer is the dialog's start folder.
    EXPECT_EQ(dialog.Getlastpath(QStringLiteral("DbImportdir")), FProgram + QLatin1Char('/'));
    dialog.SetInitdir(QStringLiteral("/elsewhere"));
    EXPECT_EQ(dialog.Getlastpath(QStringLiteral("DbImportdir")), QStringLiteral("/elsewhere"));
    dialog.Writepath(QStringLiteral("/data/imports/"), QStringLiteral("DbImportdir"));
    EXPECT_EQ(SettingsStore().value(QStringLiteral("Qov/DbImportdir")).toString(), QStringLiteral("/data/imports/"));
    // A new dialog of another kind finds the path: it hangs on the name, not on the object or the
    // kind.
    EXPECT_EQ(TQovDialog(TQovFiletypes::ftCsv).Getlastpath(QStringLiteral("DbImportdir")),
              QStringLiteral("/data/imports/"));
}

TEST_F(QovDialogTest, TheUsualRoundGoesThroughTheScriptedAnswerer)
{
    TQovDialog dialog(TQovFiletypes::ftTextfile);
    // Getlastpath comes before Open and Writepath after it, so a next round under Speedreg would
    // start in the folder chosen here.
    dialog.SetInitdir(dialog.Getlastpath(QStringLiteral("Speedreg")));
    dialog.SetTitle(QStringLiteral("Players list"));
    Script().Files({TempPath(QStringLiteral("lists/players.txt"))});
    ASSERT_TRUE(dialog.Open());
    dialog.Writepath(dialog.Filepath(), QStringLiteral("Speedreg"));
    EXPECT_EQ(RegReadInt(QStringLiteral("*"), QStringLiteral("Speedreg")), -1);
    EXPECT_EQ(TQovRegistry().Read(QStringLiteral("Speedreg"), QString()), TempPath(QStringLiteral("lists")) + QLatin1Char('/'));
    EXPECT_EQ(Script().Shown().at(0).caption, QStringLiteral("Players list"));
}

}  // namespace
