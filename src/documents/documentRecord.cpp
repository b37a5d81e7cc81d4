/*
 * Turns the field table of documentRecord.h into runtime structures: the record layout, the list
 * of bindings from fields to controls, and an index from control name to binding, each built once
 * on first use. decodeDocumento trims every stored field, CaricaDocumento writes those values into
 * a DocumentView in loadOrder, and RaccogliDocumento copies the view back into a Record. The same
 * index i is used for the layout, bindings() and the decoded values; the load and save loops rely
 * on this because all three are expanded from kDocumento in the same order.
 */
#include "documents/documentRecord.h"

#include "common/dates.h"
#include "common/text.h"

namespace varnelo::documents {

QString yesText()
{
    return QStringLiteral("Sì");
}

QString noText()
{
    return QStringLiteral("No");
}

const RecordLayout& documentoLayout()
{
    static const RecordLayout layout(std::span<const FieldSpec>(kDocumentoCampi.data(), kDocumentoCampi.size()));
    return layout;
}

QString lineControl(const char* family, int line)
{
    const QLatin1String prefix(family);
    QString name;
    name.reserve(prefix.size() + 2);
    name.append(prefix);
    name.append(QChar(u'0' + line / 10 % 10));
    name.append(QChar(u'0' + line % 10));
    return name;
}

const QList<FieldBinding>& bindings()
{
    static const QList<FieldBinding> list = [] {
        QList<FieldBinding> l;
        l.reserve(kFieldCount);
        for (const DocField& f : kDocumento) {
            for (int i = 1; i <= f.count; ++i) {
                // A single field keeps its plain name, such as "NumFatt". A column field becomes
                // "Quant01" to "Quant30", column by column, which matches the storage order.
                if (f.count == 1)
                    l.append({QLatin1String(f.name), QLatin1String(f.control), f.binding, f.capacity});
                else
                    l.append({lineControl(f.name, i), lineControl(f.control, i), f.binding, f.capacity});
            }
        }
        return l;
    }();
    return list;
}

const FieldBinding* bindingOfControl(const QString& control)
{
    // Maps each control name to its place in bindings(), so a lookup costs one hash probe instead
    // of a scan.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < bindings().size(); ++i)
            h.insert(bindings().at(i).control, i);
        return h;
    }();
    const int i = index.value(control, -1);
    // The pointer points into a static list that never changes, so it stays valid for the rest of
    // the program.
    return i < 0 ? nullptr : &bindings().at(i);
}

void DocumentView::write(const QString& control, const QString& text)
{
    texts.insert(control, text);
    // The pointer difference gives the field's index in bindings(). A control outside the record,
    // such as lblPosizione, only gets its text and sets no written bit.
    if (const FieldBinding* b = bindingOfControl(control))
        written.set(b - bindings().constData());
}

int typingLimit(const QString& control)
{
    const FieldBinding* b = bindingOfControl(control);
    // Labels, computed fields, check boxes and unknown controls all give -1. For example,
    // txtProvCliente gives 2 and txtImporto07 gives -1.
    if (!b || (b->binding != Binding::Edit && b->binding != Binding::Province))
        return -1;
    return b->capacity;
}

QStringList decodeDocumento(const Record& record)
{
    QStringList values;
    values.reserve(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        values.append(text::trim(record.get(i)));
    return values;
}

const QList<int>& loadOrder()
{
    static const QList<int> order = [] {
        const RecordLayout& l = documentoLayout();
        const int note = l.indexOf(QStringLiteral("Note"));
        const int saldata = l.indexOf(QStringLiteral("Saldata"));
        const int firstInfo = l.indexOf(QStringLiteral("Esenzioni"));
        const int firstLine = l.indexOf(QStringLiteral("Quant01"));
        QList<int> o;
        // Indices 0 up to just before Esenzioni cover NumFatt through Iban.
        for (int i = 0; i < firstInfo; ++i) // number, date, issuer, customer, payment, bank, IBAN
            o << i;
        // Note is loaded right after the header blocks, even though it is stored near the end of
        // the record.
        o << note;
        for (int i = firstInfo; i < firstLine; ++i) // the six further-information texts
            o << i;
        o << saldata;
        // Note and Saldata are already placed earlier, so they are skipped here. The assert
        // catches a miscount if the table changes.
        for (int i = firstLine; i < kFieldCount; ++i) // item-line columns, totals and VAT rate
            if (i != note && i != saldata)
                o << i;
        Q_ASSERT(o.size() == kFieldCount);
        return o;
    }();
    return order;
}

void applyFlag(const QString& stored, bool& ticked)
{
    if (stored == yesText())
        ticked = true;
    else if (stored == noText())
        ticked = false;
}

void CaricaDocumento(const QStringList& values, qint64 n, DocumentView& view, LoadScope scope)
{
    Q_ASSERT(values.size() == kFieldCount);
    for (int i : loadOrder()) {
        const FieldBinding& b = bindings().at(i);
        // A quote copy skips the number, the date and Saldata, so the invoice keeps its own
        // values. The Es flags of the item lines are still copied.
        if (scope == LoadScope::QuoteCopy
            && (b.field == QLatin1String("NumFatt") || b.field == QLatin1String("Data")
                || b.field == QLatin1String("Saldata")))
            continue;
        const QString value = text::trim(values.at(i));
        if (b.binding == Binding::Flag) {
            // Any text other than exactly "Sì" or "No" leaves the tick unset in the view, so the
            // box keeps its previous state.
            if (value == yesText() || value == noText())
                view.ticks.insert(b.control, value == yesText());
        } else {
            // Writing by index sets the written bit without a second lookup of the control name.
            view.write(i, b.control, value);
        }
    }
    // The position and the reset of SchedaCorrente happen only on a whole load. The reset also
    // empties caricata, so the caller must set caricata afterwards.
    if (scope == LoadScope::Whole) {
        view.write(QStringLiteral("lblPosizione"), QString::number(n));
        view.scheda.ricomincia();
    }
}

void RaccogliDocumento(const DocumentView& view, Record& record)
{
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldBinding& b = bindings().at(i);
        if (b.binding == Binding::Flag)
            record.set(i, view.ticks.value(b.control, false) ? yesText() : noText());
        else
            record.set(i, view.texts.value(b.control)); // trimmed, Windows-1252, cut by the record
    }
}

bool SoloCifre(const QString& s)
{
    // The empty text also counts as digits only.
    return s.isEmpty() || text::isDigits(s);
}

bool DataValida(const QString& s)
{
    return dates::isFullDate(s);
}

} // namespace varnelo::documents
