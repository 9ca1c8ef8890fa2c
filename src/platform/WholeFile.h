#pragma once
// Writing a file's whole new content so that a full volume never leaves a cut file behind. A
// buffered write answers success while the bytes still sit in memory, and the temporary
// file's final flush is not checked by its commit; so the content goes out in one write that
// is flushed and checked before the temporary file replaces the target.

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace WholeFile {

// The file must be open for writing. On failure the temporary file is dropped, the target
// stays as it was, and the reason (the system's text) goes to `reason` when given.
bool commit(QSaveFile& file, const QByteArray& bytes, QString* reason = nullptr);

// The whole content of a file; false when it cannot be opened or read to its end.
bool read(const QString& path, QByteArray& bytes);

} // namespace WholeFile
