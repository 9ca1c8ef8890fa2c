#pragma once
// The diagnostic console: a plain text window many parts write lines to. It keeps lines
// only while it is visible, unless a writer forces one; new lines show an indicator in the
// main window's menu.

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TFormConsole : public QWidget {
    Q_OBJECT
public:
    explicit TFormConsole(QWidget* parent = nullptr);

    void WriteLine(const QString& line, bool bForce = false);
    void WriteLine(int zeile, const QString& line, bool bForce = false);
    void WriteLine(const QObject* sender, const QString& line, bool bForce = false);
    void WriteLine(const QObject* sender, int zeile, const QString& line, bool bForce = false);
    void NewParagraph();
    void AddLineCrLf(const QString& line, bool bForce);
    void SetzeMarke(bool setzen);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    static QString now();

    QPlainTextEdit* MemoConsole = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* BtnClose = nullptr;
    bool m_LineWritten = false;
};

// The one console, made when it is first shown or keeps a line; null before.
extern TFormConsole* FormConsole;
