#include "AnyWindow.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace kvora;
using namespace kvora::test;

namespace {

// The smallest type a window may use.
constexpr double SmallestPointSize = 8;

// Controls that lie on others by design, each with a reason. A control named under lies
// beneath the one named over ("*" for any); with an inset, over must lie that many pixels inside
// under's edges, as text inside a drawn box must stay clear of its border.
struct AllowedOverlap
{
    QString under;
    QString over;
    int inset = -1; // -1: over may reach past under's edges
};

const QList<AllowedOverlap> AllowedOverlaps = {
    // The navy bars of the pages and the open/create screen lie under the title, the picture
    // buttons, the banner, the tool buttons, the support links and the status line, and under
    // the content frame's first row and column of pixels.
    {"shpTop", "*"},
    {"shpLeft", "*"},
    // A small window's heading band carries the heading.
    {"Shape1", "Label1", 0},
    // The splash's date stands in a box drawn round it, clear of its border.
    {"Shape1", "lblDate", 2},
    // The splash's version and purpose stand on the blank margin of its logo.
    {"imgLogo", "lblVersion"},
    {"imgLogo", "Метка1"},
    // The splash's moving strip runs along the lower edge of its face.
    {"Frame1", "img"},
    // The progress window's picture fills it; the filled part of the bar lies on its track.
    {"picture", "*"},
    {"shpB", "shpS", 0},
    // Its maker's, product's and edition's names are set into one another as one mark.
    {"Label2", "Label1"},
    {"Label2", "Label3"},
};

bool overlapAllowed(const QString& under, const QString& over)
{
    for (const AllowedOverlap& allowed : AllowedOverlaps) {
        if (allowed.under == under && (allowed.over == "*" || allowed.over == over))
            return true;
    }
    return false;
}

int insetOf(const QString& under, const QString& over)
{
    for (const AllowedOverlap& allowed : AllowedOverlaps) {
        if (allowed.under == under && allowed.over == over)
            return allowed.inset;
    }
    return -1;
}

bool isControl(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith("qt_");
}

// Where a label's text is drawn, in the label's coordinates.
QRect textRectOf(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    // A label with a frame keeps half an "x" between its text and the frame.
    const int indent = label->indent() >= 0
                           ? label->indent()
                           : (label->frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2 : 0);
    if (label->alignment() & Qt::AlignLeft)
        area.setLeft(area.left() + indent);
    else if (label->alignment() & Qt::AlignRight)
        area.setRight(area.right() - indent);
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return metrics.boundingRect(area, flags, label->text());
}

// The room a control's text has and the room it needs, in the control's coordinates; a null
// room for controls without text.
std::pair<QRect, QRect> textRoomOf(const QWidget* w);

// The area a control shows itself in, in its parent's coordinates: a label's text or picture,
// an option's mark and caption, any other control's whole rectangle.
QRect shownRectOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->pixmap().isNull())
            return label->text().isEmpty() ? QRect() : textRectOf(label).translated(w->pos());
        if (label->hasScaledContents())
            return w->geometry();
        const QSize size = label->pixmap().deviceIndependentSize().toSize();
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                   label->contentsRect())
            .translated(w->pos());
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto [room, needed] = textRoomOf(w);
        const bool option = qobject_cast<const QRadioButton*>(w);
        const QSize size(w->style()->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth
                                                        : QStyle::PM_IndicatorWidth,
                                                 nullptr, w),
                         w->style()->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight
                                                        : QStyle::PM_IndicatorHeight,
                                                 nullptr, w));
        const QRect mark(QPoint(0, (w->height() - size.height()) / 2), size);
        return needed.united(mark).translated(w->pos());
    }
    return w->geometry();
}

// The room a control's text has and the room it needs, in the control's coordinates; a null
// room for controls without text.
std::pair<QRect, QRect> textRoomOf(const QWidget* w)
{
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->pixmap().isNull() || label->text().isEmpty())
            return {};
        return {label->contentsRect(), textRectOf(label)};
    }
    if (auto* box = qobject_cast<const QCheckBox*>(w)) {
        const int indent = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                           w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        const QRect area = w->rect().adjusted(indent, 0, 0, 0);
        return {area, metrics.boundingRect(
                          area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, box->text())};
    }
    if (auto* option = qobject_cast<const QRadioButton*>(w)) {
        const int indent = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                           w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        const QRect area = w->rect().adjusted(indent, 0, 0, 0);
        return {area, metrics.boundingRect(area, Qt::AlignLeft | Qt::AlignVCenter, option->text())};
    }
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        // A border and a little air on every side.
        const QRect area = w->rect().adjusted(3, 1, -3, -1);
        return {area, metrics.boundingRect(area, Qt::AlignCenter, button->text())};
    }
    if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        const QRect area = w->rect().adjusted(8, 0, -8, 0);
        return {area, metrics.boundingRect(area, Qt::AlignLeft | Qt::AlignTop, group->title())};
    }
    return {};
}

// What is wrong where two sibling controls meet, or "" when nothing is.
QString overlapFault(const QWidget* a, const QWidget* b)
{
    const QRect ra = shownRectOf(a);
    const QRect rb = shownRectOf(b);
    if (ra.isNull() || rb.isNull() || !ra.intersects(rb))
        return {};
    for (const auto& [under, over] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!overlapAllowed(under->objectName(), over->objectName()))
            continue;
        const int inset = insetOf(under->objectName(), over->objectName());
        if (inset >= 0 &&
            !under->geometry().adjusted(inset, inset, -inset, -inset).contains(shownRectOf(over)))
            return QStringLiteral("%1 touches the edge of %2")
                .arg(over->objectName(), under->objectName());
        return {};
    }
    return QStringLiteral("%1 and %2 overlap").arg(a->objectName(), b->objectName());
}

// What keeps the visible controls of window from being read whole: text that does not fit its
// control, type below the smallest size, list rows wider than their list, controls reaching out
// of the control that holds them, and controls lying on one another.
QStringList unreadableControls(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!isControl(w) || !w->isVisibleTo(window))
            continue;
        const auto [room, needed] = textRoomOf(w);
        if (!needed.isNull()) {
            if (!room.contains(needed))
                faults.append(QStringLiteral("%1: text needs %2x%3, has %4x%5")
                                  .arg(w->objectName())
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(room.width())
                                  .arg(room.height()));
            if (w->font().pointSizeF() < SmallestPointSize)
                faults.append(
                    QStringLiteral("%1: %2 pt").arg(w->objectName()).arg(w->font().pointSizeF()));
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QFontMetrics metrics(list->font());
            for (int row = 0; row < list->count(); ++row) {
                const QString text = list->item(row)->text();
                if (metrics.horizontalAdvance(text) + 6 > list->viewport()->width())
                    faults.append(
                        QStringLiteral("%1: row \"%2\" is cut").arg(w->objectName(), text));
            }
        }
        // The content frame of a page scrolls: its controls may reach below it.
        QWidget* parent = w->parentWidget();
        if (!needed.isNull() && parent != window) {
            const QRect shown = shownRectOf(w);
            const QRect inside = parent->rect();
            const bool scrolls = parent->objectName() == "frame";
            if (!shown.isNull() &&
                (shown.left() < inside.left() || shown.right() > inside.right() ||
                 (!scrolls && (shown.top() < inside.top() || shown.bottom() > inside.bottom()))))
                faults.append(QStringLiteral("%1 reaches out of %2")
                                  .arg(w->objectName(), parent->objectName()));
        }
    }

    widgets.prepend(window);
    for (QWidget* parent : widgets) {
        QList<QWidget*> siblings;
        for (QObject* object : parent->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (w && !w->isWindow() && isControl(w) && w->isVisibleTo(window))
                siblings.append(w);
        }
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            for (qsizetype j = i + 1; j < siblings.size(); ++j) {
                QWidget* a = siblings.at(i);
                QWidget* b = siblings.at(j);
                const QString fault = overlapFault(a, b);
                if (!fault.isEmpty())
                    faults.append(fault);
            }
        }
    }
    return faults;
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTextIsWholeAndNoControlCoversAnother_data() { addWindowRows(AllWindows); }
    void everyTextIsWholeAndNoControlCoversAnother()
    {
        QFETCH(QString, name);
        AnyWindow w(name, true);
        QVERIFY(w.window);
        QVERIFY(w.showAtDesignSize());
        const QStringList faults = unreadableControls(w.window);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }
};

KVORA_TEST_MAIN(TestWindowLayout)
#include "TestWindowLayout.moc"
