#pragma once
// The input box: a caption, a prompt and an edit holding a default answer, with OK
// and "Annulla". It runs through the modal-dialog runner, so tests answer it.
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnelo {

class InputBox : public QDialog {
    Q_OBJECT
public:
    InputBox(const QString& caption, const QString& prompt, const QString& answer, QWidget* parent = nullptr);

    QLabel* lblPrompt = nullptr;
    QLineEdit* txtRisposta = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnulla = nullptr;

    // The answer as typed, or nullopt when the box was cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& caption, const QString& prompt,
                                      const QString& answer);
};

} // namespace varnelo
