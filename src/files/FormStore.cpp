/*
 * Runs the export out of the window's show event and lists its report. ShowModal leads to
 * showEvent, which calls FormShow and then focuses the button, so setOrdner has to be called
 * before ShowModal. The result stays in m_ergebnis after closing, until the next showing replaces
 * it.
 */
#include "files/FormStore.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EKommentar.h"
#include "dialogs/FormTools.h"
#include "dialogs/ModalRunner.h"
#include "files/Store_Quin.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

TFormStore* FormStore = nullptr;

TFormStore::TFormStore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStore"));
    setWindowTitle(QStringLiteral("Gespeicherte Daten"));
    setWindowFlags(DialogLook::fixedDialogFlags());
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    EditStore = new QPlainTextEdit(this);
    EditStore->setObjectName(QStringLiteral("EditStore"));
    EditStore->setReadOnly(true);
    EditStore->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The OK button keeps the focus: Enter closes the list.
    EditStore->setFocusPolicy(Qt::NoFocus);
    EditStore->setGeometry(s(8), s(8), s(473), s(417));

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(s(207), s(433), s(75), s(25));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });

    setFixedSize(s(489), s(466));
}

int TFormStore::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormStore::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Without this return the folder would be written again.
    if (event->spontaneous())
        return;
    // Differs from the 1 of OKClick, so an answer left from an earlier showing does not count for
    // this one.
    setResult(2);
    FormShow();
    OK->setFocus();
}

void TFormStore::FormShow()
{
    EditStore->clear();
    const QStringList kommentar = FormKommentar ? FormKommentar->lines() : QStringList();
    m_ergebnis = Store_Quin::Export(m_ordner, kommentar);
    for (const QString& zeile : m_ergebnis.zeilen)
        EditStore->appendPlainText(zeile);
}

void TFormStore::OKClick()
{
    DataSetOrigin::setNeuAnfang(false);
    done(1);
}

void TFormStore::keyPressEvent(QKeyEvent* event)
{
    // Help keys are taken first; what is left goes to QDialog, which handles Enter and Esc.
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
