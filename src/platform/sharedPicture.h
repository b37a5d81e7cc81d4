#pragma once
// Pictures drawn at run time come out the same in every window that asks for them
// with the same key (what, size, look): drawn once and shared, rather than held as a
// full-size copy by each of the windows created at start-up.
#include <QHash>
#include <QPixmap>
#include <QString>

namespace varnelo {

template <class Draw>
QPixmap sharedPicture(const QString& key, Draw draw)
{
    // Never freed: the pictures live as long as the windows, which live to the end.
    static auto* cache = new QHash<QString, QPixmap>;
    auto it = cache->constFind(key);
    if (it == cache->constEnd())
        it = cache->insert(key, draw());
    return *it;
}

} // namespace varnelo
