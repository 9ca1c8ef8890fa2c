#include "SetupMessages.h"

#include <QMessageBox>

namespace setup {

namespace {

int showWithWidgets(const QString& text, const QString& caption, int flags)
{
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    }
    struct Button {
        QMessageBox::StandardButton qt;
        int answer;
    };
    std::vector<Button> buttons;
    switch (flags & 0x0F) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const Button& b : buttons)
        box.addButton(b.qt);
    const int pressed = box.exec();
    for (const Button& b : buttons)
        if (pressed == b.qt)
            return b.answer;
    return IDCANCEL;
}

MessagePresenter& presenter()
{
    static MessagePresenter current = &showWithWidgets;
    return current;
}

} // namespace

int ShowSetupMessage(const QString& text, const QString& caption, int flags)
{
    return presenter()(text, caption, flags);
}

MessagePresenter SetMessagePresenter(MessagePresenter next)
{
    MessagePresenter before = std::move(presenter());
    presenter() = next ? std::move(next) : MessagePresenter(&showWithWidgets);
    return before;
}

} // namespace setup
