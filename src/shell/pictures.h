#pragma once
// The pictures of the shell windows, drawn at run time so they stay sharp and need
// no image files.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace varnelo::pictures {

// A padlock beside a heading, with a few lines of text under it.
QPixmap padlockLogo(QSize size, const QString& heading, const QStringList& lines);

enum class Section { Pazienti, Listino, Esami, Appuntamenti, Preventivi, Fatture };
QPixmap illustration(Section section, QSize size);
// A rounded bar with the caption in white capitals.
QPixmap captionBar(const QString& caption, QSize size);

enum class Sign { Info, Help, Copyright, Exit };
QPixmap sign(Sign kind, int side);

QPixmap emblem(int side);
QPixmap title(const QString& text, QSize size);
// A strip with one line of text, centred.
QPixmap strip(const QString& text, QSize size, bool link);

} // namespace varnelo::pictures
