#pragma once

#include "PageFrame.h"

#include <QList>

class QLineEdit;
class QPushButton;

namespace kvora {

// What the four pages that carry out a fund operation share: today's date in the date box on
// every visit and from the date button, the action button started by Enter from any box of the
// page, and going back to the home page when the operation went through. The pages keep their
// inputs between visits; only the date is renewed.
class OperationPage : public PageFrame
{
    Q_OBJECT

public:
    // Puts today's date into the date box and changes nothing else.
    void Update() override;
    // Today's date in the locale's short format, by the record's clock.
    QString todayText() const;

    QLineEdit* dateBox() const { return m_date; }
    QPushButton* actionButton() const { return m_action; }

protected:
    OperationPage(AppContext& app, Navigator& navigator, const PageDesign& design, QWidget* parent);

    // Called by the page once its controls exist. Enter in any text box or check box of the
    // content presses the action button.
    void connectControls(QLineEdit* date, QPushButton* dateButton, QPushButton* back,
                         QPushButton* action);
    // Runs the page's operation on its inputs as they stand; true when it went through.
    virtual bool runOperation() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startOperation();

    QLineEdit* m_date = nullptr;
    QPushButton* m_action = nullptr;
    QList<QObject*> m_enterSources;
};

} // namespace kvora
