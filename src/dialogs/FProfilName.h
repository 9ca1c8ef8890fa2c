#pragma once
// Asks for the name under which group master-data presets are kept as a profile. The
// modal result is 2 after a name was confirmed, 1 after cancel; an empty name and the
// reserved name "Standard" are refused and the dialog stays open.

#include "SmallDialog.h"

class QPlainTextEdit;
class QPushButton;

class TFormProfilName : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormProfilName(QWidget* parent = nullptr);

    void SetProfilName(const QString& name);
    QString GetProfilName() const;

    void Button1Click(); // "Abbrechen"
    void Button2Click(); // "OK"

protected:
    void FormShow() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse(const QString& message);

    QPlainTextEdit* MemoProfil = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    int Taste = 1;
};

// The one profile-name dialog, made at its first use; null before.
extern TFormProfilName* FormProfilName;
