/*
 * Shared behaviour of the fund-operation pages: connectControls, called last by each page's
 * constructor, records the date box, sum box and action button and filters the keys of every text
 * box and check box in the content, so Enter there clicks the action button. refreshFromRecord
 * renews the date and puts the cursor in the sum box on each visit. showKeptForms watches chosen
 * boxes and shows, in a label that starts hidden, how the data file's code page will store their
 * text; after runOperation succeeds, startOperation rewrites those boxes to the stored form and
 * goes back.
 */
#include "pages/OperationPage.h"

#include "core/AppContext.h"
#include "core/CodePage.h"
#include "look/Controls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace kvora {

OperationPage::OperationPage(AppContext& app, Navigator& navigator, const PageDesign& design,
                             QWidget* parent)
    : PageFrame(app, navigator, design, parent)
{}

QString OperationPage::todayText() const
{
    return QLocale().toString(m_app.now().date(), QLocale::ShortFormat);
}

void OperationPage::refreshFromRecord()
{
    m_date->setText(todayText());
    m_sum->setFocus();
    m_sum->selectAll();
}

QString OperationPage::enteredDate() const
{
    return m_date->text();
}

QLineEdit* OperationPage::addField(const char* labelName, const QString& label, TwRect labelAt,
                                   const char* boxName, TwRect boxAt, const QString& text,
                                   int maxLength)
{
    makeWrappingLabel(contentFrame(), QLatin1String(labelName), label, labelAt);
    return makeTextBox(contentFrame(), QLatin1String(boxName), label, boxAt, text, maxLength);
}

void OperationPage::connectControls(QLineEdit* date, QLineEdit* sum, QPushButton* dateButton,
                                    QPushButton* back, QPushButton* action)
{
    m_date = date;
    m_sum = sum;
    m_action = action;
    m_sum->setFocus();
    fitLabelTexts(contentFrame());
    action->setDefault(true);
    // The date button writes the same today text that refreshFromRecord writes, replacing any
    // edited date.
    connect(dateButton, &QPushButton::clicked, this, [this] { m_date->setText(todayText()); });
    connect(back, &QPushButton::clicked, this, &PageFrame::goBack);
    connect(action, &QPushButton::clicked, this, &OperationPage::startOperation);

    // A button with the focus presses itself on Enter; every other control of the page hands
    // Enter to the action button, as a dialog's default button would take it.
    for (QLineEdit* box : contentFrame()->findChildren<QLineEdit*>())
        m_enterSources.append(box);
    for (QCheckBox* box : contentFrame()->findChildren<QCheckBox*>())
        m_enterSources.append(box);
    // Only the boxes that exist at this call are filtered, so each page must call connectControls
    // after building all its controls.
    for (QObject* source : m_enterSources)
        source->installEventFilter(this);
}

bool OperationPage::eventFilter(QObject* watched, QEvent* event)
{
    // Both the main Return key and the keypad Enter count; returning true consumes the key so the
    // box does not also handle it, while every other event goes on to the base filter.
    if (event->type() == QEvent::KeyPress && m_enterSources.contains(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_action->click();
            return true;
        }
    }
    return PageFrame::eventFilter(watched, event);
}

void OperationPage::showKeptForms(const QList<QLineEdit*>& boxes, TwRect at)
{
    m_keptBoxes = boxes;
    m_keptForms = makeWrappingLabel(contentFrame(), QStringLiteral("lblKeptText"), QString(), at);
    // The label starts hidden and empty; updateKeptForms shows it on the first typed change that
    // the code page cannot hold.
    m_keptForms->hide();
    for (QLineEdit* box : boxes)
        connect(box, &QLineEdit::textChanged, this, &OperationPage::updateKeptForms);
}

void OperationPage::updateKeptForms()
{
    // Example: with a date box and a source box where only the source holds characters the code
    // page lacks, changes gets one quoted item and the label appears; once every box matches its
    // kept form the list is empty and the label hides, though its text is still rewritten.
    QStringList changes;
    for (QLineEdit* box : std::as_const(m_keptBoxes)) {
        const QString kept = NearestInCodePage(box->text());
        if (kept != box->text())
            changes.append(QStringLiteral("«") + kept + QStringLiteral("»"));
    }
    m_keptForms->setText(QStringLiteral("Файл Kvora хранит не все знаки, будет записано: ") +
                         changes.join(QStringLiteral(", ")));
    m_keptForms->setVisible(!changes.isEmpty());
}

void OperationPage::startOperation()
{
    // A failed operation leaves the page open with the inputs untouched, so the user can correct
    // them.
    if (!runOperation())
        return;
    // The page keeps its inputs for the next visit as the file keeps them.
    for (QLineEdit* box : std::as_const(m_keptBoxes))
        box->setText(NearestInCodePage(box->text()));
    goBack();
}

} // namespace kvora
