#include "patients/patientRecord.h"

#include "common/text.h"
#include "platform/form.h"
#include "platform/services.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

namespace varnelo::patients {

namespace {
// The capacity of each control given one, kept apart from the control: a card's loader
// reads the capacity of every box it sets, and a dynamic property is found by walking
// the class's property names on every read.
QHash<const QObject*, int>& capacities()
{
    // Never destroyed: a control may still be destroyed while the program exits.
    static auto* byControl = new QHash<const QObject*, int>;
    return *byControl;
}

QLineEdit* editOf(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->lineEdit();
    return nullptr;
}
} // namespace

const RecordLayout& schedaLayout()
{
    static const RecordLayout layout(kSchedaPaziente);
    return layout;
}

QString archivePath()
{
    return programFile(QStringLiteral("Pazienti.pro"));
}

int toothNumber(int index)
{
    if (index >= 1 && index <= 8)
        return 19 - index;
    if (index >= 9 && index <= 16)
        return 12 + index;
    if (index >= 17 && index <= 24)
        return 55 - index;
    if (index >= 25 && index <= 32)
        return 16 + index;
    return 0;
}

int toothIndex(int fdi)
{
    const int quadrant = fdi / 10;
    const int position = fdi % 10;
    if (position < 1 || position > 8)
        return 0;
    switch (quadrant) {
    case 1: return 9 - position;
    case 2: return 8 + position;
    case 3: return 25 - position;
    case 4: return 24 + position;
    default: return 0;
    }
}

QString controlName(const QString& field)
{
    const bool attachment = field.startsWith(QLatin1String("File")) || field.startsWith(QLatin1String("Desc"));
    return (attachment ? QStringLiteral("lbl") : QStringLiteral("txt")) + field;
}

bool isAmountField(const QString& field)
{
    return field.startsWith(QLatin1String("Costo")) || field.startsWith(QLatin1String("ImpPrest"));
}

QString controlText(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    return QString();
}

namespace {

// Program text longer than the capacity raises the box's limit to show it whole. After
// each edit of the user the limit comes back down towards the capacity, never below the
// text: the user may shorten such a text but not lengthen it, nor fill it up again once
// shortened. Program changes leave the limit alone (a box emptied and written again by
// the program keeps its text whole); setControlText does the widening and narrowing.
void followText(QWidget* control, QLineEdit* e)
{
    const int capacity = capacityOf(control);
    if (capacity < 0)
        return;
    const int limit = qMax(capacity, int(e->text().size()));
    if (limit >= e->maxLength())
        return;
    // A new limit sets the text again, which moves the cursor to the end.
    const int cursor = e->cursorPosition();
    e->setMaxLength(limit);
    e->setCursorPosition(cursor);
}

} // namespace

void setCapacity(QWidget* control, int capacity)
{
    const bool first = !capacities().contains(control);
    capacities().insert(control, capacity);
    if (first)
        QObject::connect(control, &QObject::destroyed, [control] { capacities().remove(control); });
    QLineEdit* e = editOf(control);
    if (!e)
        return;
    e->setMaxLength(capacity);
    if (first)
        QObject::connect(e, &QLineEdit::textEdited, control, [control, e] { followText(control, e); });
}

int capacityOf(const QWidget* control)
{
    return capacities().value(control, -1);
}

void setControlText(QWidget* control, const QString& text)
{
    if (QLineEdit* e = editOf(control)) {
        // QLineEdit cuts program text at maxLength: widen the limit for a longer text
        // (a note written back whole by the chart windows) and narrow it again later.
        // Widen before a longer text, narrow after a shorter one: narrowing first would
        // cut the text on screen and raise a change of its own. An equal text takes the
        // same way, so the limit always ends where the text and the capacity put it.
        const int capacity = capacityOf(control);
        const int limit = capacity >= 0 ? qMax(capacity, int(text.size())) : e->maxLength();
        if (limit > e->maxLength())
            e->setMaxLength(limit);
        field::putText(e, text);
        if (limit < e->maxLength())
            e->setMaxLength(limit);
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
}

void RaccogliPaziente(const QList<QWidget*>& controls, Record& record)
{
    Q_ASSERT(controls.size() == kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        record.set(i, controlText(controls.at(i)));
}

QStringList decodePaziente(const Record& record)
{
    QStringList values;
    values.reserve(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        values.append(text::trim(record.get(i)));
    return values;
}

void CaricaPaziente(const QList<QWidget*>& controls, const QStringList& values)
{
    Q_ASSERT(controls.size() == kFieldCount && values.size() == kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        setControlText(controls.at(i), values.at(i));
}

} // namespace varnelo::patients
