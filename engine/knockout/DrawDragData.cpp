/*
 * Packs a dragged draw entry into a byte stream under its own MIME type and unpacks it at the
 * drop.
 */
#include "engine/knockout/DrawDragData.h"

#include <QDataStream>
#include <QIODevice>

namespace qov {

std::unique_ptr<QMimeData> DrawDropMimeData(const TDrawDrop& ADrop)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The reader takes the fields in this same order and width, so a change here needs the same
    // change there.
    stream << static_cast<qint32>(ADrop.Source) << static_cast<qint32>(ADrop.Id)
           << static_cast<qint32>(ADrop.Playertype) << ADrop.Title;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(DrawDropMimeType), bytes);
    return data;
}

std::optional<TDrawDrop> DrawDropFromMimeData(const QMimeData& AData)
{
    const QString type = QString::fromLatin1(DrawDropMimeType);
    if (!AData.hasFormat(type))
        return std::nullopt;
    QDataStream stream(AData.data(type));
    qint32 source = 0;
    qint32 id = 0;
    qint32 playertype = 0;
    QString title;
    stream >> source >> id >> playertype >> title;
    // The source is range-checked before its cast to the enum; a truncated stream also yields
    // nothing.
    if (stream.status() != QDataStream::Ok || source < 0 || source > static_cast<int>(TDrawDragSource::dsRoundRobin))
        return std::nullopt;
    return TDrawDrop{static_cast<TDrawDragSource>(source), id, playertype, title};
}

}  // namespace qov
