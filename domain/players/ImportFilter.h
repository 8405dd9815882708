#pragma once

#include <QRegularExpression>
#include <QString>

namespace qov {

// The filter of the register's import grid as typed: "*" matches any text,
// "?" and a blank any one character, and a text without "*" matches every
// text that starts with it; letters match in any case.
QRegularExpression ImportFilterExpression(const QString& AText);

}  // namespace qov
