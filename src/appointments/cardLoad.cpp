/*
 * Copies one appointment record onto the card window. All fields are trimmed first. Each field
 * then goes to its control by name, in a way that suits check boxes, list boxes or plain fields.
 * The position label is set, and the record's bytes are handed to the card so that its next save
 * gets them.
 */
#include "appointments/cardLoad.h"

#include "appointments/appointmentRecord.h"
#include "appointments/frmScadenzario.h"
#include "common/text.h"
#include "patients/patientRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace varnelo::appointments {

void CaricaAppuntamento(QWidget* card, const Record& scheda, qint64 position)
{
    if (!card)
        return;
    // Decoded whole before the first control changes.
    QStringList values;
    values.reserve(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        values.append(text::trim(scheda.get(i)));
    for (int i = 0; i < kFieldCount; ++i) {
        QWidget* w = card->findChild<QWidget*>(controlName(i));
        if (!w)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            if (const std::optional<bool> v = readSiNo(values.at(i)))
                box->setChecked(*v);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A stored text that is not an item ("marzo") is shown as it is.
            combo->setCurrentIndex(combo->findText(values.at(i), Qt::MatchExactly | Qt::MatchCaseSensitive));
            // setCurrentIndex gives -1 when there is no exact match, which clears the selection.
            // setEditText then shows the stored text whether or not it is an item.
            combo->setEditText(values.at(i));
        } else {
            patients::setControlText(w, values.at(i));
        }
    }
    if (auto* pos = card->findChild<QLabel*>(QStringLiteral("lblPosizione")))
        pos->setText(QString::number(position));
    // Only a TfrmScadenzario keeps the loaded bytes. Any other window passed here gets its
    // controls and position but stores nothing.
    if (auto* scadenzario = qobject_cast<TfrmScadenzario*>(card))
        scadenzario->setCaricata(scheda.bytes());
}

} // namespace varnelo::appointments
