#pragma once
// The licence agreement window: the licence file of the package as plain paragraphs (or, for
// packages that ask for it, as HTML), a print link and OK.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;
class QTextBrowser;

namespace setup {

struct SetupState;

class TFormLicense : public QDialog {
public:
    TFormLicense(SetupState& state, const QString& hostFile, QWidget* owner);

    void FormActivate();
    void Button1Click();
    void Button2Click();
    void LPrintClick();
    void RichEdit1LinkClick(const QUrl& url);

    QTextBrowser* RichEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
    class LinkLabel* LPrint;
    QLabel* Label1;
    // The view of HTML mode, made at each activation.
    QTextBrowser* Browser = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadPlain();
    SetupState& m_state;
    bool m_placed = false;
};

// Runs the modal window; replaced by tests, which look at the window instead.
using LicenseRunner = std::function<void(TFormLicense&)>;
LicenseRunner SetLicenseRunner(LicenseRunner runner);
void RunLicenseWindow(TFormLicense& window);

} // namespace setup
