#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace qov::test {

// While it lives, takes what the program hands to the desktop under the
// schemes given ("file", "https", "mailto"), so that no program starts.
class DesktopSink : public QObject {
    Q_OBJECT

public:
    explicit DesktopSink(const QStringList& ASchemes);
    ~DesktopSink() override;
    DesktopSink(const DesktopSink&) = delete;
    DesktopSink& operator=(const DesktopSink&) = delete;

    QList<QUrl> Opened;

public Q_SLOTS:
    void open(const QUrl& AUrl);

private:
    QStringList FSchemes;
};

}  // namespace qov::test
