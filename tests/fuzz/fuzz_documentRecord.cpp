// The stored quote or invoice: any 4,926 bytes loaded into the window's controls and
// collected back into a record.
#include "fuzzSupport.h"

#include "documents/documentRecord.h"
#include "platform/cp1252.h"

#include <QSet>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const RecordLayout& layout = documentoLayout();
    const bool quoteCopy = in.flag();
    const qint64 position = qint64(in.u32());
    const Record stored(layout, in.bytes(kRecordSize));

    // The loader visits every field once.
    const QList<int>& order = loadOrder();
    FUZZ_CHECK(order.size() == kFieldCount && QSet<int>(order.begin(), order.end()).size() == kFieldCount,
               QString());

    // Decoding: every field, trimmed.
    const QStringList values = decodeDocumento(stored);
    FUZZ_CHECK(values.size() == kFieldCount, QString());
    for (int i = 0; i < kFieldCount; ++i)
        FUZZ_CHECK(values[i] == trimmed(stored.get(i)), layout.fieldNames()[i]);

    // Loading into a window that shows another document: each control takes its
    // field; a check box changes only on "Sì" or "No"; the copy of a quote leaves the
    // number, the date, the paid mark and the position alone.
    DocumentView view;
    for (const FieldBinding& b : bindings()) {
        if (b.binding == Binding::Flag)
            view.ticks.insert(b.control, in.flag());
        else
            view.texts.insert(b.control, QStringLiteral("<previous>"));
    }
    view.texts.insert(QStringLiteral("lblPosizione"), QStringLiteral("<previous>"));
    const DocumentView previous = view;
    CaricaDocumento(values, position, view, quoteCopy ? LoadScope::QuoteCopy : LoadScope::Whole);
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldBinding& b = bindings().at(i);
        const bool kept = quoteCopy && (b.field == QLatin1String("NumFatt") || b.field == QLatin1String("Data")
                                        || b.field == QLatin1String("Saldata"));
        if (b.binding == Binding::Flag) {
            const bool was = previous.ticks.value(b.control);
            const bool want = kept ? was
                : values[i] == yesText() ? true
                : values[i] == noText()  ? false
                                         : was;
            FUZZ_CHECK(view.ticks.value(b.control) == want, b.control + u' ' + fuzz::shown(values[i]));
        } else {
            FUZZ_CHECK(view.texts.value(b.control) == (kept ? QStringLiteral("<previous>") : values[i]), b.control);
        }
    }
    FUZZ_CHECK(view.texts.value(QStringLiteral("lblPosizione"))
                   == (quoteCopy ? QStringLiteral("<previous>") : QString::number(position)),
               QString());
    FUZZ_CHECK(view.texts.size() == previous.texts.size() && view.ticks.size() == previous.ticks.size(), QString());

    // Collecting the window back: every loaded text stored as it was shown, every
    // check box as "Sì" or "No"; collecting what that record loads gives the same bytes.
    Record collected(layout);
    RaccogliDocumento(view, collected);
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldBinding& b = bindings().at(i);
        const QString want = b.binding == Binding::Flag
            ? (view.ticks.value(b.control) ? yesText() : noText())
            : trimmed(view.texts.value(b.control)).left(b.capacity);
        FUZZ_CHECK(collected.get(i) == want, b.control + u' ' + fuzz::shown(collected.get(i)));
    }
    DocumentView reloaded;
    CaricaDocumento(decodeDocumento(collected), position, reloaded);
    Record again(layout);
    RaccogliDocumento(reloaded, again);
    FUZZ_CHECK(again.bytes() == collected.bytes(), QString());

    // A window without any control of the record stores empty texts and "No".
    Record empty(layout);
    RaccogliDocumento(DocumentView(), empty);
    for (int i = 0; i < kFieldCount; ++i)
        FUZZ_CHECK(empty.get(i) == (bindings().at(i).binding == Binding::Flag ? noText() : QString()), QString());
    return 0;
}
