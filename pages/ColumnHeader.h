#pragma once

#include <QLabel>

namespace kvora {

// The header over a history list: its text names the columns one after another, each name but
// the last ending in a comma ("Сумма,   Дата,    Повод"), and each name stands over its column.
// A screen reader reads the text as it stands.
class ColumnHeader : public QLabel
{
    Q_OBJECT

public:
    ColumnHeader(const QString& text, QWidget* parent = nullptr);

    // The column names, in order.
    QStringList captions() const;
    // Where each name starts, in the header's coordinates; without them the text stands as
    // written.
    void setCaptionStarts(const QList<int>& starts);
    QList<int> captionStarts() const { return m_starts; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_starts;
};

} // namespace kvora
