#pragma once
// Archives made by the archivers of this system, as a package author's tools make them:
// Info-ZIP's zip and Python's zipfile.

#include "ZipWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace setuptest {

// Writes each file (path relative to the folder, "/" separated) with its bytes; a path that
// ends in "/" makes a folder.
void WriteTree(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files);

// Runs the program in the folder with a UTF-8 locale. The archive's bytes: what it wrote to
// its standard output when output is empty, else the file output names; empty on failure.
QByteArray RunArchiver(const QString& folder, const QString& program, const QStringList& arguments,
                       const QString& output = {});
// Info-ZIP's zip with the arguments ("-" as the archive pipes it).
QByteArray InfoZip(const QString& folder, const QStringList& arguments, const QString& output = {});
// A Python script run with zipfile, os and sys imported.
QByteArray PythonZip(const QString& folder, const QString& script, const QString& output = {});

// The ways a packager's archiver writes an archive that the reader must take alike: Info-ZIP
// with ZIP64 forced, to a file it can seek in and into a pipe, and Python's zipfile into a
// stream it cannot seek in (data descriptors after every entry).
enum class Writer { InfoZipZip64, InfoZipZip64Piped, PythonStreamed };
const char* WriterName(Writer writer);
// The entries written as files into a scratch folder (an entry made on Unix with its mode,
// one whose name ends in "/" as a folder), archived with the writer at the compression level
// (0 stores).
QByteArray ArchiveWith(Writer writer, const std::vector<ZipInput>& entries, int level = 6);

} // namespace setuptest
