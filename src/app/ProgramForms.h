#pragma once
// The forms that live for the whole run, created at start in one fixed order: the main window
// first, so every later form can reach it, then the common dialogs and the console. Forms of
// later areas join the list at their place in the order. The forms are destroyed in reverse
// order, and their global pointers are null again afterwards. Windows that nothing needs before
// the user opens them are made on their first use instead, through their registry key.

#include "link/PrintRequests.h"
#include "link/StepMachines.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

class TProgramForms {
public:
    explicit TProgramForms(const QStringList& commandLine);
    ~TProgramForms();
    TProgramForms(const TProgramForms&) = delete;
    TProgramForms& operator=(const TProgramForms&) = delete;

    // The forms in the order they were created.
    std::vector<QWidget*> forms() const;

private:
    struct Owned {
        std::unique_ptr<QWidget> form;
        std::function<void()> clearPointer;
    };
    template <typename Form, typename... Args>
    Form* create(Form*& pointer, Args&&... args);
    // A window made when its key is first asked for, not at start; it goes with the forms.
    template <typename Form>
    void createOnFirstUse(const QString& key, Form*& pointer);
    template <typename Form, typename Make>
    void createOnFirstUse(const QString& key, Form*& pointer, Make make);

    std::vector<Owned> m_forms;
    // Destroy the windows made on first use, the last registered first.
    std::vector<std::function<void()>> m_destroyMadeOnFirstUse;
    // The send step machine the link had before these forms joined it.
    StepMachines::Machines m_previousMachines;
    PrintRequests::Sender m_previousPrint;
};
