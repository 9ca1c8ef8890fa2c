#pragma once
// The files of one folder that match a mask, compared without regard to case.

#include <QListWidget>

class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget* parent = nullptr);

    QString mask() const { return m_mask; }
    void setMask(const QString& mask);
    QString directory() const { return m_directory; }
    void setDirectory(const QString& folder);

private:
    void rebuild();

    QString m_mask = QStringLiteral("*.*");
    QString m_directory;
};
