/*
 * Draws a window into an image and writes it as a JPEG, either to a file the caller names or to
 * one the operator picks. CaptureWindowBitmap makes the image, SaveFormAsJpeg chooses the file and
 * writes it, and SaveFacebookPicture calls that with a fixed file. An empty file name is the one
 * sign of failure passed between them.
 */
#include "ui/shell/WindowPicture.h"

#include "domain/util/MessageBoxes.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/widgets/QovDialog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>

namespace qov {

bool CaptureWindowBitmap(QWidget& AWindow, QImage& ABitmap)
{
    const QPixmap picture = AWindow.grab();
    if (picture.isNull())
        return false;
    ABitmap = picture.toImage();
    return true;
}

QString SaveFormAsJpeg(QWidget& AForm, const QString& AFilename)
{
    // User input stays queued, so no click or key can change the window before it is drawn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QImage bitmap;
    CaptureWindowBitmap(AForm, bitmap);

    QString filename = AFilename;
    if (filename.isEmpty()) {
        TQovDialog dialog(TQovFiletypes::ftPics);
        dialog.SetInitdir(Setting::Lastpicdir.Read());
        // A child window's frame is named by the window it holds.
        const auto* frame = qobject_cast<const QMdiSubWindow*>(&AForm);
        const QWidget& named = frame && frame->widget() ? *frame->widget() : AForm;
        dialog.SetFilename(named.objectName() + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                           + QStringLiteral(".jpg"));
        if (dialog.Save())
            filename = dialog.Filename();
    }
    // After a failed capture the image is null; QImage::save refuses it, which gives the same
    // empty result.
    if (filename.isEmpty() || !bitmap.save(filename, "JPG", 95))
        return QString();
    return filename;
}

bool SaveFacebookPicture(QWidget& AForm)
{
    const QString picture = GetFacebookPictureFile();
    if (!SaveFormAsJpeg(AForm, picture).isEmpty())
        return true;
    ShowError(QStringLiteral("The picture could not be saved to %1.").arg(QDir::toNativeSeparators(picture)));
    return false;
}

}  // namespace qov
