#pragma once

#include "look/Look.h"
#include "shell/PageFrame.h"

#include <QList>

class QLabel;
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
    // Puts today's date into the date box and the keyboard into the sum box, its text selected.
    void refreshFromRecord() override;
    // Today's date in the locale's short format, by the record's clock.
    QString todayText() const;

protected:
    OperationPage(AppContext& app, Navigator& navigator, const PageDesign& design, QWidget* parent);

    // Called by the page once its controls exist and are in their tab order (setContentControls).
    // Enter in any text box or check box of the
    // content presses the action button. Each visit starts with the keyboard in the sum box, its
    // text selected, so a new sum replaces the last one.
    void connectControls(QLineEdit* date, QLineEdit* sum, QPushButton* dateButton,
                         QPushButton* back, QPushButton* action);
    // A wrapping label in the content and, beside it, the text box it names.
    QLineEdit* addField(const char* labelName, const QString& label, TwRect labelAt,
                        const char* boxName, TwRect boxAt, const QString& text = QString(),
                        int maxLength = 0);
    // Texts the data file keeps: as the user types into one of boxes, a line at the content's
    // place at shows how the file will keep what its code page cannot hold as typed; after the
    // operation the boxes show what the file keeps.
    void showKeptForms(const QList<QLineEdit*>& boxes, TwRect at);
    // Runs the page's operation on its inputs as they stand; true when it went through.
    virtual bool runOperation() = 0;
    QString enteredDate() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startOperation();
    void updateKeptForms();

    QLineEdit* m_date = nullptr;
    QLineEdit* m_sum = nullptr;
    QPushButton* m_action = nullptr;
    QList<QObject*> m_enterSources;
    QList<QLineEdit*> m_keptBoxes;
    QLabel* m_keptForms = nullptr;
};

} // namespace kvora
