#include "FileListBox.h"

#include <QDir>

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {}

void TFileListBox::setMask(const QString& mask)
{
    m_mask = mask;
    rebuild();
}

void TFileListBox::setDirectory(const QString& folder)
{
    m_directory = folder;
    rebuild();
}

void TFileListBox::rebuild()
{
    clear();
    if (m_directory.isEmpty())
        return;
    // Without QDir::CaseSensitive the name filters ignore case, as the masks always did.
    const QDir dir(m_directory, m_mask, QDir::Name | QDir::IgnoreCase, QDir::Files);
    addItems(dir.entryList());
}
