#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace qov {

// The outcome of a task of the logic: its value, or the text of the error that
// stopped it. The logic never shows a message box; the command or window that
// started the task shows the text once (ShowRecordError in
// storage/db/RecordConnection.h).
// A task that ends without a value and without an error (the operator
// cancelled) gives a failure with an empty text: nothing to show.

// The error side, for "return Failure{text};".
struct Failure {
    QString text;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : FValue(std::move(value)) {}
    Result(Failure failure) : FError(std::move(failure.text)) {}

    bool ok() const { return FValue.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return *FValue; }
    // Moves the value out (a value that cannot be copied); only when ok().
    T take() { return std::move(*FValue); }
    T valueOr(T fallback) const { return FValue ? *FValue : std::move(fallback); }
    // Empty when ok() or when the operator cancelled.
    const QString& error() const { return FError; }

private:
    std::optional<T> FValue;
    QString FError;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : FOk(false), FError(std::move(failure.text)) {}

    bool ok() const { return FOk; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return FError; }

private:
    bool FOk = true;
    QString FError;
};

}  // namespace qov
