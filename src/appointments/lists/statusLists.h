#pragma once
// The three status lists of the open year book: services to perform, services
// performed and appointments to confirm. One result-list window; each member only
// gives its filter, caption and print title. The class names are the historical
// ones and do not follow the captions.
#include "common/searchWindow.h"

namespace varnelo {

class AppointmentStatusList : public SearchWindow {
    Q_OBJECT
protected:
    // Lists the records whose yes/no field `campo` reads `value`, trimmed and exactly.
    AppointmentStatusList(const QString& formName, const QString& caption, const QString& printTitle, int campo,
                          const QString& value, QWidget* parent);
};

// Services still to perform (Effettuata "No").
class TfrmConfermati : public AppointmentStatusList {
    Q_OBJECT
public:
    explicit TfrmConfermati(QWidget* parent = nullptr);
};

// Services performed (Effettuata "Sì").
class TfrmNonConfermati : public AppointmentStatusList {
    Q_OBJECT
public:
    explicit TfrmNonConfermati(QWidget* parent = nullptr);
};

// Appointments waiting for confirmation (DaConfermare "Sì").
class TfrmDaConfermare : public AppointmentStatusList {
    Q_OBJECT
public:
    explicit TfrmDaConfermare(QWidget* parent = nullptr);
};

} // namespace varnelo
