/*
 * Moves a result list's selection to the next line containing the key, compared case-folded,
 * wrapping past the end. An empty list gets a notice; a changed key restarts from row 0.
 */
#include "common/findInList.h"

#include "common/resultList.h"
#include "common/text.h"
#include "platform/services.h"


namespace varnelo {

const QString kEmptyListText = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

void TrovaInElenco::next(ResultList* list, const QString& keyText)
{
    if (!list)
        return;
    if (list->count() == 0) {
        if (m_notice == EmptyListNotice::Plain)
            services::messages().plain(kEmptyListText);
        else
            services::messages().notice(MsgKind::Information, kEmptyListText);
        return;
    }
    int current = list->selectedRow();
    if (current < 0) {
        current = 0;
        list->selectRow(0);
    }
    const QString key = text::foldLower(keyText);
    // An empty key matches no row, so the selection stays where it is.
    auto matches = [&](int row) {
        return !key.isEmpty() && text::foldLower(list->text(row)).contains(key);
    };
    const int n = list->count();
    int found = -1;
    int start = current;
    // A new key also tests row 0 first. The same key starts after the current row: with n=5 and
    // current 3, it checks rows 4, 0, 1, 2, then 3.
    if (key != m_key) {
        start = 0;
        if (matches(0))
            found = 0;
    }
    // The starting line comes round again last, so a lone match keeps its place.
    for (int step = 1; found < 0 && step <= n; ++step) {
        const int row = (start + step) % n;
        if (matches(row))
            found = row;
    }
    if (found >= 0)
        list->selectRow(found);
    // Kept even when nothing matched, so the next press continues from the current row.
    m_key = key;
}

} // namespace varnelo
