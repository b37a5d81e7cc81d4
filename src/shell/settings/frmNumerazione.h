#pragma once
// The numbering window: the number from which the automatic numbering of the
// invoices or of the quotes starts, and whether the calendar year follows the
// progressive number. Both live in "Varnelo.ini", one section per document kind.
#include "common/ini.h"
#include "platform/form.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;

namespace varnelo {

class TfrmNumerazione : public Form {
    Q_OBJECT
public:
    explicit TfrmNumerazione(QWidget* parent = nullptr);

    void FormCreate();
    void txtInizioEnter();
    void txtInizioExit();
    // True when the key is consumed (moved the focus or was discarded).
    bool txtInizioKeyDown(QKeyEvent* e);
    void btnApplicaClick();
    void btnAnnullaClick();

    // The settings section of a caller tag; empty for a tag that is neither.
    static QString sectionFor(const QString& tag);
    // The start value as the field keeps it after leaving it.
    static QString normalizzaInizio(const QString& text);

    static constexpr int kMaxInizio = 5;

protected:
    void FormShow() override;

private:
    QLineEdit* m_txtInizio = nullptr;
    QWidget* m_effInizio = nullptr;
    QCheckBox* m_chkTipo = nullptr;
    QLabel* m_lblMemory = nullptr;
    QPushButton* m_btnApplica = nullptr;
    ini::ShownSection m_shown; // the section as shown, to write back what the user changed

    ini::ShownSection::Values values() const;
};

} // namespace varnelo
