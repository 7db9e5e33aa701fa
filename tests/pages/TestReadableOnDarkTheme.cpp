#include "AnyWindow.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <cmath>

using namespace kvora;
using namespace kvora::test;

namespace {

// qt6ct's "darker" colour scheme as qt6ct writes it: one colour per role, in the order of
// QPalette::ColorRole.
const QString DarkerActive = QStringLiteral(
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff");
const QString DarkerDisabled = QStringLiteral(
    "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
    "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff");

QPalette darkerScheme()
{
    QPalette palette;
    const auto fill = [&palette](QPalette::ColorGroup group, const QString& colours) {
        const QStringList names = colours.split(QStringLiteral(", "));
        for (int role = 0; role < names.size(); ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor(names.at(role)));
    };
    fill(QPalette::Active, DarkerActive);
    fill(QPalette::Inactive, DarkerActive);
    fill(QPalette::Disabled, DarkerDisabled);
    return palette;
}

// WCAG's contrast of two colours, reckoned here apart from the program's own reckoning.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// WCAG AA: normal text needs 4.5 : 1. A control that is switched off is exempt there; its
// text is still asked to read at 3 : 1.
constexpr double NeededContrast = 4.5;
constexpr double NeededContrastWhenOff = 3;

// Where a control draws its text, in its own coordinates: inside its frame, beside an option's
// or check box's indicator, in a group's caption, on a menu bar's items.
QList<QRect> textAreas(QWidget* control)
{
    const QStyle* style = control->style();
    if (auto* label = qobject_cast<QLabel*>(control))
        return {label->text().trimmed().isEmpty() ? QRect() : label->contentsRect()};
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text().isEmpty())
            return {};
        const bool option = qobject_cast<QRadioButton*>(button);
        if (option || qobject_cast<QCheckBox*>(button)) {
            const int indent = style->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth
                                                         : QStyle::PM_IndicatorWidth) +
                               style->pixelMetric(option ? QStyle::PM_RadioButtonLabelSpacing
                                                         : QStyle::PM_CheckBoxLabelSpacing);
            return {button->rect().adjusted(indent, 0, 0, 0)};
        }
        // Inside the border and the focus frame.
        return {button->rect().adjusted(3, 3, -3, -3)};
    }
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return {box->text().isEmpty() || box->echoMode() != QLineEdit::Normal
                    ? QRect()
                    : box->rect().adjusted(3, 3, -3, -3)};
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return {
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)};
    }
    if (auto* bar = qobject_cast<QMenuBar*>(control)) {
        QList<QRect> items;
        for (QAction* action : bar->actions())
            items.append(bar->actionGeometry(action).adjusted(2, 2, -2, -2));
        return items;
    }
    return {};
}

// The contrast of a text with what lies behind it, from the pixels of an area of shot: the
// background is the colour most of the area has, the text the one that stands out from it most
// (the core of a letter; its edges blend into the background).
double measuredContrast(const QImage& shot, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(background)));
    return best;
}

struct Reading
{
    const QWidget* widget;
    QString control;
    double contrast;
    bool off;
};

// Every text of window that shows whole, measured from a grab of the window.
QList<Reading> readTexts(QWidget* window)
{
    const QImage shot = window->grab().toImage();
    QList<Reading> readings;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->window() != window)
            continue;
        const QRect shown = control->visibleRegion().boundingRect();
        const QString name = control->objectName().isEmpty()
                                 ? QLatin1String(control->metaObject()->className())
                                 : control->objectName();
        for (const QRect& area : textAreas(control)) {
            // A text scrolled out of sight, or cut across, is not there to read; one that runs
            // past its window's edge is read where it shows.
            const QRect visible = area & shown;
            if (visible.isEmpty() ||
                visible.height() < std::min(area.height(), control->fontMetrics().height()))
                continue;
            const QRect inShot(control->mapTo(window, visible.topLeft()), visible.size());
            readings.append({control, name, measuredContrast(shot, inShot), !control->isEnabled()});
        }
    }
    return readings;
}

// Texts whose colour the design gives, whatever lies behind them, each with a reason.
const QList<QPair<QString, QString>> DesignedColours = {
    // The progress window's green "Se" is part of the product's mark, set into "Kvora".
    {"frmProc", "Label3"},
};

} // namespace

class TestReadableOnDarkTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkerScheme());
    }

    void theMeasureSeesATextThatVanishes()
    {
        // A label in the theme's white on a white window: the measure must call it unreadable.
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        auto* label = new QLabel(QStringLiteral("Ваш планировщик"), &window);
        label->setObjectName(QStringLiteral("heading"));
        label->move(10, 10);
        window.resize(200, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<Reading> readings = readTexts(&window);
        QCOMPARE(readings.size(), 1);
        QVERIFY2(readings.first().contrast < 1.5,
                 qPrintable(QString::number(readings.first().contrast)));
    }

    void everyTextReadsOnADarkTheme_data()
    {
        addWindowRows(AllWindows + QStringList{"frmRestore"});
    }
    void everyTextReadsOnADarkTheme()
    {
        QFETCH(QString, name);
        AnyWindow w(name, true);
        QVERIFY(w.window);
        QVERIFY(w.showAtDesignSize());

        QList<Reading> readings = readTexts(w.window);
        // A page's lower controls are read once it is scrolled down to them.
        if (auto* scroll = w.child<QScrollBar>(QStringLiteral("VS"));
            scroll && scroll->maximum() > 0) {
            scroll->setValue(scroll->maximum());
            for (const Reading& reading : readTexts(w.window)) {
                const auto readBefore = [&reading](const Reading& before) {
                    return before.widget == reading.widget;
                };
                if (std::none_of(readings.cbegin(), readings.cend(), readBefore))
                    readings.append(reading);
            }
        }
        QVERIFY2(!readings.isEmpty(), "the window shows texts to measure");
        QStringList unreadable;
        double lowest = 21;
        for (const Reading& reading : readings) {
            if (DesignedColours.contains({name, reading.control}))
                continue;
            lowest = std::min(lowest, reading.contrast);
            if (reading.contrast < (reading.off ? NeededContrastWhenOff : NeededContrast))
                unreadable.append(QStringLiteral("%1 %2 : 1%3")
                                      .arg(reading.control)
                                      .arg(reading.contrast, 0, 'f', 1)
                                      .arg(reading.off ? QStringLiteral(" (off)") : QString()));
        }
        qInfo("%3lld texts, lowest contrast %4.1f : 1", qlonglong(readings.size()), lowest);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
    }
};

KVORA_TEST_MAIN(TestReadableOnDarkTheme)
#include "TestReadableOnDarkTheme.moc"
