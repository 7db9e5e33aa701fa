#pragma once

#include "core/Dialogs.h"

#include <QWidget>

class QLabel;

namespace kvora {

// The progress window shown while a file is opened, created or saved. It lets pending events
// run at fixed points, so the screen stays drawn while the work runs on the one user-interface
// thread; a long step without such points (a key derivation) runs on a worker thread while the
// events run. The window that gave the command is kept disabled by the program's progress seam.
class ProgressWindow : public QWidget, public Progress
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void ShowProgress(QObject* owner, const QString& status) override;
    void SetProgress(int maximum, int value) override;
    void HideProgress(QObject* owner) override;
    void RunAside(const std::function<void()>& work) override;

    // Width of the bar's filled part, in twips.
    double fillWidthTwips() const { return m_fillTwips; }

private:
    void setFillWidth(double twips);

    QLabel* m_status;
    QWidget* m_filled; // the bar's filled part
    double m_fillTwips = 15;
};

} // namespace kvora
