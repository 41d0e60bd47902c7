#pragma once
// Packs a list of files into one zip archive, each stored under its path
// relative to a base folder.

#include <QString>
#include <QStringList>

// 1 when every file was stored and the archive is in place at archivePath;
// 0 otherwise, and then nothing at archivePath has changed.
int WriteZipArchive(const QString& archivePath, const QStringList& files, const QString& baseFolder);
