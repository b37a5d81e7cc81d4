/*
 * Builds a small modal dialog that asks for one line of text and returns what was typed. The
 * constructor creates the prompt, the edit pre-filled with the default answer and the two buttons.
 * OK is wired to accept and Annulla to reject. ask builds one on the stack, runs it through
 * execModal and reads the edit only when the dialog was accepted.
 */
#include "platform/inputBox.h"

#include "platform/form.h"
#include "platform/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnelo {

InputBox::InputBox(const QString& caption, const QString& prompt, const QString& answer, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputBox"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblPrompt = new QLabel(prompt, this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    txtRisposta = new QLineEdit(answer, this);
    txtRisposta->setObjectName(QStringLiteral("txtRisposta"));
    // Selecting the default answer lets the first keystroke replace it whole.
    txtRisposta->selectAll();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter in the edit presses OK; Annulla never becomes the default, even when it takes focus.
    btnOK->setDefault(true);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnnulla);
    auto* box = new QVBoxLayout(this);
    box->addWidget(lblPrompt);
    box->addWidget(txtRisposta);
    box->addLayout(buttons);
    setMinimumWidth(320);
}

std::optional<QString> InputBox::ask(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& answer)
{
    InputBox box(caption, prompt, answer, parent);
    // Any other result, including closing from the title bar, counts as cancelled.
    if (execModal(&box) != QDialog::Accepted)
        return std::nullopt;
    return box.txtRisposta->text();
}

} // namespace varnelo
