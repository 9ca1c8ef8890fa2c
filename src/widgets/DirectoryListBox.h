#pragma once
// A folder tree list: the path from the root down to the open folder, each step indented
// one level further, then the folders inside the open one. A double click or Enter on an
// entry opens it. Hidden folders are not listed.

#include <QListWidget>

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    QString directory() const { return m_directory; }
    // Opens the folder and reads the list afresh. A folder that does not exist opens its
    // nearest existing parent instead.
    void setDirectory(const QString& path);

    // The folder an entry stands for.
    static QString pathOf(const QListWidgetItem* item);

signals:
    // The open folder changed.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();

    QString m_directory;
};
