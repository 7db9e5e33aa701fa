#pragma once

#include <QDialog>

namespace kvora {

struct AppContext;

// The About box: version, build stamp, description and how to reach support. Not modal; it is
// made afresh each time it is opened and goes away when closed.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(AppContext& app, QWidget* parent = nullptr);

    // The support message of cmdSysInfo.
    static QString supportText();

private:
    AppContext& m_app;
};

} // namespace kvora
