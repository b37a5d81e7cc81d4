#pragma once
// Pictures of the export windows, drawn at run time.
#include <QPixmap>
#include <QSize>

namespace varnelo::exportPictures {

// A small worksheet with a green title bar: the export command.
QPixmap spreadsheet(int side);
// A pointing hand beside the commands.
QPixmap hand(int side);
// A title in the house blue, as large as fits the picture.
QPixmap title(const QString& text, QSize size);
// The banner of the export windows: a sheet, an arrow and a printer.
QPixmap banner(QSize size);

} // namespace varnelo::exportPictures
