#pragma once
// Find next in a result list: the next line that contains a key, going on from the
// top after the last line. A changed key starts again from the top.
#include <QString>

namespace varnelo {

class ResultList;

// How a window tells that there is nothing to search.
enum class EmptyListNotice {
    Plain,      // plain message
    Information // the same text in an information box with OK and Cancel
};

extern const QString kEmptyListText;

class TrovaInElenco {
public:
    explicit TrovaInElenco(EmptyListNotice notice = EmptyListNotice::Plain)
        : m_notice(notice)
    {
    }
    // Forgets the key; every showing of a window starts afresh.
    void reset() { m_key.clear(); }
    const QString& rememberedKey() const { return m_key; }
    // One press of "Trova" with the key text as typed (not trimmed).
    void next(ResultList* list, const QString& keyText);

private:
    EmptyListNotice m_notice;
    QString m_key;
};

} // namespace varnelo
