#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qov {

class DbConnection;

// The footer picture of the assignment cards: the first row of table Pics,
// its file's bytes and extension (with the dot).
struct TFooterPicture {
    QByteArray Pict;
    QString Pictype;
};

// Stores the picture as the first row of Pics (a new row when there is
// none).
Result<void> SaveFooterPicture(DbConnection& AConnection, const TFooterPicture& APicture);
// The first row of Pics; nothing when the table is empty.
Result<std::optional<TFooterPicture>> LoadFooterPicture(DbConnection& AConnection);
// Empties Pics.
Result<void> DeleteFooterPictures(DbConnection& AConnection);

}  // namespace qov
