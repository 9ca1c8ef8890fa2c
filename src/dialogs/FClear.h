#pragma once
// The question every editor's clear button asks: up to four scopes as radio buttons, the
// chosen one answered as 10 + its place among those shown, 2 for cancel. The texts are set
// before each showing and forgotten when the dialog hides.

#include "SmallDialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TFormClear : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormClear(QWidget* parent = nullptr);

    void SetStr1(const QString& text) { Str1 = text; }
    void SetStr2(const QString& text) { Str2 = text; }
    void SetStr3(const QString& text) { Str3 = text; }
    void SetStr4(const QString& text) { Str4 = text; }

    void ButtonOkClick();
    void ButtonAbbrechenClick();

    int itemHeight() const { return ItemHeight; }
    // The choices shown, in order.
    QList<QRadioButton*> items() const { return m_items; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    int selectedIndex() const;

    QGroupBox* RadioGroup = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QList<QRadioButton*> m_items;

    QString Str1, Str2, Str3, Str4;
    int ItemHeight = 0;
    const int CaptionRadionGroupheight = 35;
    // The design's sizes, to which each showing returns before it grows to its texts.
    int m_designClientWidth = 0;
    int m_designGroupWidth = 0;
    int m_designOkLeft = 0;
    int m_designAbbrechenLeft = 0;
};

// The one clear choice dialog, created at start-up; null before.
extern TFormClear* FormClear;
