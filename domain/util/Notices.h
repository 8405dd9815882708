#pragma once

#include <QString>
#include <QVector>

namespace qov {

// What a task of the logic has to tell the operator once it is done, in the
// order the operator reads it. The task only collects the texts; the window
// that started it shows them (ShowNotices in domain/util/MessageBoxes.h).

enum class NoticeKind { Information, Error };

struct Notice {
    NoticeKind Kind = NoticeKind::Information;
    QString Text;

    bool operator==(const Notice&) const = default;
};

using NoticeList = QVector<Notice>;

inline Notice InfoNotice(const QString& AText) { return {NoticeKind::Information, AText}; }
inline Notice ErrorNotice(const QString& AText) { return {NoticeKind::Error, AText}; }

}  // namespace qov
