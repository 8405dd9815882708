#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace qov {

// One recorded leg that the replaying computer throws again: the visits of
// the side that won it, in throwing order, and who threw them.
struct TThelegs {
    QVector<int> Scores;
    QString Who;
    // The darts of the last visit, the checkout (1 to 3). The recorded-legs
    // file does not hold them: a leg read from it checks out with three.
    int CheckoutDarts = 3;
    // The index of the last visit.
    int Size() const { return int(Scores.size()) - 1; }
};

// A list of recorded legs.
struct TArrLegs {
    QVector<TThelegs> TheLegs;
};

// The recorded-legs file (".mpl"), integers little-endian: the number of legs
// (4 bytes, signed), then for each leg the byte 0xFF, the length of the name
// in bytes and the name in UTF-16LE, the index of the last visit (1 byte) and
// one byte for each visit (0 to 180).
//
// A name is written with at most 127 characters and a leg with at most 256
// visits; a leg without visits is left out.
Result<void> WriteRecordedLegs(const QString& AFilename, const QVector<TThelegs>& ALegs);
// The bytes of such a file.
QByteArray RecordedLegsBytes(const QVector<TThelegs>& ALegs);
// The legs of a file, in the order written. A leg count of 0 or below gives
// no legs. A leg whose first byte is not 0xFF has no name. A file that ends
// early, a name of an odd number of bytes or a visit above 180 is refused
// with a message that names the file.
Result<QVector<TThelegs>> ReadRecordedLegs(const QString& AFilename);
// The same for the bytes of a file; nothing when they are refused.
std::optional<QVector<TThelegs>> ParseRecordedLegs(const QByteArray& ABytes);

}  // namespace qov
