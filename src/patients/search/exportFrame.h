#pragma once
// The frame every archive export window shares: a white heading with its title,
// a hand and the Export, Help and Exit commands, the grid of the archive below
// it and a slate information bar at the bottom that shows the commands' hints.
#include "common/stringGrid.h"

#include <QList>
#include <QString>

class QLabel;
class QTableView;

namespace varnelo {

class Form;
class PictureButton;

struct ExportFrame {
    StringGridModel* grid = nullptr; // owned by the window, `designRows` empty rows
    QTableView* view = nullptr;      // "grdRecords"
    PictureButton* cmdEsporta = nullptr;
    PictureButton* cmdGuida = nullptr;
    PictureButton* cmdEsci = nullptr;
    QLabel* panInfo = nullptr;
};

// Sets the window's caption, size and background and builds its controls; the
// caller connects the three commands.
ExportFrame buildExportFrame(Form* window, const QString& caption, const QString& title,
                             const QList<GridColumn>& columns, int designRows, const QString& info);

} // namespace varnelo
