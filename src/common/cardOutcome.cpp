/*
 * Turns the outcome of a card window's browse or save into what the user sees. That means a notice
 * through the platform message service, the position label, or the caller's load and access-error
 * callbacks. The archive work is already done, so each function only reads the outcome's fields.
 */
#include "common/cardOutcome.h"

#include "platform/services.h"

#include <QLabel>

namespace varnelo {

void showBrowseOutcome(const BrowseOutcome& o, QLabel* position, const CardTexts& texts,
                       const std::function<void(const QByteArray&, qint64)>& load,
                       const std::function<void()>& accessError)
{
    switch (o.kind) {
    case BrowseOutcome::Kind::Nothing: return;
    case BrowseOutcome::Kind::Empty:
        if (o.clearPosition)
            position->clear();
        services::messages().notice(MsgKind::Information, texts.empty);
        return;
    case BrowseOutcome::Kind::AccessError: accessError(); return;
    case BrowseOutcome::Kind::Loaded:
        load(o.bytes, o.position);
        // The record is loaded first, so the user still sees it when the close failure is then
        // reported.
        if (o.closeFailed)
            accessError();
        return;
    }
}

void showChangedElsewhere()
{
    services::messages().notice(MsgKind::Warning, QString::fromUtf8(kSchedaModificataAltrove));
}

void showSaveOutcome(const SaveOutcome& s, QLabel* position, const CardTexts& texts,
                     const std::function<void()>& accessError)
{
    // Checked before saved, so a refused overwrite shows this warning rather than the access
    // error.
    if (s.changedElsewhere) {
        showChangedElsewhere();
        return;
    }
    if (!s.saved) {
        accessError();
        return;
    }
    position->setText(QString::number(s.position));
    services::messages().notice(MsgKind::Information, s.inserted ? texts.inserted : texts.modified);
}

} // namespace varnelo
