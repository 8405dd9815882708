#pragma once

#include <QString>

namespace qov {

// Adds files one by one to a zip archive, each under its bare file name
// (no folders, no recursion).

class TQovZip {
public:
    virtual ~TQovZip() = default;

    // Sets the pending file and compresses it into the archive, keeping it.
    bool AddFile(const QString& AFilename);

    // Adds the pending file to the archive Filename (created when missing; an
    // entry of the same name is replaced) and, with ADeletefile, deletes the
    // pending file once it is in the archive. A missing pending file does
    // nothing and is no error. False when the archive cannot be opened or
    // written; LastError tells why.
    bool CompressFiles(bool ADeletefile);

    const QString& Filename() const { return FFilename; }
    void SetFilename(const QString& AValue) { FFilename = AValue; }
    const QString& LastError() const { return FLastError; }

private:
    QString FFilename;
    QString FPending;
    QString FLastError;
};

}  // namespace qov
