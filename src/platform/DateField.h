#pragma once
// A date typed as "dd/mm/yyyy" (also d/m/yy, with "/", "-" or "." between),
// with a calendar beside it. Two-digit years 00 to 49 are 20xx, 50 to 99 are
// 19xx. A text that is no date (31/02/2026) gives an invalid date(); the
// caller refuses it with its own message.
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

class DateField : public QWidget {
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    QDate date() const;           // invalid when the text is empty or no date
    void setDate(const QDate &d); // shows it as dd/mm/yyyy (empty when invalid)
    QString text() const;
    void setText(const QString &text);
    bool isEmpty() const;
    QLineEdit *edit() const { return edit_; }

    // The parsing rule, for others that read typed dates.
    static QDate parse(const QString &text);

signals:
    void returnPressed();
    void editingFinished();
    void dateChanged(const QDate &d);

private:
    void popup();
    QLineEdit *edit_;
    QToolButton *button_;
};
